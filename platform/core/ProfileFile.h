#pragma once

#include <QList>
#include <QString>

#include <stdexcept>
#include <utility>

namespace platform {

// A write to a profile file failed; the text names the file: "Unable to write to <path>".
class ProfileWriteError : public std::runtime_error {
public:
    explicit ProfileWriteError(const QString& path);
    QString path() const { return path_; }

private:
    QString path_;
};

// A profile (INI) text file: "[Section]" lines, then "Key=Value" lines. Section and key names
// match without regard to case. The file is looked up once, when the object is made; every
// call then opens it afresh and lets go of it, and nothing of its content is cached.
//
// The file is edited as the bytes it holds: a write changes the line of its key and nothing
// else, whatever the other lines' encoding and line breaks (CR LF, LF or CR alone; each line
// keeps its own, and added lines take the file's first). A file that begins with a byte-order
// mark keeps its encoding (UTF-32 or UTF-16 in either byte order, or UTF-8); one without is
// read and written as UTF-8 when its bytes are UTF-8, else as Latin-1.
class ProfileFile {
public:
    // A larger file is not taken for a profile: reads give their fallbacks, writes fail.
    static constexpr qint64 kMaxSize = 1024 * 1024;

    // `folder` ends with a separator. An existing file whose name differs from `fileName` only
    // in case is the file meant; of several such, the one written last.
    ProfileFile(const QString& folder, const QString& fileName);

    QString path() const { return path_; }

    // The value text of `key` (after the equals sign, without surrounding blanks), or
    // `fallback` when the file, the section or the key is absent, or the file is unreadable.
    QString readString(const QString& section, const QString& key, const QString& fallback) const;

    // Replaces the key's line where it stands, appends an absent key after the last entry of
    // its section, adds an absent section at the end of the file, creates an absent file. The
    // file is replaced atomically: a crash or a full disk leaves the old content or the new,
    // never a mixture. Throws ProfileWriteError.
    void writeString(const QString& section, const QString& key, const QString& value);
    // Writes several keys of one section, in their order, as one replacement of the file.
    void writeStrings(const QString& section, const QList<std::pair<QString, QString>>& entries);

private:
    QString path_;
};

} // namespace platform

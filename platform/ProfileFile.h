#pragma once

#include <QString>

#include <stdexcept>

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
// match without regard to case. Every call opens the file afresh and lets go of it; nothing
// is cached between calls.
class ProfileFile {
public:
    // `folder` ends with a separator. On a file system that tells case apart, an existing
    // file whose name differs from `fileName` only in case is the file meant.
    ProfileFile(const QString& folder, const QString& fileName);

    QString path() const;

    // The value text of `key` (after the equals sign, without surrounding blanks), or
    // `fallback` when the file, the section or the key is absent.
    QString readString(const QString& section, const QString& key, const QString& fallback) const;

    // Replaces the key's value where it stands, appends an absent key at the end of its
    // section, adds an absent section at the end of the file, creates an absent file. Every
    // other line stays as it was. The file is replaced atomically: a crash or a full disk
    // leaves the old content or the new, never a mixture. Throws ProfileWriteError.
    void writeString(const QString& section, const QString& key, const QString& value);

private:
    QString folder_;
    QString fileName_;
};

} // namespace platform

/*
 * Reads and edits INI text line by line. ReadLines loads the file as a list of lines and notes its
 * line-break style. readString scans for the first matching key of the section. writeString edits
 * the list and writes it back through QSaveFile with the same line breaks. path picks the file
 * name anew on each call.
 */
#include "platform/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>

namespace platform {

namespace {

// "[Name]" -> "Name"; anything else -> null.
QString SectionName(const QString& line) {
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

// The equals sign may not be the first character, so a line such as "=x" never counts as a key;
// the name before it is trimmed before the comparison.
bool IsKey(const QString& line, const QString& key) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0;
}

struct Lines {
    QStringList lines;
    QString newline = QStringLiteral("\n");
};

// An absent file is not an error: it reads as no lines with ok set, so a write creates it. Only a
// file that exists but will not open clears ok.
Lines ReadLines(const QString& path, bool* ok) {
    Lines out;
    QFile file(path);
    if (!file.exists()) {
        *ok = true;
        return out;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *ok = false;
        return out;
    }
    const QString text = QString::fromUtf8(file.readAll());
    *ok = true;
    // One CR LF pair anywhere makes the whole file come back with CR LF.
    if (text.contains(QLatin1String("\r\n")))
        out.newline = QStringLiteral("\r\n");
    out.lines = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    if (!out.lines.isEmpty() && out.lines.last().isEmpty())
        out.lines.removeLast(); // the final line break
    return out;
}

} // namespace

ProfileWriteError::ProfileWriteError(const QString& path)
    : std::runtime_error(QStringLiteral("Unable to write to %1").arg(path).toStdString()),
      path_(path) {}

ProfileFile::ProfileFile(const QString& folder, const QString& fileName)
    : folder_(folder), fileName_(fileName) {}

QString ProfileFile::path() const {
    const QDir dir(folder_);
    // The listing includes hidden files. An exact name wins, then the first name that differs only
    // in case, and with neither the name as given, so a new file gets that spelling.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
    if (!names.contains(fileName_))
        for (const QString& name : names)
            if (name.compare(fileName_, Qt::CaseInsensitive) == 0)
                return folder_ + name;
    return folder_ + fileName_;
}

QString ProfileFile::readString(const QString& section, const QString& key,
                                const QString& fallback) const {
    bool ok = false;
    const Lines file = ReadLines(path(), &ok);
    bool inSection = false;
    // Lines before the first section header belong to no section and never match; the first
    // matching key in a matching section wins.
    for (const QString& line : file.lines) {
        const QString name = SectionName(line);
        if (!name.isNull()) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inSection && IsKey(line, key))
            return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    }
    return fallback;
}

void ProfileFile::writeString(const QString& section, const QString& key, const QString& value) {
    const QString target = path();
    bool ok = false;
    Lines file = ReadLines(target, &ok);
    if (!ok)
        throw ProfileWriteError(target);

    const QString entry = key + QLatin1Char('=') + value;
    qsizetype sectionAt = -1;
    qsizetype lastEntry = -1; // last non-blank line of the section
    bool written = false;
    for (qsizetype i = 0; i < file.lines.size() && !written; ++i) {
        const QString name = SectionName(file.lines[i]);
        if (!name.isNull()) {
            if (sectionAt >= 0)
                break; // the section ended without the key
            if (name.compare(section, Qt::CaseInsensitive) == 0)
                sectionAt = lastEntry = i;
            continue;
        }
        if (sectionAt < 0)
            continue;
        if (IsKey(file.lines[i], key)) {
            file.lines[i] = entry;
            written = true;
        } else if (!file.lines[i].trimmed().isEmpty()) {
            lastEntry = i;
        }
    }
    if (!written) {
        if (sectionAt >= 0) {
            file.lines.insert(lastEntry + 1, entry);
        } else {
            file.lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
        }
    }

    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw ProfileWriteError(target);
    // The final newline puts back the last line break that ReadLines dropped.
    const QByteArray bytes = (file.lines.join(file.newline) + file.newline).toUtf8();
    if (out.write(bytes) != bytes.size() || !out.commit())
        throw ProfileWriteError(target);
}

} // namespace platform

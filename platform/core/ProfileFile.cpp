#include "platform/core/ProfileFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace platform {

namespace {

enum class Encoding { Utf8, Latin1, Utf16LE, Utf16BE };

// The file's content as a text that stands for its bytes one to one: a character per byte
// in an 8-bit file, per code unit in a UTF-16 one. Lines are found and spliced in this text,
// so that what is not touched goes back byte for byte; only names and values are decoded.
struct Content {
    Encoding encoding = Encoding::Utf8;
    QByteArray mark; // the byte-order mark, as found
    QString text;

    bool wide() const { return encoding == Encoding::Utf16LE || encoding == Encoding::Utf16BE; }

    QString decode(QStringView raw) const {
        return encoding == Encoding::Utf8 ? QString::fromUtf8(raw.toLatin1()) : raw.toString();
    }

    QString encode(const QString& s) const {
        if (wide())
            return s;
        if (encoding == Encoding::Latin1 &&
            std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x100; }))
            return s;
        return QString::fromLatin1(s.toUtf8()); // what Latin-1 cannot hold goes as UTF-8
    }

    QByteArray bytes() const {
        QByteArray out = mark;
        if (!wide())
            return out + text.toLatin1();
        out.reserve(out.size() + 2 * text.size());
        for (const QChar c : text) {
            const char low = static_cast<char>(c.unicode() & 0xFF);
            const char high = static_cast<char>(c.unicode() >> 8);
            if (encoding == Encoding::Utf16LE)
                out.append(low).append(high);
            else
                out.append(high).append(low);
        }
        return out;
    }
};

bool IsUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString ignored = decoder(bytes);
    return !decoder.hasError();
}

// The content of the file at `path`: empty when there is no file; nothing when the file
// cannot be read or is not a profile (too large, not text, not a plain file).
std::optional<Content> Load(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return Content{};
    if (!info.isFile() || info.size() > ProfileFile::kMaxSize)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read to its end, but never more than a profile can hold: the file may grow meanwhile.
    QByteArray bytes;
    while (!file.atEnd() && bytes.size() <= ProfileFile::kMaxSize) {
        const QByteArray piece = file.read(64 * 1024);
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    if (file.error() != QFileDevice::NoError || bytes.size() > ProfileFile::kMaxSize)
        return std::nullopt;

    Content c;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        c.encoding = bytes.startsWith('\xFF') ? Encoding::Utf16LE : Encoding::Utf16BE;
        c.mark = bytes.left(2);
        const QByteArray body = bytes.mid(2);
        if (body.size() % 2 != 0)
            return std::nullopt;
        c.text.resize(body.size() / 2);
        for (qsizetype i = 0; i < c.text.size(); ++i) {
            const auto first = static_cast<uchar>(body[2 * i]);
            const auto second = static_cast<uchar>(body[2 * i + 1]);
            c.text[i] = c.encoding == Encoding::Utf16LE ? QChar(first | second << 8)
                                                        : QChar(first << 8 | second);
        }
        return c;
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        c.mark = bytes.left(3);
    const QByteArray body = bytes.mid(c.mark.size());
    if (body.contains('\0'))
        return std::nullopt; // UTF-16 without its mark, or no text at all
    c.encoding = IsUtf8(body) ? Encoding::Utf8 : Encoding::Latin1;
    c.text = QString::fromLatin1(body);
    return c;
}

// A line of the text: its characters [begin, end), then its line break [end, next).
struct Line {
    qsizetype begin;
    qsizetype end;
    qsizetype next;
};

QList<Line> SplitLines(const QString& text) {
    QList<Line> lines;
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype feed = text.indexOf(QLatin1Char('\n'), at);
        if (feed < 0) {
            lines.append({at, text.size(), text.size()});
            break;
        }
        const bool cr = feed > at && text[feed - 1] == QLatin1Char('\r');
        lines.append({at, cr ? feed - 1 : feed, feed + 1});
        at = feed + 1;
    }
    return lines;
}

// The file's own line break (its first), for the lines a write adds.
QString LineBreak(const QString& text, const QList<Line>& lines) {
    for (const Line& line : lines)
        if (line.next > line.end)
            return text.mid(line.end, line.next - line.end);
    return QStringLiteral("\n");
}

// "[Name]" -> "Name"; anything else -> null.
QString SectionName(const QString& line) {
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

bool IsKey(const QString& line, const QString& key) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0;
}

QString LineText(const Content& c, const Line& line) {
    return c.decode(QStringView(c.text).sliced(line.begin, line.end - line.begin));
}

// Of the files whose names differ from `fileName` only in case (a copy from a file system
// that does not tell them apart, beside the file the program wrote), the one written last
// holds the latest values; a tie goes to the name as given.
QString Locate(const QString& folder, const QString& fileName) {
    QFileInfo chosen;
    for (const QFileInfo& info :
         QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (info.fileName().compare(fileName, Qt::CaseInsensitive) != 0)
            continue;
        const QDateTime written = info.lastModified();
        if (chosen.fileName().isEmpty() || written > chosen.lastModified() ||
            (written == chosen.lastModified() && info.fileName() == fileName))
            chosen = info;
    }
    return folder + (chosen.fileName().isEmpty() ? fileName : chosen.fileName());
}

} // namespace

ProfileWriteError::ProfileWriteError(const QString& path)
    : std::runtime_error(
          QCoreApplication::translate("platform::ProfileFile", "Unable to write to %1")
              .arg(path)
              .toStdString()),
      path_(path) {}

ProfileFile::ProfileFile(const QString& folder, const QString& fileName)
    : path_(Locate(folder, fileName)) {}

QString ProfileFile::readString(const QString& section, const QString& key,
                                const QString& fallback) const {
    const std::optional<Content> c = Load(path_);
    if (!c)
        return fallback;
    bool inSection = false;
    for (const Line& l : SplitLines(c->text)) {
        const QString line = LineText(*c, l);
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

namespace {

// Puts `key=value` in `section` of `c`: where the key stands, else after the section's last
// entry, else in a section added at the end.
void Put(Content& c, const QString& section, const QString& key, const QString& value) {
    const QList<Line> lines = SplitLines(c.text);
    const QString lineBreak = LineBreak(c.text, lines);
    const QString entry = c.encode(key + QLatin1Char('=') + value);
    qsizetype sectionAt = -1;
    qsizetype lastEntry = -1; // last non-blank line of the section
    bool written = false;
    for (qsizetype i = 0; i < lines.size() && !written; ++i) {
        const QString line = LineText(c, lines[i]);
        const QString name = SectionName(line);
        if (!name.isNull()) {
            if (sectionAt >= 0)
                break; // the section ended without the key
            if (name.compare(section, Qt::CaseInsensitive) == 0)
                sectionAt = lastEntry = i;
            continue;
        }
        if (sectionAt < 0)
            continue;
        if (IsKey(line, key)) {
            c.text.replace(lines[i].begin, lines[i].end - lines[i].begin, entry);
            written = true;
        } else if (!line.trimmed().isEmpty()) {
            lastEntry = i;
        }
    }
    if (!written && sectionAt >= 0) {
        const Line& after = lines[lastEntry];
        if (after.next > after.end)
            c.text.insert(after.next, entry + lineBreak);
        else // the file's last line, without a line break of its own
            c.text.insert(after.end, lineBreak + entry + lineBreak);
    } else if (!written) {
        if (!lines.isEmpty() && lines.last().next == lines.last().end)
            c.text += lineBreak;
        c.text +=
            c.encode(QLatin1Char('[') + section + QLatin1Char(']')) + lineBreak + entry + lineBreak;
    }
}

} // namespace

void ProfileFile::writeString(const QString& section, const QString& key, const QString& value) {
    writeStrings(section, {{key, value}});
}

void ProfileFile::writeStrings(const QString& section,
                               const QList<std::pair<QString, QString>>& entries) {
    std::optional<Content> c = Load(path_);
    if (!c)
        throw ProfileWriteError(path_);
    for (const auto& [key, value] : entries)
        Put(*c, section, key, value);

    QSaveFile out(path_);
    if (!out.open(QIODevice::WriteOnly))
        throw ProfileWriteError(path_);
    const QByteArray bytes = c->bytes();
    if (out.write(bytes) != bytes.size() || !out.commit())
        throw ProfileWriteError(path_);
}

} // namespace platform

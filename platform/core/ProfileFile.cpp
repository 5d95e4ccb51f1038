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

enum class Encoding { Utf8, Latin1, Utf16LE, Utf16BE, Utf32LE, Utf32BE };

// The file's content as a text that stands for its bytes one to one: a character per byte
// in an 8-bit file, per code unit in a UTF-16 one, per code point (one or two UTF-16 units)
// in a UTF-32 one. Lines are found and spliced in this text, so that what is not touched
// goes back byte for byte; only names and values are decoded.
struct Content {
    Encoding encoding = Encoding::Utf8;
    QByteArray mark; // the byte-order mark, as found
    QString text;

    bool wide() const { return encoding != Encoding::Utf8 && encoding != Encoding::Latin1; }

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
        const bool little = encoding == Encoding::Utf16LE || encoding == Encoding::Utf32LE;
        const int width = encoding == Encoding::Utf32LE || encoding == Encoding::Utf32BE ? 4 : 2;
        out.reserve(out.size() + width * text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            char32_t unit = text[i].unicode();
            if (width == 4 && text[i].isHighSurrogate() && i + 1 < text.size() &&
                text[i + 1].isLowSurrogate()) {
                unit = QChar::surrogateToUcs4(text[i], text[i + 1]);
                ++i;
            }
            for (int b = 0; b < width; ++b) {
                const int shift = 8 * (little ? b : width - 1 - b);
                out.append(static_cast<char>(unit >> shift & 0xFF));
            }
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
    // UTF-32's little-endian mark begins with UTF-16's: it is looked for first.
    if (bytes.startsWith(QByteArray("\xFF\xFE\0\0", 4)) ||
        bytes.startsWith(QByteArray("\0\0\xFE\xFF", 4))) {
        c.encoding = bytes.startsWith('\xFF') ? Encoding::Utf32LE : Encoding::Utf32BE;
        c.mark = bytes.left(4);
        const QByteArray body = bytes.mid(4);
        if (body.size() % 4 != 0)
            return std::nullopt;
        c.text.reserve(body.size() / 4);
        for (qsizetype at = 0; at < body.size(); at += 4) {
            char32_t unit = 0;
            for (int b = 0; b < 4; ++b) {
                const int shift = 8 * (c.encoding == Encoding::Utf32LE ? b : 3 - b);
                unit |= char32_t(static_cast<uchar>(body[at + b])) << shift;
            }
            // A unit that is no character could not be written back as it was.
            if (unit > 0x10FFFF || QChar::isSurrogate(unit))
                return std::nullopt;
            if (QChar::requiresSurrogates(unit))
                c.text.append(QChar(QChar::highSurrogate(unit)))
                    .append(QChar(QChar::lowSurrogate(unit)));
            else
                c.text.append(QChar(char16_t(unit)));
        }
        return c;
    }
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

// A line ends at CR LF, LF or a lone CR (the line break of older Mac files).
QList<Line> SplitLines(const QString& text) {
    QList<Line> lines;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = at;
        while (end < text.size() && text[end] != QLatin1Char('\n') &&
               text[end] != QLatin1Char('\r'))
            ++end;
        qsizetype next = end;
        if (next < text.size())
            next += text[next] == QLatin1Char('\r') && next + 1 < text.size() &&
                            text[next + 1] == QLatin1Char('\n')
                        ? 2
                        : 1;
        lines.append({at, end, next});
        at = next;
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

#include "print/engine/PdfFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>

#include <memory>

namespace print {

namespace {

// Hands the PDF writer's bytes on to the file and keeps the first and the last of them: the
// document information Qt writes first, and the trailer it writes last.
class RecordingDevice : public QIODevice {
public:
    explicit RecordingDevice(QIODevice& target) : target_(target) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    qint64 written() const { return written_; }
    bool failed() const { return failed_; }
    const QByteArray& head() const { return head_; }
    const QByteArray& tail() const { return tail_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        for (qint64 done = 0; !failed_ && done < size;) {
            const qint64 n = target_.write(data + done, size - done);
            failed_ = n <= 0;
            done += n;
        }
        if (failed_)
            return -1;
        const QByteArrayView bytes(data, size);
        if (head_.size() < kKept)
            head_ += bytes.first(std::min<qsizetype>(size, kKept - head_.size()));
        tail_ += bytes.last(std::min<qsizetype>(size, kKept));
        if (tail_.size() > kKept)
            tail_.remove(0, tail_.size() - kKept);
        written_ += size;
        return size;
    }

private:
    static constexpr qsizetype kKept = 4096;
    QIODevice& target_;
    qint64 written_ = 0;
    bool failed_ = false;
    QByteArray head_;
    QByteArray tail_;
};

// A text string of a PDF: UTF-16 with its byte order mark, in hexadecimal.
QByteArray PdfText(const QString& text) {
    QByteArray hex = "<FEFF";
    for (const QChar ch : text)
        hex += QByteArray::number(ch.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

// The last match of `pattern` in `bytes`, its first group.
QByteArray LastMatch(const QByteArray& bytes, const char* pattern) {
    const QString text = QString::fromLatin1(bytes);
    QString found;
    for (auto it = QRegularExpression(QLatin1String(pattern)).globalMatch(text); it.hasNext();)
        found = it.next().captured(1);
    return found.toLatin1();
}

// Qt's PDF writer has no author to write. An incremental update (a new document information
// object, its cross-reference section and a trailer pointing back at Qt's) gives the file the
// whole of `info`; what Qt wrote stays as it is. Empty when the file is not as Qt writes it.
QByteArray DocumentInfoUpdate(const RecordingDevice& pdf, const DocumentInfo& info) {
    const QByteArray previous = LastMatch(pdf.tail(), "startxref\\s+(\\d+)");
    const QByteArray trailer = LastMatch(pdf.tail(), "(?s)trailer\\s*<<(.*?)>>\\s*startxref");
    const QByteArray size = LastMatch(trailer, "/Size\\s+(\\d+)");
    const QByteArray root = LastMatch(trailer, "/Root\\s+(\\d+\\s+\\d+\\s+R)");
    const QByteArray object = LastMatch(trailer, "/Info\\s+(\\d+)\\s+0\\s+R");
    const QByteArray id = LastMatch(trailer, "(/ID\\s*\\[[^\\]]*\\])");
    const QByteArray created = LastMatch(pdf.head(), "/CreationDate\\s*(\\([^)]*\\))");
    if (previous.isEmpty() || size.isEmpty() || root.isEmpty() || object.isEmpty())
        return {};

    QByteArray update = pdf.tail().endsWith('\n') ? "" : "\n";
    const qint64 objectAt = pdf.written() + update.size();
    update += object + " 0 obj\n<<\n/Title " + PdfText(info.title) + "\n/Author " +
              PdfText(info.author) + "\n/Creator " + PdfText(info.creator) + "\n/Producer " +
              PdfText(QStringLiteral("Qt " QT_VERSION_STR)) + '\n';
    if (!created.isEmpty())
        update += "/CreationDate " + created + '\n';
    update += ">>\nendobj\n";
    const qint64 xrefAt = pdf.written() + update.size();
    update += "xref\n" + object + " 1\n" + QByteArray::number(objectAt).rightJustified(10, '0') +
              " 00000 n \ntrailer\n<<\n/Size " + size + "\n/Root " + root + "\n/Info " + object +
              " 0 R\n" + (id.isEmpty() ? QByteArray() : id + '\n') + "/Prev " + previous +
              "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return update;
}

// Writes the PDF onto `file`, open for writing; a failure of the file names `path`.
void WritePdfOn(QFileDevice& file, const QString& path, const std::vector<Page>& pages,
                const DocumentInfo& info, const QPageLayout& layout, int resolution,
                const std::function<void(int, int)>& pageDone) {
    const auto failed = [&] { return PdfWriteError(path, file.errorString()); };
    RecordingDevice recording(file);
    try {
        QPdfWriter pdf(&recording);
        pdf.setPageLayout(layout);
        pdf.setResolution(resolution);
        pdf.setTitle(info.title);
        pdf.setCreator(info.creator);
        PaintPages(
            pages, pdf,
            [] {
                return QCoreApplication::translate("print::ReportPrinter",
                                                   "The chart could not be written.");
            },
            pageDone);
    } catch (const PrintError&) {
        // A device that stopped taking bytes fails the next page: the write is the cause.
        if (recording.failed() || file.error() != QFileDevice::NoError)
            throw failed();
        throw;
    }
    if (recording.failed())
        throw failed();
    const QByteArray update = DocumentInfoUpdate(recording, info);
    if (file.write(update) != update.size())
        throw failed();
}

} // namespace

PdfWriteError::PdfWriteError(const QString& path, const QString& reason)
    : PrintError(QCoreApplication::translate("print::ReportPrinter", "%1 cannot be written: %2.")
                     .arg(QDir::toNativeSeparators(path), reason)
                     .toStdString()),
      path(path), reason(reason) {}

void WritePdf(const std::vector<Page>& pages, const QString& path, const DocumentInfo& info,
              const QPageLayout& layout, int resolution,
              const std::function<void(int, int)>& pageDone) {
    // Replacing a device with a plain file (as QSaveFile would, run as root) is never meant.
    const QFileInfo target(path);
    std::unique_ptr<QFileDevice> file;
    if (target.exists() && !target.isFile())
        file = std::make_unique<QFile>(path);
    else
        file = std::make_unique<QSaveFile>(path);
    const auto failed = [&] { return PdfWriteError(path, file->errorString()); };
    if (!file->open(QIODevice::WriteOnly))
        throw failed();
    WritePdfOn(*file, path, pages, info, layout, resolution, pageDone);
    if (auto* saved = dynamic_cast<QSaveFile*>(file.get())) {
        if (!saved->commit())
            throw failed();
        return;
    }
    if (!file->flush())
        throw failed();
    file->close();
    if (file->error() != QFileDevice::NoError)
        throw failed();
}

void WritePdf(const std::vector<Page>& pages, QFileDevice& device, const QString& name,
              const DocumentInfo& info, const QPageLayout& layout, int resolution,
              const std::function<void(int, int)>& pageDone) {
    WritePdfOn(device, name, pages, info, layout, resolution, pageDone);
    if (!device.flush())
        throw PdfWriteError(name, device.errorString());
}

} // namespace print

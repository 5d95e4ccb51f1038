/*
 * Checks a web page for a newer version and installs it. FetchInfo reads the page's META
 * HTTP-EQUIV lines into the Product fields, following redirects that the page declares, and sets
 * Active so later calls reuse them. RetrieveAndInstall then runs the rest in order: compare
 * versions, optionally show the read-me, ask where to save, download, check a libsodium detached
 * signature against PublicKey, start the file and ask for the program to exit. Each network step
 * goes through get, which waits in a local event loop under a progress window with a Cancel
 * button. Failures end in LastError and a message through tell.
 */
#include "platform/WebFileInfo.h"

#include "platform/Looks.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include <sodium.h>

namespace platform {

namespace {

// Limits both the HTTP redirects that one GET follows and the redirects that pages declare in
// FetchInfo.
constexpr int kMaxRedirects = 5;

QString Title() {
    return QApplication::applicationName();
}

} // namespace

// The outcome of one GET. ok, status and reason are set when an HTTP answer arrived, even one with
// an error status such as 404; otherwise error says why no answer came.
struct TWebFileInfo::Response {
    bool ok = false; // an answer came, whatever its status
    int status = 0;
    QString reason;
    QByteArray body;
    QString error; // why no answer came
};

TWebFileInfo::TWebFileInfo(QObject* parent)
    : QObject(parent), net_(new QNetworkAccessManager(this)) {
    // HTTP redirects are followed unless one goes from https to http; redirects that a page
    // declares get the same check in AllowedRedirect.
    net_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

TWebFileInfo::~TWebFileInfo() = default;

// Each line that holds the marker, in any case, gives one entry. A later line with the same name
// overwrites an earlier one, and a line without CONTENT= gives an empty value. Example: <META
// HTTP-EQUIV="Version" CONTENT="2.1"> gives Version -> 2.1.
QMap<QString, QString> TWebFileInfo::ParsePage(const QString& page) {
    QMap<QString, QString> entries;
    static const QString kMeta = QStringLiteral("META HTTP-EQUIV");
    static const QString kContent = QStringLiteral("CONTENT=");
    for (const QString& line : page.split(QLatin1Char('\n'))) {
        const qsizetype meta = line.toUpper().indexOf(kMeta);
        if (meta < 0)
            continue;
        // The name starts 17 characters after the marker begins, two past its 15 characters, and
        // runs to the next quote or to the end of the line.
        const qsizetype nameStart = meta + 17;
        const qsizetype nameEnd = line.indexOf(QLatin1Char('"'), nameStart);
        const QString name = line.mid(nameStart, nameEnd < 0 ? -1 : nameEnd - nameStart);
        QString value;
        if (const qsizetype content = line.indexOf(kContent); content >= 0) {
            // The value starts one character past the 8-character CONTENT= and runs to the next
            // quote or to the end of the line.
            const qsizetype valueStart = content + 9;
            const qsizetype valueEnd = line.indexOf(QLatin1Char('"'), valueStart);
            value = line.mid(valueStart, valueEnd < 0 ? -1 : valueEnd - valueStart);
        }
        entries[name] = value;
    }
    return entries;
}

// Compares dot-separated numbers from the left, and a missing or non-numeric part counts as 0. So
// "1.10" is newer than "1.2" because 2 < 10, while "1.2.0" is not newer than "1.2", since all its
// parts are equal.
bool TWebFileInfo::IsNewer(const QString& current, const QString& candidate) {
    const QStringList a = current.split(QLatin1Char('.'));
    const QStringList b = candidate.split(QLatin1Char('.'));
    auto number = [](const QStringList& parts, qsizetype i) {
        bool ok = false;
        const int n = i < parts.size() ? parts[i].toInt(&ok) : 0;
        return ok ? n : 0;
    };
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const int mine = number(a, i);
        const int theirs = number(b, i);
        if (mine != theirs)
            return mine < theirs;
    }
    return false;
}

// Only http and https targets pass, and a page reached over https may not send the check on to
// plain http.
bool TWebFileInfo::AllowedRedirect(const QUrl& from, const QUrl& to) {
    const QString scheme = to.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    return !(from.scheme().toLower() == QLatin1String("https") && scheme == QLatin1String("http"));
}

// Keeps the last path segment and drops backslashes. It then collapses ".." to single dots and
// drops control characters and leading dots. For example ".hidden..exe" gives "hidden.exe"; an
// empty result becomes "update".
QString TWebFileInfo::ProposedFileName(const QUrl& url) {
    QString name = url.path().section(QLatin1Char('/'), -1);
    name.remove(QLatin1Char('\\'));
    // One pass turns "..." into "..", hence the loop.
    while (name.contains(QLatin1String("..")))
        name.replace(QLatin1String(".."), QLatin1String("."));
    QString clean;
    for (const QChar c : name)
        if (!c.isNull() && c.category() != QChar::Other_Control)
            clean += c;
    while (clean.startsWith(QLatin1Char('.')))
        clean.remove(0, 1);
    return clean.isEmpty() ? QStringLiteral("update") : clean;
}

// Checks a libsodium detached signature over the whole file. Both base64 inputs are trimmed first,
// and a signature or key whose decoded length is wrong fails before libsodium is called.
bool TWebFileInfo::SignatureVerifies(const QByteArray& file, const QByteArray& signatureBase64,
                                     const QByteArray& publicKeyBase64) {
    // sodium_init returns 1 when libsodium is already initialised, so only a negative result stops
    // here, and calling it on every check is allowed.
    if (sodium_init() < 0)
        return false;
    const QByteArray signature = QByteArray::fromBase64(signatureBase64.trimmed());
    const QByteArray key = QByteArray::fromBase64(publicKeyBase64.trimmed());
    if (signature.size() != crypto_sign_BYTES || key.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    return crypto_sign_verify_detached(
               reinterpret_cast<const unsigned char*>(signature.constData()),
               reinterpret_cast<const unsigned char*>(file.constData()),
               static_cast<unsigned long long>(file.size()),
               reinterpret_cast<const unsigned char*>(key.constData())) == 0;
}

void TWebFileInfo::tell(const QString& text) const {
    ShowInformation(DialogParent, Title(), text);
}

bool TWebFileInfo::ask(const QString& text) const {
    return AskYesNo(DialogParent, Title(), text);
}

// Waits, in a small modal window, for one GET. With `savePath` the body streams into that
// file under a progress window with the bytes received and a Cancel button.
TWebFileInfo::Response TWebFileInfo::get(const QUrl& url, const QString& waitingText,
                                         const QString& savePath) {
    Response r;
    QNetworkRequest request(url);
    // The transfer timeout ends a transfer that receives nothing for TimeoutMs; it does not limit
    // the whole download.
    request.setTransferTimeout(TimeoutMs);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    QNetworkReply* reply = net_->get(request);

    // The target is opened before any waiting, so an unwritable path fails at once and the request
    // already sent is aborted.
    QFile file(savePath);
    if (!savePath.isEmpty() && !file.open(QIODevice::WriteOnly)) {
        reply->abort();
        reply->deleteLater();
        r.error = QStringLiteral("Cannot write %1.").arg(QDir::toNativeSeparators(savePath));
        return r;
    }

    // A range of 0 to 0 shows a busy bar until downloadProgress reports a total. With autoClose
    // and autoReset off, the window does not close or reset itself when the value reaches the
    // maximum.
    QProgressDialog waiting(waitingText, QStringLiteral("Cancel"), 0, 0, DialogParent);
    waiting.setWindowTitle(Title());
    waiting.setWindowModality(Qt::ApplicationModal);
    waiting.setMinimumDuration(0);
    waiting.setAutoClose(false);
    waiting.setAutoReset(false);
    bool cancelled = false;
    QEventLoop loop;
    // Cancel aborts the reply, which then emits finished and ends the loop; the flag later tells a
    // cancel apart from a network failure.
    connect(&waiting, &QProgressDialog::canceled, reply, [&] {
        cancelled = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!savePath.isEmpty()) {
        // Each chunk goes to the file as it arrives, so the body is never held whole in memory.
        connect(reply, &QNetworkReply::readyRead, &loop, [&] { file.write(reply->readAll()); });
        connect(reply, &QNetworkReply::downloadProgress, &waiting,
                [&](qint64 received, qint64 total) {
                    waiting.setLabelText(
                        QStringLiteral("%1\nReceived %L2 bytes").arg(waitingText).arg(received));
                    if (total > 0) {
                        // QProgressDialog takes int, so both numbers are clamped to INT_MAX; an
                        // unknown total leaves the busy bar.
                        waiting.setMaximum(static_cast<int>(std::min<qint64>(total, INT_MAX)));
                        waiting.setValue(static_cast<int>(std::min<qint64>(received, INT_MAX)));
                    }
                });
    }
    // A quick answer never flashes a window.
    QTimer::singleShot(300, &waiting, [&] {
        if (!reply->isFinished())
            waiting.show();
    });
    // A reply that had already finished would never quit the loop, so the loop runs only while the
    // reply is pending.
    if (!reply->isFinished())
        loop.exec();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (cancelled) {
        r.error = QStringLiteral("Cancelled.");
    } else if (status.isValid()) {
        r.ok = true;
        r.status = status.toInt();
        r.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        if (r.reason.isEmpty())
            r.reason = reply->errorString();
        if (savePath.isEmpty())
            r.body = reply->readAll();
        else
            file.write(reply->readAll());
    } else {
        r.error = reply->errorString();
        if (r.error.isEmpty())
            r.error = QStringLiteral("No answer from %1.").arg(url.host());
    }
    reply->deleteLater();
    if (!savePath.isEmpty()) {
        file.close();
        // A failure or any status above 200 removes the file, so neither an error page nor a
        // partial download stays under the chosen name.
        if (!r.ok || r.status > 200)
            file.remove();
    }
    return r;
}

// Cleared before each fetch, so a failed fetch leaves no values from an earlier page.
void TWebFileInfo::clearProduct() {
    ProductVersion.clear();
    ProductDateStr.clear();
    DownloadURL.clear();
    ProductReadMe.clear();
    RunParams.clear();
    ProductName.clear();
    ProductAuthor.clear();
    ProductAuthorEMail.clear();
    ProductSignature.clear();
}

bool TWebFileInfo::FetchInfo() {
    // Once Active is set, the stored values are reused and no request is made.
    if (Active)
        return true;
    clearProduct();
    LastError.clear();
    QUrl url = HomeURL;
    // An address seen before ends the loop as a redirect loop. The seventh page in a row fails the
    // count check, so the home page and at most five declared redirects are read.
    QSet<QUrl> visited;
    for (;;) {
        if (visited.contains(url)) {
            LastError =
                QStringLiteral("The update page at %1 redirects in a loop.").arg(url.toString());
            return false;
        }
        if (visited.size() > kMaxRedirects) {
            LastError =
                QStringLiteral("The update page redirects more than %1 times.").arg(kMaxRedirects);
            return false;
        }
        visited.insert(url);
        const Response r =
            get(url, QStringLiteral("Getting update information from %1 ...").arg(url.host()));
        if (!r.ok) {
            LastError = r.error;
            return false;
        }
        if (r.status > 200) {
            tell(QString::number(r.status));
            LastError = r.reason;
            return false;
        }
        const QMap<QString, QString> entries = ParsePage(QString::fromUtf8(r.body));
        const QString redirect = entries.value(RedirectTag);
        if (!redirect.isEmpty()) {
            // A relative redirect resolves against the page that declared it.
            const QUrl next = url.resolved(QUrl(redirect));
            if (!AllowedRedirect(url, next)) {
                LastError = QStringLiteral("The update page redirects to %1, which is not a "
                                           "secure web address.")
                                .arg(next.toString());
                return false;
            }
            url = next;
            continue;
        }
        ProductVersion = entries.value(VersionTag);
        ProductDateStr = entries.value(DateTag);
        DownloadURL = entries.value(DownloadTag);
        ProductReadMe = entries.value(ReadMeTag);
        RunParams = entries.value(RunParamsTag);
        ProductName = entries.value(ProductNameTag);
        ProductAuthor = entries.value(AuthorTag);
        ProductAuthorEMail = entries.value(AuthorEMailTag);
        ProductSignature = entries.value(SignatureTag);
        Active = true;
        return true;
    }
}

void TWebFileInfo::showReadMe() {
    // A relative read-me address resolves against the home page. A scheme other than http or
    // https, or a failed fetch, ends the call without a message.
    const QUrl url = HomeURL.resolved(QUrl(ProductReadMe));
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return;
    const Response r = get(url, QStringLiteral("Getting the read-me from %1 ...").arg(url.host()));
    if (!r.ok || r.status > 200)
        return;
    QDialog window(DialogParent);
    window.setWindowTitle(QStringLiteral("%1 - Read Me").arg(Title()));
    auto* text = new QPlainTextEdit(QString::fromUtf8(r.body));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(text);
    layout->addWidget(buttons);
    // Four fifths of the primary screen's work area, then centred by CentreOnScreen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.resize(screen->availableGeometry().size() * 4 / 5);
    CentreOnScreen(&window);
    window.exec();
}

// The first four bytes tell a program from other files; a file that cannot be read has no head and
// goes to the desktop handler.
bool TWebFileInfo::start(const QString& path) {
    QFile file(path);
    QByteArray head;
    if (file.open(QIODevice::ReadOnly))
        head = file.read(4);
    file.close();
    // A program (a script or an ELF binary) runs directly, without a shell, its parameters
    // passed as separate arguments; any other file goes to the desktop's handler for its type.
    if (head.startsWith("#!") || head.startsWith("\x7f"
                                                 "ELF")) {
        // Adds the execute permission so that a freshly downloaded script or binary can run.
        file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
        // Runs detached, in the file's own folder, so it keeps running after this program exits.
        return QProcess::startDetached(path, QProcess::splitCommand(RunParams),
                                       QFileInfo(path).absolutePath());
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TWebFileInfo::RetrieveAndInstall() {
    // 1. The information.
    if (!FetchInfo()) {
        tell(QStringLiteral("Could not connect to get the update information:\n%1").arg(LastError));
        return;
    }
    // 2. Anything newer?
    if (!IsNewer(CurrentVersion, ProductVersion)) {
        tell(QStringLiteral("No update is available: you have version %1, the newest is %2.")
                 .arg(CurrentVersion, ProductVersion));
        return;
    }
    const QString versions = QStringLiteral("You have version %1; version %2 is available.")
                                 .arg(CurrentVersion, ProductVersion);
    // 3. The read-me.
    if ((Options & wfioDisplayReadMe) && !ProductReadMe.isEmpty() &&
        ask(versions + QStringLiteral("\n\nDo you want to read about the new version?")))
        showReadMe();
    // 4. Download?
    if (!ask(versions + QStringLiteral("\n\nDo you want to download the update?")))
        return;
    // 5. Where to.
    const QUrl download = HomeURL.resolved(QUrl(DownloadURL));
    const QStringList filters = {QStringLiteral("Application files (*.EXE)"),
                                 QStringLiteral("Zipped files (*.ZIP)"),
                                 QStringLiteral("All files (*)")};
    SaveRequest request;
    request.parent = DialogParent;
    request.caption = QStringLiteral("Save the update as");
    request.proposedPath = QDir::home().filePath(ProposedFileName(download));
    request.filters = filters;
    const SaveAnswer answer = AskSaveFileName(request);
    if (answer.path.isEmpty())
        return;
    QString path = answer.path;
    // A name without an extension gets the extension of the chosen filter: filter 0 adds ".EXE",
    // filter 1 adds ".ZIP", and the all-files filter adds none.
    if (QFileInfo(path).suffix().isEmpty()) {
        if (answer.filterIndex == 0)
            path += QStringLiteral(".EXE");
        else if (answer.filterIndex == 1)
            path += QStringLiteral(".ZIP");
    }
    // 6. Download.
    const Response r =
        get(download, QStringLiteral("Downloading %1 ...").arg(download.toString()), path);
    if (!r.ok || r.status > 200) {
        LastError = r.ok ? r.reason : r.error;
        tell(QStringLiteral("The update could not be downloaded:\n%1").arg(LastError));
        return;
    }
    // The file runs only when it is the maker's, as its signature shows.
    QFile saved(path);
    // A file that cannot be read gives empty content, and the signature check then fails.
    const QByteArray content = saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
    saved.close();
    // A missing signature counts as a failed check; the file is kept but not started.
    if (ProductSignature.isEmpty() ||
        !SignatureVerifies(content, ProductSignature.toLatin1(), PublicKey)) {
        tell(QStringLiteral("The downloaded file %1 was not started: %2\n\nIt has been kept for "
                            "you to inspect; do not run it unless you trust where it came from.")
                 .arg(QDir::toNativeSeparators(path),
                      ProductSignature.isEmpty()
                          ? QStringLiteral("the update page gives no signature for it.")
                          : QStringLiteral("its signature does not show that it comes from "
                                           "the maker.")));
        return;
    }
    // 7. Install now?
    if (!(Options & wfioRunUpdate))
        return;
    if (!ask(QStringLiteral("Install the update now? This will close %1.").arg(Title())))
        return;
    if (!start(path)) {
        tell(QStringLiteral("Starting %1 failed.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    // This call does not close the program itself; it only emits exitRequested.
    if (Options & wfioExitDuringUpdate)
        emit exitRequested();
}

} // namespace platform

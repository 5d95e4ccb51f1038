#include "platform/update/WebFileInfo.h"

#include "platform/update/UpdateManifest.h"
#include "platform/update/UpdatePackage.h"
#include "platform/widgets/Looks.h"
#include "platform/widgets/MessageBox.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScreen>
#include <QSet>
#include <QVBoxLayout>

namespace platform {

namespace {

QString Title() {
    return QApplication::applicationName();
}

constexpr const char* kStateFormat = "tallowind-update-state-1";
constexpr const char* kHighestKey = "highest-version: ";

// Replaced whole or not at all.
void WriteHighestVersion(const QString& stateFile, const QString& version) {
    if (stateFile.isEmpty() || !QDir().mkpath(QFileInfo(stateFile).absolutePath()))
        return;
    QSaveFile file(stateFile);
    const QByteArray text =
        QByteArray(kStateFormat) + '\n' + kHighestKey + version.toLatin1() + '\n';
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size())
        file.commit();
}

// A digest entry: 128 hex digits, or nothing.
QByteArray Digest(const QString& hex) {
    static const QRegularExpression kHexDigest(QStringLiteral("^[0-9a-fA-F]{128}$"));
    return kHexDigest.match(hex).hasMatch() ? QByteArray::fromHex(hex.toLatin1()) : QByteArray();
}

qint64 Length(const QString& text) {
    static const QRegularExpression kDigits(QStringLiteral("^[0-9]{1,18}$"));
    return kDigits.match(text).hasMatch() ? text.toLongLong() : -1;
}

} // namespace

TWebFileInfo::TWebFileInfo(QObject* parent)
    : QObject(parent), StateFile(DefaultStateFile()), FNet(new QNetworkAccessManager(this)) {}

QString TWebFileInfo::DefaultStateFile() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::home().filePath(QStringLiteral(".local/state"));
    QString name = QCoreApplication::applicationName();
    if (name.isEmpty())
        name = QStringLiteral("Tallowind");
    return QDir(state).filePath(name + QStringLiteral("/update-state"));
}

QString TWebFileInfo::HighestVersionIn(const QString& stateFile) {
    QFile file(stateFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = file.read(256).split('\n');
    if (lines.size() != 3 || lines[0] != kStateFormat || !lines[2].isEmpty() ||
        !lines[1].startsWith(kHighestKey))
        return {};
    const QString version = QString::fromLatin1(lines[1].mid(qstrlen(kHighestKey)));
    return UpdateVersionProblem(version).isEmpty() ? version : QString();
}

TWebFileInfo::~TWebFileInfo() = default;

QMap<QString, QString> TWebFileInfo::ParsePage(const QString& page) {
    QMap<QString, QString> entries;
    static const QString kMeta = QStringLiteral("META HTTP-EQUIV");
    static const QString kContent = QStringLiteral("CONTENT=");
    for (const QString& line : page.split(QLatin1Char('\n'))) {
        const qsizetype meta = line.toUpper().indexOf(kMeta);
        if (meta < 0)
            continue;
        const qsizetype nameStart = meta + 17;
        const qsizetype nameEnd = line.indexOf(QLatin1Char('"'), nameStart);
        const QString name = line.mid(nameStart, nameEnd < 0 ? -1 : nameEnd - nameStart);
        QString value;
        if (const qsizetype content = line.indexOf(kContent); content >= 0) {
            const qsizetype valueStart = content + 9;
            const qsizetype valueEnd = line.indexOf(QLatin1Char('"'), valueStart);
            value = line.mid(valueStart, valueEnd < 0 ? -1 : valueEnd - valueStart);
        }
        entries[name] = value;
    }
    return entries;
}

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

QString TWebFileInfo::ProposedFileName(const QUrl& url) {
    const QString name = UpdateFileName(url);
    return UpdateFileNameProblem(name).isEmpty() ? name : QString();
}

void TWebFileInfo::tell(const QString& text) const {
    ShowInformation(DialogParent, Title(), text);
}

bool TWebFileInfo::ask(const QString& text) const {
    return AskYesNo(DialogParent, Title(), text);
}

// Runs one transfer while a small modal window waits with a Cancel button; with a sink it
// shows the bytes received.
std::unique_ptr<UpdateTransfer> TWebFileInfo::transfer(const QUrl& url, const QString& waitingText,
                                                       const UpdateTransfer::Limits& limits,
                                                       QIODevice* sink) {
    auto t = std::make_unique<UpdateTransfer>(*FNet, url, limits, sink);
    QProgressDialog waiting(DialogParent);
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText); // addresses come from the server
    waiting.setLabel(label);
    waiting.setLabelText(waitingText);
    waiting.setCancelButtonText(tr("Cancel"));
    waiting.setWindowTitle(Title());
    waiting.setWindowModality(Qt::ApplicationModal);
    waiting.setRange(0, 0);
    waiting.setMinimumDuration(300); // a quick answer never flashes a window
    waiting.setAutoClose(false);
    waiting.setAutoReset(false);
    QEventLoop loop;
    connect(&waiting, &QProgressDialog::canceled, t.get(), &UpdateTransfer::cancel);
    connect(t.get(), &UpdateTransfer::finished, &loop, &QEventLoop::quit);
    if (sink) {
        connect(t.get(), &UpdateTransfer::progress, &waiting, [&](qint64 received, qint64 total) {
            waiting.setLabelText(tr("%1\nReceived %L2 bytes").arg(waitingText).arg(received));
            if (total > 0) {
                waiting.setMaximum(1000);
                waiting.setValue(static_cast<int>(
                    std::min<qint64>(1000, received * 1000 / std::max<qint64>(total, 1))));
            }
        });
    }
    t->start();
    if (!t->isFinished())
        loop.exec();
    return t;
}

void TWebFileInfo::clearProduct() {
    ProductVersion.clear();
    ProductDateStr.clear();
    DownloadURL.clear();
    ProductReadMe.clear();
    RunParams.clear();
    ProductName.clear();
    ProductAuthor.clear();
    ProductAuthorEMail.clear();
    ProductLength.clear();
    ProductDigest.clear();
    ProductSignature.clear();
    ProductExpires.clear();
    FPage.clear();
    FDownload.clear();
    FManifest = {};
}

// Whether the page's entries are the maker's, still good and no step back; the reason when
// not. Server texts enter a message only once the signature has vouched for them.
QString TWebFileInfo::checkPage(const QMap<QString, QString>& entries, const QUrl& page) {
    const QByteArray signature = entries.value(SignatureTag).toLatin1();
    if (signature.isEmpty())
        return tr("The update page carries no signature, so nothing on it can be shown to come "
                  "from the maker.");
    const QString download = entries.value(DownloadTag);
    UpdateManifest m;
    m.product = Product.isEmpty() ? QCoreApplication::applicationName() : Product;
    m.version = entries.value(VersionTag);
    m.date = entries.value(DateTag);
    m.expires = entries.value(ExpiresTag);
    m.fileName = UpdateFileName(page.resolved(QUrl(download.trimmed())));
    m.runParams = entries.value(RunParamsTag);
    m.length = Length(entries.value(LengthTag));
    m.digest = Digest(entries.value(DigestTag));
    m.readMe = entries.value(ReadMeTag);
    m.readMeLength = Length(entries.value(ReadMeLengthTag));
    m.readMeDigest = Digest(entries.value(ReadMeDigestTag));
    if (!m.verifiesWithAny(signature, PublicKeys))
        return tr("The update page's signature does not show that this update, with these "
                  "entries, comes from the maker.");
    if (const QString why = m.problem(); !why.isEmpty())
        return why;
    if (const QString why =
            UpdateExpiryProblem(m.expires, QDateTime::currentDateTimeUtc().date(),
                                updatelimits::kMaxPageLifeDays + updatelimits::kClockSlackDays);
        !why.isEmpty())
        return why;
    QString why;
    const QUrl url = UpdateTransfer::entryAddress(page, download, &why);
    if (!url.isValid())
        return why;
    if (!m.readMe.isEmpty() && !UpdateTransfer::entryAddress(page, m.readMe, &why).isValid())
        return why;
    const QString highest = HighestVersionIn(StateFile);
    if (!highest.isEmpty() && IsNewer(m.version, highest))
        return tr("The update page offers version %1, older than version %2, which it offered "
                  "before: it may be an old copy.")
            .arg(m.version, highest);
    if (highest.isEmpty() || IsNewer(highest, m.version))
        WriteHighestVersion(StateFile, m.version);
    FManifest = m;
    FDownload = url;
    return {};
}

bool TWebFileInfo::FetchInfo() {
    if (Active)
        return true;
    clearProduct();
    LastError.clear();
    // The signature covers the entries, not the page: only a length shows it came whole.
    const UpdateTransfer::Limits limits{updatelimits::kPageBytes, StallWindowMs,
                                        QDeadlineTimer(CheckDeadlineMs), true};
    QUrl url = HomeURL;
    QSet<QUrl> visited;
    for (;;) {
        if (visited.contains(url)) {
            LastError = tr("The update page at %1 redirects in a loop.").arg(url.toString());
            return false;
        }
        if (visited.size() > updatelimits::kMaxRedirects) {
            LastError = tr("The update page redirects more than %1 times.")
                            .arg(updatelimits::kMaxRedirects);
            return false;
        }
        visited.insert(url);
        const auto t =
            transfer(url, tr("Getting update information from %1 ...").arg(url.host()), limits);
        if (t->outcome() == UpdateTransfer::Outcome::Refused) {
            tell(QString::number(t->status()));
            LastError = t->errorString();
            return false;
        }
        if (t->outcome() != UpdateTransfer::Outcome::Succeeded) {
            LastError = t->errorString();
            return false;
        }
        // Entries resolve against the address that answered, after any redirects.
        const QUrl page = t->finalUrl();
        const QMap<QString, QString> entries = ParsePage(QString::fromUtf8(t->body()));
        const QString redirect = entries.value(RedirectTag);
        if (!redirect.isEmpty()) {
            const QUrl next = page.resolved(QUrl(redirect));
            if (!UpdateTransfer::allowedRedirect(page, next)) {
                LastError = tr("The update page redirects to %1, which is not a secure web "
                               "address.")
                                .arg(next.toString());
                return false;
            }
            url = next;
            continue;
        }
        if (const QString why = checkPage(entries, page); !why.isEmpty()) {
            LastError = why;
            return false;
        }
        ProductVersion = entries.value(VersionTag);
        ProductDateStr = entries.value(DateTag);
        DownloadURL = entries.value(DownloadTag);
        ProductReadMe = entries.value(ReadMeTag);
        RunParams = entries.value(RunParamsTag);
        ProductName = entries.value(ProductNameTag);
        ProductAuthor = entries.value(AuthorTag);
        ProductAuthorEMail = entries.value(AuthorEMailTag);
        ProductLength = entries.value(LengthTag);
        ProductDigest = entries.value(DigestTag);
        ProductSignature = entries.value(SignatureTag);
        ProductExpires = entries.value(ExpiresTag);
        FPage = page;
        Active = true;
        return true;
    }
}

void TWebFileInfo::showReadMe() {
    QString why;
    const QUrl url = UpdateTransfer::entryAddress(FPage, FManifest.readMe, &why);
    if (!url.isValid()) {
        LastError = why;
        Active = false;
        return;
    }
    const auto t = transfer(url, tr("Getting the read-me from %1 ...").arg(url.host()),
                            {std::min(FManifest.readMeLength, updatelimits::kPageBytes),
                             StallWindowMs, QDeadlineTimer(CheckDeadlineMs)});
    if (t->outcome() != UpdateTransfer::Outcome::Succeeded) {
        LastError = t->errorString();
        Active = false;
        return;
    }
    if (t->received() != FManifest.readMeLength || t->digest() != FManifest.readMeDigest) {
        LastError = tr("The read-me is not the one the maker signed.");
        Active = false;
        return;
    }
    QDialog window(DialogParent);
    window.setWindowTitle(tr("%1 - Read Me").arg(Title()));
    auto* text = new QPlainTextEdit(QString::fromUtf8(t->body()));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(text);
    layout->addWidget(buttons);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.resize(screen->availableGeometry().size() * 4 / 5);
    CentreOnScreen(&window);
    window.exec();
}

void TWebFileInfo::failed(const QString& why) {
    LastError = why;
    Active = false;
    tell(tr("The update could not be downloaded:\n%1").arg(LastError));
}

// Downloads the file the verified page names into a private folder, with the manifest's
// length as its limit, and compares it with the manifest; only then does the user's chosen
// file receive a copy.
std::unique_ptr<UpdatePackage> TWebFileInfo::download(const QString& savePath) {
    const UpdateManifest& manifest = FManifest;
    const QUrl url = FDownload;
    if (manifest.length > MaxDownloadBytes) {
        failed(tr("The update is larger than the %L1 bytes allowed.").arg(MaxDownloadBytes));
        return {};
    }
    auto package = std::make_unique<UpdatePackage>(manifest.fileName);
    if (!package->isOpen()) {
        failed(package->errorString());
        return {};
    }
    const auto t =
        transfer(url, tr("Downloading %1 ...").arg(url.toString()),
                 {manifest.length, StallWindowMs, QDeadlineTimer::Forever}, &package->file());
    if (t->outcome() != UpdateTransfer::Outcome::Succeeded) {
        failed(t->errorString());
        return {};
    }
    if (!package->close()) {
        failed(package->errorString());
        return {};
    }
    if (t->received() != manifest.length || t->digest() != manifest.digest) {
        failed(tr("The downloaded file is not the one the maker signed."));
        return {};
    }
    if (!package->keepCopyAt(savePath)) {
        failed(package->errorString());
        return {};
    }
    return package;
}

void TWebFileInfo::RetrieveAndInstall() {
    // 1. The information.
    if (!FetchInfo()) {
        tell(tr("Could not get the update information:\n%1").arg(LastError));
        return;
    }
    // 2. Anything newer? (Server texts never open a message: its first line decides whether
    // the box reads it as rich text.)
    if (!IsNewer(CurrentVersion, ProductVersion)) {
        tell(tr("No update is available.\nYou have version %1; the newest is %2.")
                 .arg(CurrentVersion, ProductVersion));
        return;
    }
    const QString versions =
        tr("You have version %1.\nVersion %2 is available.").arg(CurrentVersion, ProductVersion);
    // 3. The read-me.
    if ((Options & wfioDisplayReadMe) && !ProductReadMe.isEmpty() &&
        ask(versions + tr("\n\nDo you want to read about the new version?")))
        showReadMe();
    // 4. Download?
    if (!ask(versions + tr("\n\nDo you want to download the update?")))
        return;
    // 5. Where to.
    const QStringList filters = {tr("Application files (*.EXE)"), tr("Zipped files (*.ZIP)"),
                                 tr("All files (*)")};
    SaveRequest request;
    request.parent = DialogParent;
    request.caption = tr("Save the update as");
    request.proposedPath = QDir::home().filePath(FManifest.fileName);
    request.filters = filters;
    const SaveAnswer answer = AskSaveFileName(request);
    if (answer.path.isEmpty())
        return;
    QString path = answer.path;
    if (QFileInfo(path).suffix().isEmpty()) {
        if (answer.filterIndex == 0)
            path += QStringLiteral(".EXE");
        else if (answer.filterIndex == 1)
            path += QStringLiteral(".ZIP");
    }
    // 6. Download, check, and keep a copy where the user asked.
    const std::unique_ptr<UpdatePackage> package = download(path);
    if (!package)
        return;
    // 7. Install now? What starts is the checked copy in the private folder.
    if (!(Options & wfioRunUpdate))
        return;
    if (!ask(tr("Install the update now? This will close %1.").arg(Title())))
        return;
    if (!package->start(RunParams)) {
        // The private copy goes with its folder; the message names only the user's copy.
        QString text = tr("Starting the update failed: %1").arg(package->errorString());
        if (QFileInfo::exists(path))
            text += QLatin1Char('\n') +
                    tr("The update is saved as %1.").arg(QDir::toNativeSeparators(path));
        tell(text);
        return;
    }
    if (Options & wfioExitDuringUpdate)
        emit exitRequested();
}

} // namespace platform

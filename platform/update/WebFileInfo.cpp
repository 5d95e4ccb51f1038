/*
 * Drives an update check, download and start through one QNetworkAccessManager, each transfer run
 * in a nested event loop while an UpdateUser waits. FetchInfo reads the page, follows any redirect
 * entry, and hands the entries to checkPage. checkPage verifies the signed manifest, then fills
 * FManifest and FDownload, which showReadMe and download rely on. RetrieveAndInstall calls these
 * in order. A small state file, replaced whole, keeps the highest version any verified page has
 * offered, so that an older page is refused later.
 */
#include "platform/update/WebFileInfo.h"

#include "platform/update/UpdateManifest.h"
#include "platform/update/UpdatePackage.h"
#include "platform/update/UpdateUser.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

namespace platform {

namespace {

QString Title() {
    return QCoreApplication::applicationName();
}

// The first line of the state file. HighestVersionIn ignores any file whose first line differs, so
// changing this string makes earlier state files read as having no version.
constexpr const char* kStateFormat = "tallowind-update-state-1";
constexpr const char* kHighestKey = "highest-version: ";

// Replaced whole or not at all.
void WriteHighestVersion(const QString& stateFile, const QString& version) {
    // An empty StateFile turns off keeping the version. A folder that cannot be created skips the
    // write without any report.
    if (stateFile.isEmpty() || !QDir().mkpath(QFileInfo(stateFile).absolutePath()))
        return;
    QSaveFile file(stateFile);
    const QByteArray text =
        QByteArray(kStateFormat) + '\n' + kHighestKey + version.toLatin1() + '\n';
    // QSaveFile writes to a temporary file and replaces the target only on commit(). A short write
    // skips commit(), so the old file stays as it was.
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size())
        file.commit();
}

// A digest entry: 128 hex digits, or nothing.
QByteArray Digest(const QString& hex) {
    static const QRegularExpression kHexDigest(QStringLiteral("^[0-9a-fA-F]{128}$"));
    // 128 hex digits decode to the 64 bytes of a BLAKE2b-512 digest. Anything else, including an
    // empty entry, gives an empty array, which can never equal a computed digest.
    return kHexDigest.match(hex).hasMatch() ? QByteArray::fromHex(hex.toLatin1()) : QByteArray();
}

qint64 Length(const QString& text) {
    // At most 18 digits cannot overflow qint64, which holds 19. A sign, a space or an empty text
    // gives -1.
    static const QRegularExpression kDigits(QStringLiteral("^[0-9]{1,18}$"));
    return kDigits.match(text).hasMatch() ? text.toLongLong() : -1;
}

} // namespace

TWebFileInfo::TWebFileInfo(QObject* parent)
    : QObject(parent), FNet(new QNetworkAccessManager(this)) {
    // StateFile starts at the default; a caller may change it through inputs() before FetchInfo.
    FInputs.StateFile = DefaultStateFile();
}

QString TWebFileInfo::DefaultStateFile() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative or empty XDG_STATE_HOME is ignored, and ~/.local/state is used instead.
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
    // A whole file is "format\nkey version\n", which splits into exactly three parts with an empty
    // last one. A file missing its final newline gives two parts and is rejected. A file longer
    // than the 256 bytes read is cut, so its parts do not match either.
    const QList<QByteArray> lines = file.read(256).split('\n');
    if (lines.size() != 3 || lines[0] != kStateFormat || !lines[2].isEmpty() ||
        !lines[1].startsWith(kHighestKey))
        return {};
    const QString version = QString::fromLatin1(lines[1].mid(qstrlen(kHighestKey)));
    // A stored version that UpdateVersionProblem rejects counts as none.
    return UpdateVersionProblem(version).isEmpty() ? version : QString();
}

TWebFileInfo::~TWebFileInfo() = default;

QMap<QString, QString> TWebFileInfo::ParsePage(const QString& page) {
    QMap<QString, QString> entries;
    static const QString kMeta = QStringLiteral("META HTTP-EQUIV");
    static const QString kContent = QStringLiteral("CONTENT=");
    for (const QString& line : page.split(QLatin1Char('\n'))) {
        // The match is found in the upper-cased line but its index is used in the original line.
        const qsizetype meta = line.toUpper().indexOf(kMeta);
        if (meta < 0)
            continue;
        // Skips the 17 characters of `META HTTP-EQUIV="`. For `<META HTTP-EQUIV="version"
        // CONTENT="1.2">` the name is "version". With no closing quote, the name runs to the end
        // of the line.
        const qsizetype nameStart = meta + 17;
        const qsizetype nameEnd = line.indexOf(QLatin1Char('"'), nameStart);
        const QString name = line.mid(nameStart, nameEnd < 0 ? -1 : nameEnd - nameStart);
        QString value;
        if (const qsizetype content = line.indexOf(kContent); content >= 0) {
            // Skips the 9 characters of `CONTENT="`, so the value above is "1.2". A line without
            // CONTENT= still stores its name with an empty value.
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
        // A missing component or one that is not a number counts as 0. So "1.2" and "1.2.0" are
        // equal, and neither is newer.
        const int n = i < parts.size() ? parts[i].toInt(&ok) : 0;
        return ok ? n : 0;
    };
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const int mine = number(a, i);
        const int theirs = number(b, i);
        // The first differing component decides. IsNewer("1.9", "1.10") compares 9 with 10 and
        // returns true.
        if (mine != theirs)
            return mine < theirs;
    }
    return false;
}

QString TWebFileInfo::ProposedFileName(const QUrl& url) {
    const QString name = UpdateFileName(url);
    return UpdateFileNameProblem(name).isEmpty() ? name : QString();
}

// Runs one transfer while the user waits and may cancel; with a sink the user sees the bytes
// received.
std::unique_ptr<UpdateTransfer> TWebFileInfo::transfer(UpdateUser& user, const QUrl& url,
                                                       const QString& waitingText,
                                                       const UpdateTransfer::Limits& limits,
                                                       QIODevice* sink) {
    auto t = std::make_unique<UpdateTransfer>(*FNet, url, limits, sink);
    QEventLoop loop;
    // Connected before start(), because start() may emit finished at once.
    connect(t.get(), &UpdateTransfer::finished, &loop, &QEventLoop::quit);
    if (sink)
        connect(t.get(), &UpdateTransfer::progress, &loop,
                [&user](qint64 received, qint64 total) { user.progress(received, total); });
    user.waitStarted(waitingText, [transfer = t.get()] { transfer->cancel(); });
    t->start();
    // A quit() that comes before exec() does not end a later exec(). So an already finished
    // transfer must skip the loop, or it would wait forever.
    if (!t->isFinished())
        loop.exec();
    // The cancel callback holds a raw pointer to the transfer. It is valid only because
    // waitEnded() comes while t is still alive.
    user.waitEnded();
    return t;
}

void TWebFileInfo::clearProduct() {
    // Clears everything a previous fetch set, so a failed fetch leaves no entries of an unverified
    // page behind.
    FResults = {};
    FPage.clear();
    FDownload.clear();
    FManifest = {};
}

// Whether the page's entries are the maker's, still good and no step back; the reason when
// not. Server texts enter a message only once the signature has vouched for them.
QString TWebFileInfo::checkPage(const QMap<QString, QString>& entries, const QUrl& page) {
    // The manifest is built from the raw entries and proven only by verifiesWithAny. Every later
    // check works on values the signature has covered.
    const QByteArray signature = entries.value(FInputs.SignatureTag).toLatin1();
    if (signature.isEmpty())
        return tr("The update page carries no signature, so nothing on it can be shown to come "
                  "from the maker.");
    const QString download = entries.value(FInputs.DownloadTag);
    UpdateManifest m;
    m.product = FInputs.Product.isEmpty() ? QCoreApplication::applicationName() : FInputs.Product;
    m.version = entries.value(FInputs.VersionTag);
    m.date = entries.value(FInputs.DateTag);
    m.expires = entries.value(FInputs.ExpiresTag);
    // The file name comes from the download address resolved against the page. A different address
    // therefore changes the signed manifest.
    m.fileName = UpdateFileName(page.resolved(QUrl(download.trimmed())));
    m.runParams = entries.value(FInputs.RunParamsTag);
    m.length = Length(entries.value(FInputs.LengthTag));
    m.digest = Digest(entries.value(FInputs.DigestTag));
    m.readMe = entries.value(FInputs.ReadMeTag);
    m.readMeLength = Length(entries.value(FInputs.ReadMeLengthTag));
    m.readMeDigest = Digest(entries.value(FInputs.ReadMeDigestTag));
    if (!m.verifiesWithAny(signature, FInputs.PublicKeys))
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
    // An empty read-me entry is allowed. A non-empty one must meet the same address rules as the
    // download.
    if (!m.readMe.isEmpty() && !UpdateTransfer::entryAddress(page, m.readMe, &why).isValid())
        return why;
    const QString highest = HighestVersionIn(FInputs.StateFile);
    // A page below the stored highest version is refused. With "2.1" stored, a page offering "2.0"
    // fails here.
    if (!highest.isEmpty() && IsNewer(m.version, highest))
        return tr("The update page offers version %1, older than version %2, which it offered "
                  "before: it may be an old copy.")
            .arg(m.version, highest);
    // The state file is written only for a strictly higher version, or when none is stored. An
    // equal version leaves the file alone.
    if (highest.isEmpty() || IsNewer(highest, m.version))
        WriteHighestVersion(FInputs.StateFile, m.version);
    // Set only after every check has passed. showReadMe and download use these values, never the
    // raw entries.
    FManifest = m;
    FDownload = url;
    return {};
}

bool TWebFileInfo::FetchInfo(UpdateUser& user) {
    // A page already verified is answered from memory. A failure clears Active, so the next call
    // fetches again.
    if (FResults.Active)
        return true;
    clearProduct();
    FResults.LastError.clear();
    // The signature covers the entries, not the page: only a length shows it came whole.
    const UpdateTransfer::Limits limits{updatelimits::kPageBytes, FInputs.StallWindowMs,
                                        QDeadlineTimer(FInputs.CheckDeadlineMs), true};
    // Only these page redirect entries are tracked here. HTTP redirects inside a single transfer
    // are handled by UpdateTransfer.
    QUrl url = FInputs.HomeURL;
    QSet<QUrl> visited;
    for (;;) {
        // An address seen before means a loop. For example, a page at A names B, and B names A.
        if (visited.contains(url)) {
            FResults.LastError =
                tr("The update page at %1 redirects in a loop.").arg(url.toString());
            return false;
        }
        // Checked before the insert, so at most kMaxRedirects + 1 pages are fetched.
        if (visited.size() > updatelimits::kMaxRedirects) {
            FResults.LastError = tr("The update page redirects more than %1 times.")
                                     .arg(updatelimits::kMaxRedirects);
            return false;
        }
        visited.insert(url);
        const auto t = transfer(
            user, url, tr("Getting update information from %1 ...").arg(url.host()), limits);
        if (t->outcome() == UpdateTransfer::Outcome::Refused) {
            user.tell(QString::number(t->status()));
            FResults.LastError = t->errorString();
            return false;
        }
        if (t->outcome() != UpdateTransfer::Outcome::Succeeded) {
            FResults.LastError = t->errorString();
            return false;
        }
        // Entries resolve against the address that answered, after any redirects.
        const QUrl page = t->finalUrl();
        const QMap<QString, QString> entries = ParsePage(QString::fromUtf8(t->body()));
        const QString redirect = entries.value(FInputs.RedirectTag);
        if (!redirect.isEmpty()) {
            // A relative redirect resolves against the final address of the page that named it.
            const QUrl next = page.resolved(QUrl(redirect));
            if (!UpdateTransfer::allowedRedirect(page, next)) {
                FResults.LastError =
                    tr("The update page redirects to %1, which is not a secure web "
                       "address.")
                        .arg(next.toString());
                return false;
            }
            url = next;
            continue;
        }
        if (const QString why = checkPage(entries, page); !why.isEmpty()) {
            FResults.LastError = why;
            return false;
        }
        // The entries are copied as the server wrote them. They are kept only because checkPage
        // passed for this same map.
        FResults.ProductVersion = entries.value(FInputs.VersionTag);
        FResults.ProductDateStr = entries.value(FInputs.DateTag);
        FResults.DownloadURL = entries.value(FInputs.DownloadTag);
        FResults.ProductReadMe = entries.value(FInputs.ReadMeTag);
        FResults.RunParams = entries.value(FInputs.RunParamsTag);
        FResults.ProductName = entries.value(FInputs.ProductNameTag);
        FResults.ProductAuthor = entries.value(FInputs.AuthorTag);
        FResults.ProductAuthorEMail = entries.value(FInputs.AuthorEMailTag);
        FResults.ProductLength = entries.value(FInputs.LengthTag);
        FResults.ProductDigest = entries.value(FInputs.DigestTag);
        FResults.ProductSignature = entries.value(FInputs.SignatureTag);
        FResults.ProductExpires = entries.value(FInputs.ExpiresTag);
        FPage = page;
        FResults.Active = true;
        return true;
    }
}

void TWebFileInfo::showReadMe(UpdateUser& user) {
    QString why;
    // FPage and FManifest come from the last verified page, so the read-me address is the signed
    // one.
    const QUrl url = UpdateTransfer::entryAddress(FPage, FManifest.readMe, &why);
    if (!url.isValid()) {
        FResults.LastError = why;
        FResults.Active = false;
        return;
    }
    const auto t = transfer(user, url, tr("Getting the read-me from %1 ...").arg(url.host()),
                            {std::min(FManifest.readMeLength, updatelimits::kPageBytes),
                             FInputs.StallWindowMs, QDeadlineTimer(FInputs.CheckDeadlineMs)});
    if (t->outcome() != UpdateTransfer::Outcome::Succeeded) {
        FResults.LastError = t->errorString();
        FResults.Active = false;
        return;
    }
    // Both the length and the digest must match the manifest before any of the text is shown.
    if (t->received() != FManifest.readMeLength || t->digest() != FManifest.readMeDigest) {
        FResults.LastError = tr("The read-me is not the one the maker signed.");
        FResults.Active = false;
        return;
    }
    user.showReadMe(QString::fromUtf8(t->body()));
}

void TWebFileInfo::failed(UpdateUser& user, const QString& why) {
    FResults.LastError = why;
    FResults.Active = false;
    // The reason is also kept in LastError. Clearing Active makes the next FetchInfo read the page
    // again.
    user.tell(tr("The update could not be downloaded:\n%1").arg(FResults.LastError));
}

// Downloads the file the verified page names into a private folder, with the manifest's
// length as its limit, and compares it with the manifest; only then does the user's chosen
// file receive a copy.
std::unique_ptr<UpdatePackage> TWebFileInfo::download(UpdateUser& user, const QString& savePath) {
    const UpdateManifest& manifest = FManifest;
    const QUrl url = FDownload;
    // Refused before any byte is fetched, when the signed length is already above the allowed
    // size.
    if (manifest.length > FInputs.MaxDownloadBytes) {
        failed(
            user,
            tr("The update is larger than the %L1 bytes allowed.").arg(FInputs.MaxDownloadBytes));
        return {};
    }
    auto package = std::make_unique<UpdatePackage>(manifest.fileName);
    if (!package->isOpen()) {
        failed(user, package->errorString());
        return {};
    }
    const auto t = transfer(user, url, tr("Downloading %1 ...").arg(url.toString()),
                            {manifest.length, FInputs.StallWindowMs, QDeadlineTimer::Forever},
                            &package->file());
    if (t->outcome() != UpdateTransfer::Outcome::Succeeded) {
        failed(user, t->errorString());
        return {};
    }
    // Closed before the comparison, so a failed close is reported as its own error.
    if (!package->close()) {
        failed(user, package->errorString());
        return {};
    }
    if (t->received() != manifest.length || t->digest() != manifest.digest) {
        failed(user, tr("The downloaded file is not the one the maker signed."));
        return {};
    }
    // The user's file receives a copy only after the length and digest have matched. It never
    // holds unchecked bytes.
    if (!package->keepCopyAt(savePath)) {
        failed(user, package->errorString());
        return {};
    }
    return package;
}

void TWebFileInfo::RetrieveAndInstall(UpdateUser& user) {
    // 1. The information.
    if (!FetchInfo(user)) {
        user.tell(tr("Could not get the update information:\n%1").arg(FResults.LastError));
        return;
    }
    // 2. Anything newer? (Server texts never open a message: its first line decides whether
    // the box reads it as rich text.)
    if (!IsNewer(FInputs.CurrentVersion, FResults.ProductVersion)) {
        user.tell(tr("No update is available.\nYou have version %1; the newest is %2.")
                      .arg(FInputs.CurrentVersion, FResults.ProductVersion));
        return;
    }
    const QString versions = tr("You have version %1.\nVersion %2 is available.")
                                 .arg(FInputs.CurrentVersion, FResults.ProductVersion);
    // 3. The read-me.
    if ((FInputs.Options & wfioDisplayReadMe) && !FResults.ProductReadMe.isEmpty() &&
        user.ask(versions + tr("\n\nDo you want to read about the new version?")))
        showReadMe(user);
    // 4. Download?
    if (!user.ask(versions + tr("\n\nDo you want to download the update?")))
        return;
    // 5. Where to.
    const QStringList filters = {tr("Application files (*.EXE)"), tr("Zipped files (*.ZIP)"),
                                 tr("All files (*)")};
    const UpdateUser::SaveChoice answer = user.askSavePath(
        tr("Save the update as"), QDir::home().filePath(FManifest.fileName), filters);
    if (answer.path.isEmpty())
        return;
    QString path = answer.path;
    if (QFileInfo(path).suffix().isEmpty()) {
        // The suffix follows the chosen filter only when the name has none: "update" with filter 0
        // becomes "update.EXE". The "All files" filter adds nothing.
        if (answer.filterIndex == 0)
            path += QStringLiteral(".EXE");
        else if (answer.filterIndex == 1)
            path += QStringLiteral(".ZIP");
    }
    // 6. Download, check, and keep a copy where the user asked.
    const std::unique_ptr<UpdatePackage> package = download(user, path);
    // download() has already told the user why it failed.
    if (!package)
        return;
    // 7. Install now? What starts is the checked copy in the private folder.
    if (!(FInputs.Options & wfioRunUpdate))
        return;
    if (!user.ask(tr("Install the update now? This will close %1.").arg(Title())))
        return;
    if (!package->start(FResults.RunParams)) {
        // The private copy goes with its folder; the message names only the user's copy.
        QString text = tr("Starting the update failed: %1").arg(package->errorString());
        // The message names the saved copy only if the file is still there.
        if (QFileInfo::exists(path))
            text += QLatin1Char('\n') +
                    tr("The update is saved as %1.").arg(QDir::toNativeSeparators(path));
        user.tell(text);
        return;
    }
    // Emitted only after the package has started, and only when the option is set.
    if (FInputs.Options & wfioExitDuringUpdate)
        emit exitRequested();
}

} // namespace platform

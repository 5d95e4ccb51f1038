#pragma once

#include "platform/update/UpdateManifest.h"
#include "platform/update/UpdateTransfer.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class QIODevice;
class QNetworkAccessManager;

namespace platform {

class UpdatePackage;
class UpdateUser;

// Reads a product's update-information page (HTML meta entries, one per line) over HTTP, and
// downloads, verifies and starts an update. Every transfer keeps the limits of
// UpdateTransfer; entries name only http or https addresses (https when the page came over
// https), resolved against the page that holds them.
//
// A page is taken only when its signed manifest (product, version, date, expiry, file name,
// run parameters, length, digest, and the read-me's address, length and digest) verifies
// with one of the maker's public keys, its expiry has not passed, and its version is not
// below the highest one a page has offered before (kept in StateFile); until then nothing of
// it is kept or shown. The update is downloaded into a private folder, checked against the
// manifest and started there, and the user's chosen file receives a copy of the checked
// download; the read-me is shown only when it matches the manifest too. Whatever it asks or
// tells the user goes through an UpdateUser.
class TWebFileInfo : public QObject {
    Q_OBJECT
public:
    enum Option {
        wfioDisplayUI = 1,
        wfioDisplayReadMe = 2,
        wfioRunUpdate = 4,
        wfioExitDuringUpdate = 8,
        wfioAlwaysOverwrite = 16,
    };

    // What the component is set up with.
    struct Inputs {
        QString CurrentVersion;
        QUrl HomeURL;
        QList<QByteArray> PublicKeys; // Ed25519, 32 bytes each, base64; any of them may sign
        // Where the highest version a verified page has offered is kept (DefaultStateFile()).
        QString StateFile;
        QString Product; // the product a manifest must name; the application's name when empty
        int Options = wfioDisplayUI | wfioDisplayReadMe | wfioRunUpdate | wfioExitDuringUpdate;
        // The time limits (tests shorten them) and the download's size limit (a measurement of
        // a larger download raises it).
        int StallWindowMs = updatelimits::kStallWindowMs;
        int CheckDeadlineMs = updatelimits::kCheckDeadlineMs;
        qint64 MaxDownloadBytes = updatelimits::kDownloadBytes;

        // Names of the entries on the page.
        QString VersionTag = QStringLiteral("version");
        QString DateTag = QStringLiteral("date");
        QString DownloadTag = QStringLiteral("url");
        QString ReadMeTag = QStringLiteral("readme");
        QString RunParamsTag = QStringLiteral("runparams");
        QString RedirectTag = QStringLiteral("redirect");
        QString ProductNameTag = QStringLiteral("name");
        QString AuthorTag = QStringLiteral("author");
        QString AuthorEMailTag = QStringLiteral("email");
        QString LengthTag = QStringLiteral("length");
        QString DigestTag = QStringLiteral("digest");
        QString SignatureTag = QStringLiteral("signature");
        QString ExpiresTag = QStringLiteral("expires");
        QString ReadMeLengthTag = QStringLiteral("readme-length");
        QString ReadMeDigestTag = QStringLiteral("readme-digest");
    };

    // What the last successful fetch read: the entries of a verified page only.
    struct Results {
        QString ProductVersion;
        QString ProductDateStr;
        QString DownloadURL;
        QString ProductReadMe;
        QString RunParams;
        QString ProductName;
        QString ProductAuthor;
        QString ProductAuthorEMail;
        QString ProductLength;    // bytes, decimal
        QString ProductDigest;    // BLAKE2b-512, hex
        QString ProductSignature; // Ed25519 over the manifest, base64
        QString ProductExpires;   // YYYY-MM-DD, the page's last good day (UTC)
        QString LastError;
        bool Active = false;
    };

    explicit TWebFileInfo(QObject* parent = nullptr);
    ~TWebFileInfo() override;

    Inputs& inputs() { return FInputs; }
    const Inputs& inputs() const { return FInputs; }
    const Results& results() const { return FResults; }

    // Fetches the page at HomeURL (once: later calls answer from what was read), following
    // its redirect entry, and checks it. False, with the reason in LastError, when it cannot
    // be read whole within the limits, or does not verify, has expired, names a file no
    // client installs or offers a version below one offered before; a failure is never kept,
    // so the next call asks again.
    bool FetchInfo(UpdateUser& user);

    // Offers, downloads, verifies and starts the update, asking the user at every step. A
    // failed read-me or download leaves LastError set and Active false.
    void RetrieveAndInstall(UpdateUser& user);

    // The entries of a page by name: a line holds one when its upper-cased text contains
    // "META HTTP-EQUIV"; the name starts 17 characters into that match, the value 9
    // characters into "CONTENT=" (case-sensitive), each running to the next double quote.
    // A later entry of a name replaces an earlier one.
    static QMap<QString, QString> ParsePage(const QString& page);

    // True when `candidate` is newer: components split at "." compare as whole numbers from
    // the left ("01" is 1, anything else 0); a missing component counts as 0.
    static bool IsNewer(const QString& current, const QString& candidate);

    // The proposed local file name for a download address: its last path segment; empty when
    // no client takes that name (UpdateFileNameProblem).
    static QString ProposedFileName(const QUrl& url);

    // ~/.local/state/<application>/update-state, or below $XDG_STATE_HOME when it is set.
    static QString DefaultStateFile();
    // The highest version kept in `stateFile`; empty when there is none, or the file is not
    // whole.
    static QString HighestVersionIn(const QString& stateFile);

signals:
    // An update was started and asks the program to end.
    void exitRequested();

private:
    std::unique_ptr<UpdateTransfer> transfer(UpdateUser& user, const QUrl& url,
                                             const QString& waitingText,
                                             const UpdateTransfer::Limits& limits,
                                             QIODevice* sink = nullptr);
    void clearProduct();
    QString checkPage(const QMap<QString, QString>& entries, const QUrl& page);
    void showReadMe(UpdateUser& user);
    std::unique_ptr<UpdatePackage> download(UpdateUser& user, const QString& savePath);
    void failed(UpdateUser& user, const QString& why);

    Inputs FInputs;
    Results FResults;

    QNetworkAccessManager* FNet;
    QUrl FPage;               // the final address of the page the entries came from
    QUrl FDownload;           // the update's address
    UpdateManifest FManifest; // what the page's signature covers
};

} // namespace platform

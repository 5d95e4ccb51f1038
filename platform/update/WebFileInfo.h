#pragma once

#include "platform/update/UpdateTransfer.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class QIODevice;
class QNetworkAccessManager;
class QWidget;

namespace platform {

class UpdatePackage;

// Reads a product's update-information page (HTML meta entries, one per line) over HTTP, and
// downloads, verifies and starts an update. Every transfer keeps the limits of
// UpdateTransfer; entries name only http or https addresses (https when the page came over
// https), resolved against the page that holds them. An update is started only when the
// page's signed manifest (product, version, file name, run parameters, length, digest)
// verifies with the maker's public key and the downloaded bytes match it; it is downloaded
// into a private folder, checked and started there, and the user's chosen file receives a
// copy of the checked download.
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

    explicit TWebFileInfo(QObject* parent = nullptr);
    ~TWebFileInfo() override;

    // Settings.
    QString CurrentVersion;
    QUrl HomeURL;
    QByteArray PublicKey; // Ed25519, 32 bytes, base64
    QString Product;      // the product a manifest must name; the application's name when empty
    int Options = wfioDisplayUI | wfioDisplayReadMe | wfioRunUpdate | wfioExitDuringUpdate;
    // The time limits (tests shorten them) and the download's size limit (a measurement of a
    // larger download raises it).
    int StallWindowMs = updatelimits::kStallWindowMs;
    int CheckDeadlineMs = updatelimits::kCheckDeadlineMs;
    qint64 MaxDownloadBytes = updatelimits::kDownloadBytes;
    QWidget* DialogParent = nullptr;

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

    // What the last successful fetch read.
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
    QString LastError;
    bool Active = false;

    // Fetches the page at HomeURL (once: later calls answer from what was read), following
    // its redirect entry. False, with the reason in LastError, when it cannot be read whole
    // within the limits; a failure is never kept, so the next call asks again.
    bool FetchInfo();

    // Offers, downloads, verifies and starts the update, asking the user at every step. A
    // failed read-me or download leaves LastError set and Active false.
    void RetrieveAndInstall();

    // The entries of a page by name: a line holds one when its upper-cased text contains
    // "META HTTP-EQUIV"; the name starts 17 characters into that match, the value 9
    // characters into "CONTENT=" (case-sensitive), each running to the next double quote.
    // A later entry of a name replaces an earlier one.
    static QMap<QString, QString> ParsePage(const QString& page);

    // True when `candidate` is newer: components split at "." compare as whole numbers from
    // the left ("01" is 1, anything else 0); a missing component counts as 0.
    static bool IsNewer(const QString& current, const QString& candidate);

    // The proposed local file name for a download address: its last path segment, without
    // path separators, "..", or control characters.
    static QString ProposedFileName(const QUrl& url);

signals:
    // An update was started and asks the program to end.
    void exitRequested();

private:
    std::unique_ptr<UpdateTransfer> transfer(const QUrl& url, const QString& waitingText,
                                             const UpdateTransfer::Limits& limits,
                                             QIODevice* sink = nullptr);
    void clearProduct();
    void tell(const QString& text) const;
    bool ask(const QString& text) const;
    void showReadMe();
    std::unique_ptr<UpdatePackage> download(const QString& savePath);
    void failed(const QString& why);

    QNetworkAccessManager* FNet;
    QUrl FPage; // the final address of the page the entries came from
};

} // namespace platform

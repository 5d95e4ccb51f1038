#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QWidget;

namespace platform {

// Reads a product's update-information page (HTML meta entries, one per line) over HTTP, and
// downloads, verifies and starts an update. Every request has a time limit, redirects never
// go from https to http and are followed a few hops at most, and a downloaded file is started
// only when its Ed25519 signature, given on the page, verifies with the maker's public key.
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
    int Options = wfioDisplayUI | wfioDisplayReadMe | wfioRunUpdate | wfioExitDuringUpdate;
    int TimeoutMs = 15000;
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
    QString ProductSignature; // base64
    QString LastError;
    bool Active = false;

    // Fetches the page at HomeURL (once: later calls answer from what was read), following
    // its redirect entry. False, with the reason in LastError, when it cannot be read.
    bool FetchInfo();

    // Offers, downloads, verifies and starts the update, asking the user at every step.
    void RetrieveAndInstall();

    // The entries of a page by name: a line holds one when its upper-cased text contains
    // "META HTTP-EQUIV"; the name starts 17 characters into that match, the value 9
    // characters into "CONTENT=" (case-sensitive), each running to the next double quote.
    // A later entry of a name replaces an earlier one.
    static QMap<QString, QString> ParsePage(const QString& page);

    // True when `candidate` is newer: components split at "." compare as whole numbers from
    // the left ("01" is 1, anything else 0); a missing component counts as 0.
    static bool IsNewer(const QString& current, const QString& candidate);

    // Whether a redirect may lead from `from` to `to`: never from https to plain http, and
    // only to http or https.
    static bool AllowedRedirect(const QUrl& from, const QUrl& to);

    // The proposed local file name for a download address: its last path segment, without
    // path separators, "..", or control characters.
    static QString ProposedFileName(const QUrl& url);

    // Whether `file` carries a valid signature by the holder of `publicKey`.
    static bool SignatureVerifies(const QByteArray& file, const QByteArray& signatureBase64,
                                  const QByteArray& publicKeyBase64);

signals:
    // An update was started and asks the program to end.
    void exitRequested();

private:
    struct Response;
    Response get(const QUrl& url, const QString& waitingText, const QString& savePath = {});
    void clearProduct();
    void tell(const QString& text) const;
    bool ask(const QString& text) const;
    void showReadMe();
    bool start(const QString& path);

    QNetworkAccessManager* net_;
};

} // namespace platform

#pragma once

#include "platform/update/UpdateLimits.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace platform {

class UpdateDigest;

// One GET over http or https that either delivers a whole 200 answer within its limits or
// fails: any network error (also after the headers), a body shorter than its Content-Length,
// a Content-Length given twice with different values or beside chunks, more bytes than
// allowed, too little progress in a stall window, the deadline, a refused redirect, or
// cancel(). The body goes to a sink as it arrives, its BLAKE2b-512 digest computed on the
// way, so a transfer holds no more than a read buffer in memory.
//
// Qt reads a chunk size that is no number as the last chunk and reports a clean end, and
// nothing in the reply tells the two apart; so an answer whose completeness nothing else
// checks (the update page: the signature covers its entries, not the page) is asked for
// with needsLength, and one that comes in chunks or ends when the connection closes fails.
class UpdateTransfer : public QObject {
    Q_OBJECT
public:
    struct Limits {
        qint64 maxBytes = updatelimits::kPageBytes;
        int stallWindowMs = updatelimits::kStallWindowMs;
        QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever);
        bool needsLength = false; // the answer must announce its length
    };
    enum class Outcome { Running, Succeeded, Refused, Failed };

    // Without a sink the body is kept in body().
    UpdateTransfer(QNetworkAccessManager& net, const QUrl& url, const Limits& limits,
                   QIODevice* sink = nullptr, QObject* parent = nullptr);
    ~UpdateTransfer() override;

    // Starts the request; may finish at once (an address it will not fetch).
    void start();
    void cancel();

    Outcome outcome() const { return outcome_; }
    bool isFinished() const { return outcome_ != Outcome::Running; }
    // Refused: the server's status above 200 and its reason text.
    int status() const { return status_; }
    QString reason() const { return reason_; }
    // Why it did not succeed, for the user: the reason text, or what went wrong.
    QString errorString() const { return error_; }
    QByteArray body() const { return body_; }
    QByteArray digest() const { return digest_; }
    qint64 received() const { return received_; }
    // The address that answered, after redirects.
    QUrl finalUrl() const { return current_; }

    // Whether a redirect may lead from `from` to `to`: only to http or https, and never from
    // https to plain http.
    static bool allowedRedirect(const QUrl& from, const QUrl& to);

    // The address an entry of a page names, resolved against the page's own (final) address;
    // invalid, with the reason in `why`, unless it is http or https, and https when the page
    // came over https.
    static QUrl entryAddress(const QUrl& page, const QString& entry, QString* why);

signals:
    void progress(qint64 received, qint64 total);
    void finished();

private:
    void checkHeaders();
    void drain();
    void redirected(const QUrl& to);
    void checkProgress();
    void fail(const QString& why);
    void done();

    QNetworkAccessManager& net_;
    QUrl current_;
    Limits limits_;
    QIODevice* sink_;
    QNetworkReply* reply_ = nullptr;
    QTimer* stallTimer_ = nullptr;
    QTimer* deadlineTimer_ = nullptr;
    std::unique_ptr<UpdateDigest> hash_;
    QList<qint64> marks_; // bytes received at each step of the stall window
    Outcome outcome_ = Outcome::Running;
    QString failure_;
    int status_ = 0;
    QString reason_;
    QString error_;
    QByteArray body_;
    QByteArray digest_;
    qint64 received_ = 0; // of the body asked for
    qint64 dropped_ = 0;  // of other answers' bodies
    qint64 announced_ = -1;
    bool headersChecked_ = false; // of the answer asked for
    int redirects_ = 0;
};

} // namespace platform

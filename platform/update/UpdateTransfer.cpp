/*
 * Fetches one web resource over http or https with Qt's network manager. As the body arrives it is
 * counted, hashed and either kept in memory or written to a sink, all under limits on size,
 * stalls, total time and redirects. start() sends the request and wires the reply to
 * checkHeaders(), which vets a 200 answer's framing and length, drain(), which moves the bytes,
 * redirected(), which judges each hop again, and done(). Any check calls fail(), which keeps the
 * first reason and aborts the reply from the event loop. done() then sorts the outcome, takes the
 * digest and emits finished().
 */
#include "platform/update/UpdateTransfer.h"

#include "platform/update/UpdateManifest.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace platform {

namespace {

// The stall window is checked in this many steps, so it slides rather than jumps.
constexpr int kStallSteps = 5;
// What Qt may hold for us before we read it: the transfer's only body buffer.
constexpr qint64 kReadBufferBytes = 256 * 1024;

// Only the scheme decides, compared without case. File, ftp and scheme-less addresses are not web
// addresses.
bool IsWeb(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool IsSecure(const QUrl& url) {
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

// A web address a transfer can go to: http or https, with a host.
bool IsWebAddress(const QUrl& url) {
    return url.isValid() && IsWeb(url) && !url.host().isEmpty();
}

// Turns milliseconds into seconds for messages: 30000 gives "30" and 2500 gives "2.5".
QString Seconds(int ms) {
    return QString::number(ms / 1000.0);
}

} // namespace

// The digest object exists from the start, so done() can always take a result, even of an empty
// body.
UpdateTransfer::UpdateTransfer(QNetworkAccessManager& net, const QUrl& url, const Limits& limits,
                               QIODevice* sink, QObject* parent)
    : QObject(parent), net_(net), current_(url), limits_(limits), sink_(sink),
      hash_(std::make_unique<UpdateDigest>()) {}

// The reply is disconnected first, so the finished signal from abort() cannot reach done() on an
// object being destroyed. It is deleted later because it may be inside one of its own signals.
UpdateTransfer::~UpdateTransfer() {
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
}

// Allows http to http, http to https and https to https. Only a step down from https to http, or a
// non-web target, is refused.
bool UpdateTransfer::allowedRedirect(const QUrl& from, const QUrl& to) {
    return IsWeb(to) && !(IsSecure(from) && !IsSecure(to));
}

QUrl UpdateTransfer::entryAddress(const QUrl& page, const QString& entry, QString* why) {
    if (entry.trimmed().isEmpty()) {
        *why = tr("The update page names no address for it.");
        return {};
    }
    // The entry is resolved against the page, so a relative entry such as "files/u.bin" takes the
    // page's scheme and host.
    const QUrl url = page.resolved(QUrl(entry.trimmed()));
    if (!IsWebAddress(url)) {
        *why = tr("%1 is not a web address.").arg(url.toString());
        return {};
    }
    if (IsSecure(page) && !IsSecure(url)) {
        *why = tr("%1 is not a secure web address, but the update page is.").arg(url.toString());
        return {};
    }
    return url;
}

void UpdateTransfer::start() {
    if (!IsWebAddress(current_)) {
        fail(tr("%1 is not a web address.").arg(current_.toString()));
        return;
    }
    // The deadline may be shared by several transfers and may have run out before this one begins,
    // so it is checked before any request.
    if (limits_.deadline.hasExpired()) {
        fail(tr("Reading %1 took longer than the time allowed.").arg(current_.toString()));
        return;
    }
    QNetworkRequest request(current_);
    // Qt follows redirects itself, never from https to http and a few hops at most;
    // redirected() checks each hop again.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(updatelimits::kMaxRedirects);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    // Asked for as it is, so that the bytes counted and hashed are the bytes that arrive.
    request.setRawHeader("Accept-Encoding", "identity");
    reply_ = net_.get(request);
    // Qt holds at most 256 KiB unread, so a slow reader holds the download back instead of letting
    // memory grow.
    reply_->setReadBufferSize(kReadBufferBytes);
    connect(reply_, &QNetworkReply::metaDataChanged, this, &UpdateTransfer::checkHeaders);
    connect(reply_, &QIODevice::readyRead, this, &UpdateTransfer::drain);
    connect(reply_, &QNetworkReply::redirected, this, &UpdateTransfer::redirected);
    connect(reply_, &QNetworkReply::finished, this, &UpdateTransfer::done);

    // The window starts with one zero sample. A verdict needs kStallSteps + 1 samples, so the
    // first one comes a full window after the start.
    marks_ = {0};
    stallTimer_ = new QTimer(this);
    // A 30000 ms window ticks every 6000 ms. std::max keeps a window under 5 ms from giving a zero
    // interval.
    stallTimer_->setInterval(std::max(1, limits_.stallWindowMs / kStallSteps));
    connect(stallTimer_, &QTimer::timeout, this, &UpdateTransfer::checkProgress);
    stallTimer_->start();
    if (!limits_.deadline.isForever()) {
        deadlineTimer_ = new QTimer(this);
        deadlineTimer_->setSingleShot(true);
        connect(deadlineTimer_, &QTimer::timeout, this, [this] {
            fail(tr("Reading %1 took longer than the time allowed.").arg(current_.toString()));
        });
        // The timer is set to what remains of the deadline, so it fires when the deadline itself
        // ends, not a fixed time after this start.
        deadlineTimer_->start(std::chrono::milliseconds(limits_.deadline.remainingTime()));
    }
}

void UpdateTransfer::cancel() {
    fail(tr("Cancelled."));
}

void UpdateTransfer::checkHeaders() {
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // metaDataChanged may come before any status is known or after the transfer has ended; both
    // cases are ignored.
    if (!status.isValid() || isFinished())
        return;
    status_ = status.toInt();
    reason_ = reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    // Other answers are a redirect under way (judged in redirected()) or a refusal whose
    // status says all; drain() drops their bodies.
    if (status_ != 200)
        return;
    // Only a 200 answer is vetted. If the reply finishes before this flag is set, done() calls
    // checkHeaders() again.
    headersChecked_ = true;
    // Qt frames the body by the first Content-Length and joins repeated ones with commas.
    const QByteArray lengths = reply_->rawHeader("Content-Length");
    const bool chunked = reply_->hasRawHeader("Transfer-Encoding");
    // HTTP/2 ends a body with a flag of its last frame, never with a chunk size.
    const bool http2 = reply_->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool();
    announced_ = -1;
    if (!lengths.isNull()) {
        // Each comma-separated value must be plain digits, at most 18 of them so toLongLong cannot
        // overflow, and all values must agree. "100, 100" gives 100, while "100, 200" or "1e3"
        // fails.
        for (const QByteArray& part : lengths.split(',')) {
            const QByteArray value = part.trimmed();
            bool number = !value.isEmpty() && value.size() <= 18;
            for (const char c : value)
                number = number && c >= '0' && c <= '9';
            if (!number || (announced_ >= 0 && value.toLongLong() != announced_)) {
                fail(tr("%1 announces its length unclearly (Content-Length: %2).")
                         .arg(current_.toString(), QString::fromLatin1(lengths.left(64))));
                return;
            }
            announced_ = value.toLongLong();
        }
        // A length together with Transfer-Encoding leaves the framing in doubt, so it is refused
        // whichever one Qt would follow.
        if (chunked) {
            fail(tr("%1 announces both a length and chunks.").arg(current_.toString()));
            return;
        }
    } else if (limits_.needsLength && !http2) {
        fail(tr("%1 does not announce its length, so its end cannot be checked.")
                 .arg(current_.toString()));
        return;
    }
    // announced_ stays -1 when no length came, so such bodies pass here and are capped in drain()
    // instead.
    if (announced_ > limits_.maxBytes)
        fail(tr("%1 announces %L2 bytes, more than the %L3 allowed.")
                 .arg(current_.toString())
                 .arg(announced_)
                 .arg(limits_.maxBytes));
}

void UpdateTransfer::drain() {
    char buffer[64 * 1024];
    // Stops as soon as a failure is recorded, so no byte after the reason is counted, hashed or
    // written.
    while (!isFinished() && failure_.isEmpty() && reply_->bytesAvailable() > 0) {
        const qint64 n = reply_->read(buffer, sizeof buffer);
        if (n <= 0)
            break;
        // Bodies of non-200 answers are read and thrown away, but still capped. dropped_ is not
        // reset by redirected(), so the cap covers all hops together.
        if (status_ != 200) { // not the body asked for, but it counts
            dropped_ += n;
            if (dropped_ > limits_.maxBytes)
                fail(tr("%1 sent more than the %L2 bytes allowed.")
                         .arg(current_.toString())
                         .arg(limits_.maxBytes));
            continue;
        }
        received_ += n;
        // The count is checked before hashing and writing, so no byte beyond the limit reaches the
        // digest or the sink.
        if (received_ > limits_.maxBytes) {
            fail(tr("%1 sent more than the %L2 bytes allowed.")
                     .arg(current_.toString())
                     .arg(limits_.maxBytes));
            return;
        }
        hash_->add(buffer, n);
        // Without a sink the body is kept in memory, bounded by maxBytes.
        if (!sink_) {
            body_.append(buffer, n);
        } else if (sink_->write(buffer, n) != n) {
            fail(tr("Cannot write what %1 sends: %2")
                     .arg(current_.toString(), sink_->errorString()));
            return;
        }
    }
    // The total is -1 when no length was announced.
    if (!isFinished())
        emit progress(received_, announced_);
}

void UpdateTransfer::redirected(const QUrl& to) {
    // The target is resolved against the current hop, so a relative Location works and each hop is
    // judged from the address it left.
    const QUrl next = current_.resolved(to);
    if (!allowedRedirect(current_, next)) {
        fail(tr("%1 redirects to %2, which is not a secure web address.")
                 .arg(current_.toString(), next.toString()));
        return;
    }
    // Counted here as well as by Qt's own limit, so the transfer fails on the hop after
    // kMaxRedirects.
    if (++redirects_ > updatelimits::kMaxRedirects) {
        fail(tr("%1 redirects more than %2 times.")
                 .arg(current_.toString())
                 .arg(updatelimits::kMaxRedirects));
        return;
    }
    current_ = next;
    // Until the next hop's headers arrive, drain() treats incoming bytes as a dropped body, and
    // checkHeaders() vets the new answer from scratch.
    status_ = 0;
    reason_.clear();
    headersChecked_ = false;
}

void UpdateTransfer::checkProgress() {
    // Keeps the last kStallSteps + 1 samples of received_. It fails when the newest minus the
    // oldest is below kStallBytes, that is, when too few body bytes came over a whole window.
    // Dropped bytes do not count as progress.
    marks_.append(received_);
    if (marks_.size() > kStallSteps + 1)
        marks_.removeFirst();
    if (marks_.size() == kStallSteps + 1 &&
        marks_.last() - marks_.first() < updatelimits::kStallBytes)
        fail(tr("%1 sent less than %L2 bytes in %3 seconds.")
                 .arg(current_.toString())
                 .arg(updatelimits::kStallBytes)
                 .arg(Seconds(limits_.stallWindowMs)));
}

void UpdateTransfer::fail(const QString& why) {
    // Only the first reason is kept, and later calls change nothing.
    if (isFinished() || !failure_.isEmpty())
        return;
    failure_ = why; // from now on nothing more is read
    // Stopped from the event loop, never from inside one of the reply's own signals.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // An error Qt has seen already finishes the reply by itself.
            if (reply_ && !reply_->isFinished() && reply_->error() == QNetworkReply::NoError)
                reply_->abort(); // finishes the reply, which ends the transfer
            // There is no reply when start() failed before sending, and abort() does nothing on a
            // reply that has already finished, so done() is called directly. Its own check keeps
            // it from running twice.
            if (!isFinished())
                done();
        },
        Qt::QueuedConnection);
}

void UpdateTransfer::done() {
    if (isFinished())
        return;
    if (failure_.isEmpty() && reply_ && !headersChecked_)
        checkHeaders(); // an answer that finished with its headers
    // Reads what is still buffered, since finished can arrive before the last readyRead is
    // handled, and a short body must be counted before the length check.
    if (failure_.isEmpty() && reply_)
        drain();
    if (stallTimer_)
        stallTimer_->stop();
    if (deadlineTimer_)
        deadlineTimer_->stop();
    if (reply_ && failure_.isEmpty()) {
        // After redirects the reply's address is the one that answered, so messages name it.
        current_ = reply_->url();
        const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid()) {
            status_ = status.toInt();
            reason_ = reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        }
    }
    if (!failure_.isEmpty()) {
        outcome_ = Outcome::Failed;
        error_ = failure_;
    } else if (status_ > 200) {
        outcome_ = Outcome::Refused;
        error_ = reason_.isEmpty() ? reply_->errorString() : reason_;
    } else if (status_ == 200 && announced_ >= 0 && received_ != announced_) {
        outcome_ = Outcome::Failed;
        error_ = tr("The answer from %1 ended after %L2 of the %L3 bytes it announced.")
                     .arg(current_.toString())
                     .arg(received_)
                     .arg(announced_);
    } else if (reply_->error() != QNetworkReply::NoError) {
        outcome_ = Outcome::Failed;
        error_ = reply_->errorString();
    } else if (status_ != 200) {
        outcome_ = Outcome::Failed;
        error_ = tr("No answer from %1.").arg(current_.toString());
    } else {
        outcome_ = Outcome::Succeeded;
    }
    // Every outcome other than success carries a message.
    if (error_.isEmpty() && outcome_ != Outcome::Succeeded)
        error_ = tr("Reading %1 failed.").arg(current_.toString());
    // Ends the hash stream. After a failure the digest covers only what was received before it.
    digest_ = hash_->result();
    // The reply is released here, so the destructor finds nothing to abort.
    if (reply_) {
        reply_->disconnect(this);
        reply_->deleteLater();
        reply_ = nullptr;
    }
    emit finished();
}

} // namespace platform

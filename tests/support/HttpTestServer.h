#pragma once

// A small HTTP/1.1 server on the loopback address for tests, plain or over TLS: answers by
// path, a count of requests by path, and answers that misbehave as a hostile or broken server
// does (stalls, short or over-long bodies, wrong or repeated lengths, garbled chunks, endless
// bodies, trickles).

#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

class HttpTestServer : public QObject {
public:
    enum class Framing {
        Length,  // Content-Length
        Chunked, // Transfer-Encoding: chunked
        Close,   // neither: the body ends when the connection closes
    };

    // An answer, built up from a plain one: Answer::Of(body).stallAfter(40).
    struct Answer {
        int status = 200;
        QByteArray reason = "OK";
        QByteArray body;
        QByteArray location; // for a 3xx answer
        Framing framing = Framing::Length;
        qint64 repeat = 1;         // the body is sent this many times over; -1 without end
        qint64 announced = -1;     // a Content-Length other than the body's
        qint64 cutAfter = -1;      // send only this many bytes of the body, then ...
        bool hangAtCut = false;    // ... keep the connection open and send nothing (else close)
        int dripBytes = 0;         // send the body this many bytes at a time ...
        int dripMs = 0;            // ... every this many milliseconds
        bool silent = false;       // read the request and never answer
        QList<QByteArray> headers; // more header lines, sent as they are
        qint64 garbleAt = -1;      // chunked: the chunk that starts at this body offset ...
        QByteArray garbledSize;    // ... announces this instead of its size

        static Answer Of(const QByteArray& body) {
            Answer a;
            a.body = body;
            return a;
        }
        static Answer Status(int status, const QByteArray& reason, const QByteArray& body = {}) {
            Answer a = Of(body);
            a.status = status;
            a.reason = reason;
            return a;
        }
        static Answer Silence() {
            Answer a;
            a.silent = true;
            return a;
        }
        Answer stallAfter(qint64 bytes) const {
            return change([&](Answer& a) {
                a.cutAfter = bytes;
                a.hangAtCut = true;
            });
        }
        Answer closeAfter(qint64 bytes) const {
            return change([&](Answer& a) { a.cutAfter = bytes; });
        }
        Answer announcing(qint64 length) const {
            return change([&](Answer& a) { a.announced = length; });
        }
        Answer chunked() const {
            return change([](Answer& a) { a.framing = Framing::Chunked; });
        }
        // Repeated without end, with neither a length nor chunks.
        Answer endless() const {
            return change([](Answer& a) {
                a.framing = Framing::Close;
                a.repeat = -1;
            });
        }
        Answer repeated(qint64 times) const {
            return change([&](Answer& a) { a.repeat = times; });
        }
        // A header line more ("Content-Length: 10"), after the framing's own.
        Answer withHeader(const QByteArray& line) const {
            return change([&](Answer& a) { a.headers << line; });
        }
        // In chunks, the one starting at body offset `at` announcing `size` ("zz").
        Answer garblingChunkAt(qint64 at, const QByteArray& size) const {
            return change([&](Answer& a) {
                a.framing = Framing::Chunked;
                a.garbleAt = at;
                a.garbledSize = size;
            });
        }
        Answer dripping(int bytes, int everyMs) const {
            return change([&](Answer& a) {
                a.dripBytes = bytes;
                a.dripMs = everyMs;
            });
        }

    private:
        template <typename F> Answer change(F f) const {
            Answer a = *this;
            f(a);
            return a;
        }
    };

    // Plain HTTP; with a configuration (certificate and key), HTTPS.
    explicit HttpTestServer(const QSslConfiguration& tls = {}) {
        if (tls.isNull()) {
            server_ = std::make_unique<QTcpServer>();
        } else {
            auto ssl = std::make_unique<QSslServer>();
            ssl->setSslConfiguration(tls);
            server_ = std::move(ssl);
        }
        scheme_ = tls.isNull() ? "http" : "https";
        server_->listen(QHostAddress::LocalHost);
        connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* s = server_->nextPendingConnection()) {
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { serve(s); });
                connect(s, &QTcpSocket::disconnected, this, [this, s] { pending_.remove(s); });
                if (s->bytesAvailable() > 0)
                    serve(s);
            }
        });
    }

    QString url(const QString& path) const {
        return QStringLiteral("%1://127.0.0.1:%2%3")
            .arg(QLatin1String(scheme_))
            .arg(server_->serverPort())
            .arg(path);
    }
    void answer(const QString& path, const Answer& a) { answers_[path] = a; }
    void page(const QString& path, const QByteArray& body) { answer(path, Answer::Of(body)); }
    void redirect(const QString& path, const QString& to) {
        Answer a = Answer::Status(302, "Found");
        a.location = to.toUtf8();
        answer(path, a);
    }
    int hits(const QString& path) const { return hits_.value(path); }

private:
    struct Exchange {
        Answer answer;
        qint64 total = 0; // body bytes to send, -1 without end
        qint64 sent = 0;
        bool ended = false;
        QTimer* drip = nullptr;
    };

    void serve(QTcpSocket* s) {
        if (exchanges_.contains(s))
            return; // one request per connection
        QByteArray& buffer = pending_[s];
        buffer += s->readAll();
        if (buffer.indexOf("\r\n\r\n") < 0)
            return;
        const QString path = QString::fromLatin1(buffer.split(' ').value(1));
        pending_.remove(s);
        ++hits_[path];
        Exchange& x = exchanges_[s];
        x.answer = answers_.value(path, Answer::Status(404, "Not Found", "no such page"));
        const Answer& a = x.answer;
        if (a.silent)
            return;
        x.total = a.repeat < 0 ? -1 : a.body.size() * a.repeat;
        if (a.cutAfter >= 0 && (x.total < 0 || a.cutAfter < x.total))
            x.total = a.cutAfter;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + a.reason + "\r\n";
        if (!a.location.isEmpty())
            head += "Location: " + a.location + "\r\n";
        if (a.framing == Framing::Length)
            head += "Content-Length: " +
                    QByteArray::number(a.announced >= 0
                                           ? a.announced
                                           : a.body.size() * std::max<qint64>(a.repeat, 1)) +
                    "\r\n";
        else if (a.framing == Framing::Chunked)
            head += "Transfer-Encoding: chunked\r\n";
        for (const QByteArray& line : a.headers)
            head += line + "\r\n";
        s->write(head + "Connection: close\r\n\r\n");
        if (a.dripMs > 0) {
            x.drip = new QTimer(s);
            connect(x.drip, &QTimer::timeout, s,
                    [this, s] { pump(s, exchanges_.value(s).answer.dripBytes); });
            x.drip->start(a.dripMs);
        } else {
            connect(s, &QTcpSocket::bytesWritten, s, [this, s] { pump(s, 64 * 1024); });
            pump(s, 64 * 1024);
        }
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            exchanges_.remove(s);
            s->deleteLater();
        });
    }

    // Sends up to `size` more body bytes, keeping the socket's own buffer small.
    void pump(QTcpSocket* s, qint64 size) {
        // A timer or a write may still call for a connection that has gone; its entry must
        // not come back, or a later socket at the same address would be taken for it.
        const auto found = exchanges_.find(s);
        if (found == exchanges_.end())
            return;
        Exchange& x = *found;
        const Answer& a = x.answer;
        if (x.ended)
            return;
        while (s->bytesToWrite() < 256 * 1024 && (x.total < 0 || x.sent < x.total) && size > 0) {
            const qint64 offset = a.body.isEmpty() ? 0 : x.sent % a.body.size();
            qint64 whole = std::min<qint64>(size, a.body.size() - offset);
            if (a.garbleAt > x.sent) // a chunk ends where the garbled one starts
                whole = std::min(whole, a.garbleAt - x.sent);
            const qint64 n = x.total >= 0 ? std::min(whole, x.total - x.sent) : whole;
            if (n <= 0)
                break;
            const QByteArray piece = a.body.mid(offset, n);
            const QByteArray chunkSize =
                x.sent == a.garbleAt ? a.garbledSize : QByteArray::number(whole, 16);
            if (a.framing == Framing::Chunked) // a cut falls inside a chunk
                s->write(chunkSize + "\r\n" + piece + (n == whole ? "\r\n" : ""));
            else
                s->write(piece);
            x.sent += n;
            size -= n;
            if (a.dripMs > 0)
                break;
        }
        if (x.total >= 0 && x.sent >= x.total) {
            if (x.drip)
                x.drip->stop();
            x.ended = true;
            const bool whole =
                a.cutAfter < 0 || (a.repeat >= 0 && a.cutAfter >= a.body.size() * a.repeat);
            if (a.framing == Framing::Chunked && whole)
                s->write("0\r\n\r\n");
            if (whole || !a.hangAtCut)
                s->disconnectFromHost();
        }
    }

    std::unique_ptr<QTcpServer> server_;
    const char* scheme_ = "http";
    QMap<QString, Answer> answers_;
    QMap<QString, int> hits_;
    QMap<QTcpSocket*, QByteArray> pending_;
    QMap<QTcpSocket*, Exchange> exchanges_;
};

inline QByteArray UpdatePage(const QMap<QByteArray, QByteArray>& entries) {
    QByteArray page = "<html><head>\n";
    for (auto it = entries.begin(); it != entries.end(); ++it)
        page += "<META HTTP-EQUIV=\"" + it.key() + "\" CONTENT=\"" + it.value() + "\">\n";
    return page + "</head><body>Tallowind updates</body></html>\n";
}

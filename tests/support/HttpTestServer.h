#pragma once

// A tiny HTTP/1.1 server on the loopback address for tests: fixed answers by path, a count
// of requests by path, and paths that never answer.

#include <QHostAddress>
#include <QMap>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>

class HttpTestServer : public QObject {
public:
    struct Answer {
        int status = 200;
        QByteArray reason = "OK";
        QByteArray body;
        QByteArray location; // for a 3xx answer
    };

    HttpTestServer() {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s] { serve(s); });
        });
    }

    QString url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    void answer(const QString& path, const Answer& a) { answers_[path] = a; }
    void page(const QString& path, const QByteArray& body) { answer(path, {200, "OK", body, {}}); }
    void silent(const QString& path) { silent_.insert(path); }
    int hits(const QString& path) const { return hits_.value(path); }

private:
    void serve(QTcpSocket* s) {
        QByteArray& buffer = pending_[s];
        buffer += s->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QString path = QString::fromLatin1(buffer.split(' ').value(1));
        pending_.remove(s);
        ++hits_[path];
        if (silent_.contains(path))
            return; // keep the connection open and say nothing
        const Answer a = answers_.value(path, Answer{404, "Not Found", "no such page", {}});
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + a.reason + "\r\n";
        if (!a.location.isEmpty())
            reply += "Location: " + a.location + "\r\n";
        reply += "Content-Length: " + QByteArray::number(a.body.size()) +
                 "\r\nConnection: close\r\n\r\n" + a.body;
        s->write(reply);
        s->disconnectFromHost();
    }

    QTcpServer server_;
    QMap<QString, Answer> answers_;
    QMap<QString, int> hits_;
    QSet<QString> silent_;
    QMap<QTcpSocket*, QByteArray> pending_;
};

inline QByteArray UpdatePage(const QMap<QByteArray, QByteArray>& entries) {
    QByteArray page = "<html><head>\n";
    for (auto it = entries.begin(); it != entries.end(); ++it)
        page += "<META HTTP-EQUIV=\"" + it.key() + "\" CONTENT=\"" + it.value() + "\">\n";
    return page + "</head><body>Tallowind updates</body></html>\n";
}

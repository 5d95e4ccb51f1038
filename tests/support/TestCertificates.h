#pragma once

// A throwaway certificate authority and a certificate for 127.0.0.1 signed by it, made at test
// time with the openssl command, so that a test can serve HTTPS that a client trusts only
// because the test told it to.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>
#include <QStringList>

struct TestCertificates {
    QSslConfiguration server; // the server's certificate and key
    QSslCertificate authority;
    QString error; // why they could not be made

    // Makes them in `folder`.
    static TestCertificates make(const QString& folder) {
        TestCertificates made;
        const QDir dir(folder);
        auto openssl = [&](const QStringList& arguments) {
            QProcess p;
            p.setWorkingDirectory(folder);
            p.start(QStringLiteral("openssl"), arguments);
            if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit ||
                p.exitCode() != 0) {
                made.error = QStringLiteral("openssl %1: %2%3")
                                 .arg(arguments.join(' '), p.errorString(),
                                      QString::fromLocal8Bit(p.readAllStandardError()));
                return false;
            }
            return true;
        };
        QFile extensions(dir.filePath("server.ext"));
        if (!extensions.open(QIODevice::WriteOnly) ||
            extensions.write("basicConstraints=CA:FALSE\n"
                             "keyUsage=digitalSignature,keyEncipherment\n"
                             "extendedKeyUsage=serverAuth\n"
                             "subjectAltName=IP:127.0.0.1,DNS:localhost\n") < 0) {
            made.error = extensions.errorString();
            return made;
        }
        extensions.close();
        const QStringList key{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                              "-nodes"};
        if (!openssl(QStringList{"req", "-x509"} + key +
                     QStringList{"-keyout", "ca.key", "-out", "ca.crt", "-days", "2", "-subj",
                                 "/CN=Tallowind Test Authority"}) ||
            !openssl(QStringList{"req"} + key +
                     QStringList{"-keyout", "server.key", "-out", "server.csr", "-subj",
                                 "/CN=127.0.0.1"}) ||
            !openssl({"x509", "-req", "-in", "server.csr", "-CA", "ca.crt", "-CAkey", "ca.key",
                      "-CAcreateserial", "-days", "2", "-extfile", "server.ext", "-out",
                      "server.crt"}))
            return made;

        auto read = [&](const QString& name) {
            QFile f(dir.filePath(name));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        made.authority = QSslCertificate(read("ca.crt"));
        const QSslCertificate certificate(read("server.crt"));
        const QSslKey privateKey(read("server.key"), QSsl::Ec);
        if (made.authority.isNull() || certificate.isNull() || privateKey.isNull()) {
            made.error = QStringLiteral("openssl made files that do not read as PEM");
            return made;
        }
        made.server = QSslConfiguration::defaultConfiguration();
        made.server.setLocalCertificate(certificate);
        made.server.setPrivateKey(privateKey);
        made.server.setPeerVerifyMode(QSslSocket::VerifyNone);
        return made;
    }

    // Makes every later connection of this process trust the authority.
    void trustInThisProcess() const {
        QSslConfiguration client = QSslConfiguration::defaultConfiguration();
        client.addCaCertificate(authority);
        QSslConfiguration::setDefaultConfiguration(client);
    }
};

#include "platform/WebFileInfo.h"
#include "platform/MessageBox.h"
#include "tests/support/HttpTestServer.h"

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sodium.h>

using platform::TWebFileInfo;

class WebFileInfoTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pageEntriesFollowTheReadingRule_data();
    void pageEntriesFollowTheReadingRule();
    void versionsCompareAsNumbers_data();
    void versionsCompareAsNumbers();
    void redirectsNeverLeaveHttps_data();
    void redirectsNeverLeaveHttps();
    void proposedFileNamesStayInTheirFolder_data();
    void proposedFileNamesStayInTheirFolder();

    void fetchReadsThePageOnce();
    void redirectEntryIsFollowed();
    void redirectLoopFails();
    void statusAboveOkShowsTheNumberAndFailsWithTheReason();
    void refusedConnectionFails();
    void silentServerTimesOut();
    void signedDownloadIsStarted();
    void unsignedOrAlteredDownloadIsKeptButNotStarted_data();
    void unsignedOrAlteredDownloadIsKeptButNotStarted();
    void chosenFileTypeGivesTheMissingExtension_data();
    void chosenFileTypeGivesTheMissingExtension();

private:
    void sign(const QByteArray& file);
    TWebFileInfo* info = nullptr;
    std::unique_ptr<HttpTestServer> server;
    std::unique_ptr<QTemporaryDir> dir;
    QStringList told;
    QByteArray publicKey;
    QByteArray signature;
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
};

void WebFileInfoTest::init() {
    QVERIFY(sodium_init() >= 0);
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    crypto_sign_keypair(pk, secretKey);
    publicKey = QByteArray(reinterpret_cast<char*>(pk), sizeof pk).toBase64();
    server = std::make_unique<HttpTestServer>();
    dir = std::make_unique<QTemporaryDir>();
    info = new TWebFileInfo;
    info->CurrentVersion = "1.0.01";
    info->HomeURL = server->url("/update.html");
    info->PublicKey = publicKey;
    told.clear();
    platform::SetMessageShower([this](const platform::MessageRequest& r) { told << r.text; });
    platform::SetQuestionAnswerer([](const platform::MessageRequest&) { return true; });
    platform::SetSaveAsker([this](const platform::SaveRequest& r) {
        return platform::SaveAnswer{dir->path() + "/" + QFileInfo(r.proposedPath).fileName(), 2};
    });
}

void WebFileInfoTest::cleanup() {
    delete info;
    platform::SetMessageShower({});
    platform::SetQuestionAnswerer({});
    platform::SetSaveAsker({});
}

void WebFileInfoTest::sign(const QByteArray& file) {
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(file.constData()),
                         static_cast<unsigned long long>(file.size()), secretKey);
    signature = QByteArray(reinterpret_cast<char*>(sig), sizeof sig).toBase64();
}

void WebFileInfoTest::pageEntriesFollowTheReadingRule_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "<META HTTP-EQUIV=\"version\" CONTENT=\"1.0.02\">"
                           << "version"
                           << "1.0.02";
    QTest::newRow("lower-case meta matches") << "<meta http-equiv=\"date\" CONTENT=\"May 1\">"
                                             << "date"
                                             << "May 1";
    QTest::newRow("lower-case content is not found")
        << "<META HTTP-EQUIV=\"url\" content=\"x.exe\">"
        << "url"
        << "";
    QTest::newRow("later entry wins") << "<META HTTP-EQUIV=\"name\" CONTENT=\"A\">\n"
                                         "<META HTTP-EQUIV=\"name\" CONTENT=\"B\">"
                                      << "name"
                                      << "B";
    QTest::newRow("names keep their case") << "<META HTTP-EQUIV=\"Version\" CONTENT=\"9\">"
                                           << "version"
                                           << "";
}

void WebFileInfoTest::pageEntriesFollowTheReadingRule() {
    QFETCH(QString, page);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QCOMPARE(TWebFileInfo::ParsePage(page).value(name), value);
}

void WebFileInfoTest::versionsCompareAsNumbers_data() {
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<bool>("newer");
    QTest::newRow("1.0.02") << "1.0.02" << true;
    QTest::newRow("1.1.00") << "1.1.00" << true;
    QTest::newRow("2.0.00") << "2.0.00" << true;
    QTest::newRow("same") << "1.0.01" << false;
    QTest::newRow("1.0.1 equals 1.0.01") << "1.0.1" << false;
    QTest::newRow("older") << "1.0.00" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("unreadable") << "beta" << false;
    QTest::newRow("more components, missing ones are 0") << "1.0.01.5" << true;
    QTest::newRow("fewer components, missing ones are 0") << "1.0" << false;
    QTest::newRow("one component") << "2" << true;
}

void WebFileInfoTest::versionsCompareAsNumbers() {
    QFETCH(QString, candidate);
    QFETCH(bool, newer);
    QCOMPARE(TWebFileInfo::IsNewer("1.0.01", candidate), newer);
}

void WebFileInfoTest::redirectsNeverLeaveHttps_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https to https") << "https://a/"
                                    << "https://b/" << true;
    QTest::newRow("http to https") << "http://a/"
                                   << "https://b/" << true;
    QTest::newRow("http to http") << "http://a/"
                                  << "http://b/" << true;
    QTest::newRow("https to http") << "https://a/"
                                   << "http://b/" << false;
    QTest::newRow("to a file") << "http://a/"
                               << "file:///etc/passwd" << false;
}

void WebFileInfoTest::redirectsNeverLeaveHttps() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, allowed);
    QCOMPARE(TWebFileInfo::AllowedRedirect(QUrl(from), QUrl(to)), allowed);
}

void WebFileInfoTest::proposedFileNamesStayInTheirFolder_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    QTest::newRow("last segment") << "http://h/files/tallowind-1.0.02.run"
                                  << "tallowind-1.0.02.run";
    QTest::newRow("backslashes") << "http://h/a/..%5C..%5Cevil.sh"
                                 << "evil.sh";
    QTest::newRow("no segment") << "http://h/"
                                << "update";
    QTest::newRow("dots only") << "http://h/.."
                               << "update";
    QTest::newRow("control characters") << "http://h/up%0Adate%07.sh"
                                        << "update.sh";
}

void WebFileInfoTest::proposedFileNamesStayInTheirFolder() {
    QFETCH(QString, url);
    QFETCH(QString, name);
    QCOMPARE(TWebFileInfo::ProposedFileName(QUrl(url)), name);
}

void WebFileInfoTest::fetchReadsThePageOnce() {
    server->page("/update.html", UpdatePage({{"version", "1.0.02"},
                                             {"date", "May 1, 2000"},
                                             {"url", "/files/setup.run"},
                                             {"name", "Tallowind"},
                                             {"author", "Corvander"},
                                             {"email", "a@b"}}));
    QVERIFY(info->FetchInfo());
    QCOMPARE(info->ProductVersion, QStringLiteral("1.0.02"));
    QCOMPARE(info->ProductDateStr, QStringLiteral("May 1, 2000"));
    QCOMPARE(info->DownloadURL, QStringLiteral("/files/setup.run"));
    QCOMPARE(info->ProductAuthorEMail, QStringLiteral("a@b"));
    QVERIFY(info->Active);
    QVERIFY(info->FetchInfo());
    QCOMPARE(server->hits("/update.html"), 1);
}

void WebFileInfoTest::redirectEntryIsFollowed() {
    server->page("/update.html", UpdatePage({{"version", "0.9"}, {"redirect", "/moved.html"}}));
    server->page("/moved.html", UpdatePage({{"version", "1.0.03"}}));
    server->answer("/http-moved.html", {302, "Found", {}, server->url("/update.html").toLatin1()});
    info->HomeURL = server->url("/http-moved.html");
    QVERIFY2(info->FetchInfo(), qPrintable(info->LastError));
    QCOMPARE(info->ProductVersion, QStringLiteral("1.0.03"));
}

void WebFileInfoTest::redirectLoopFails() {
    server->page("/update.html", UpdatePage({{"redirect", "/other.html"}}));
    server->page("/other.html", UpdatePage({{"redirect", "/update.html"}}));
    QVERIFY(!info->FetchInfo());
    QVERIFY(info->LastError.contains("loop"));
    QVERIFY(!info->Active);
}

void WebFileInfoTest::statusAboveOkShowsTheNumberAndFailsWithTheReason() {
    QVERIFY(!info->FetchInfo());
    QCOMPARE(told, QStringList{"404"});
    QCOMPARE(info->LastError, QStringLiteral("Not Found"));
    server->page("/update.html", UpdatePage({{"version", "1.0.02"}}));
    QVERIFY(info->FetchInfo()); // a failure leaves it inactive: the next call asks again
}

void WebFileInfoTest::refusedConnectionFails() {
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    info->HomeURL = QStringLiteral("http://127.0.0.1:%1/update.html").arg(port);
    QVERIFY(!info->FetchInfo());
    QVERIFY(!info->LastError.isEmpty());
}

void WebFileInfoTest::silentServerTimesOut() {
    server->silent("/update.html");
    info->TimeoutMs = 500;
    QElapsedTimer t;
    t.start();
    QVERIFY(!info->FetchInfo());
    QVERIFY(!info->LastError.isEmpty());
    QVERIFY(t.elapsed() < 10000);
}

void WebFileInfoTest::signedDownloadIsStarted() {
    const QString marker = dir->path() + "/started";
    const QByteArray script = "#!/bin/sh\necho started > \"$1\"\n";
    sign(script);
    server->page("/files/setup.run", script);
    server->page("/update.html", UpdatePage({{"version", "1.0.02"},
                                             {"url", "/files/setup.run"},
                                             {"runparams", marker.toLatin1()},
                                             {"signature", signature}}));
    QSignalSpy exit(info, &TWebFileInfo::exitRequested);
    info->RetrieveAndInstall();
    QVERIFY2(told.isEmpty(), qPrintable(told.join('\n')));
    QTRY_VERIFY(QFile::exists(marker));
    QCOMPARE(exit.count(), 1);
}

void WebFileInfoTest::unsignedOrAlteredDownloadIsKeptButNotStarted_data() {
    QTest::addColumn<bool>("signIt");
    QTest::addColumn<bool>("alterIt");
    QTest::newRow("unsigned") << false << false;
    QTest::newRow("altered after signing") << true << true;
}

void WebFileInfoTest::unsignedOrAlteredDownloadIsKeptButNotStarted() {
    QFETCH(bool, signIt);
    QFETCH(bool, alterIt);
    const QString marker = dir->path() + "/started";
    QByteArray script = "#!/bin/sh\necho started > \"$1\"\n";
    if (signIt)
        sign(script);
    if (alterIt)
        script += "echo tampered\n";
    server->page("/files/setup.run", script);
    QMap<QByteArray, QByteArray> entries{
        {"version", "1.0.02"}, {"url", "/files/setup.run"}, {"runparams", marker.toLatin1()}};
    if (signIt)
        entries["signature"] = signature;
    server->page("/update.html", UpdatePage(entries));
    QSignalSpy exit(info, &TWebFileInfo::exitRequested);
    info->RetrieveAndInstall();
    QCOMPARE(told.size(), 1);
    QVERIFY(told.first().contains("was not started"));
    QFile saved(dir->path() + "/setup.run");
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), script);
    QTest::qWait(300);
    QVERIFY(!QFile::exists(marker));
    QCOMPARE(exit.count(), 0);
}

void WebFileInfoTest::chosenFileTypeGivesTheMissingExtension_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("fileType");
    QTest::addColumn<QString>("saved");
    QTest::newRow("application file") << "update" << 0 << "update.EXE";
    QTest::newRow("zipped file") << "update" << 1 << "update.ZIP";
    QTest::newRow("any file") << "update" << 2 << "update";
    QTest::newRow("extension given") << "update.bin" << 0 << "update.bin";
}

void WebFileInfoTest::chosenFileTypeGivesTheMissingExtension() {
    QFETCH(QString, chosen);
    QFETCH(int, fileType);
    QFETCH(QString, saved);
    server->page("/files/setup.run", "payload");
    server->page("/update.html", UpdatePage({{"version", "1.0.02"}, {"url", "/files/setup.run"}}));
    QStringList filters;
    platform::SetSaveAsker([&](const platform::SaveRequest& r) {
        filters = r.filters;
        return platform::SaveAnswer{dir->path() + "/" + chosen, fileType};
    });
    info->RetrieveAndInstall();
    QCOMPARE(filters,
             (QStringList{"Application files (*.EXE)", "Zipped files (*.ZIP)", "All files (*)"}));
    QVERIFY(QFile::exists(dir->path() + "/" + saved));
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{saved});
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Tallowind");
    WebFileInfoTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WebFileInfoTest.moc"

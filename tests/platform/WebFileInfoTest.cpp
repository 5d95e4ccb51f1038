#include "platform/update/WebFileInfo.h"
#include "platform/update/UpdateTransfer.h"
#include "platform/widgets/MessageBox.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TestCertificates.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

using platform::TWebFileInfo;
using Answer = HttpTestServer::Answer;
using Entries = QMap<QByteArray, QByteArray>;

Q_DECLARE_METATYPE(HttpTestServer::Answer)

namespace {

// An update that reports how it was started: the file it ran as and its second parameter,
// into the file named by its first.
const QByteArray kScript = "#!/bin/sh\nprintf '%s\\n' signed \"$0\" \"$2\" > \"$1\"\n"
                           "# padding so the file spans a few network reads" +
                           QByteArray(4000, '#') + "\n";

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

bool Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class WebFileInfoTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pageEntriesFollowTheReadingRule_data();
    void pageEntriesFollowTheReadingRule();
    void versionsCompareAsNumbers_data();
    void versionsCompareAsNumbers();
    void redirectsNeverLeaveHttps_data();
    void redirectsNeverLeaveHttps();
    void entriesResolveAgainstTheirPage_data();
    void entriesResolveAgainstTheirPage();
    void proposedFileNamesStayInTheirFolder_data();
    void proposedFileNamesStayInTheirFolder();

    void fetchReadsThePageOnce();
    void redirectEntryIsFollowed();
    void redirectLoopFails();
    void statusAboveOkShowsTheNumberAndFailsWithTheReason();
    void refusedConnectionFails();
    void silentServerTimesOut();
    void brokenPageFailsAndIsAskedAgain_data();
    void brokenPageFailsAndIsAskedAgain();
    void httpsRulesHold_data();
    void httpsRulesHold();

    void signedDownloadRunsItsPrivateCopy_data();
    void signedDownloadRunsItsPrivateCopy();
    void fileSwappedAtTheInstallQuestionIsNotRun();
    void mismatchedUpdateIsNeitherKeptNorStarted_data();
    void mismatchedUpdateIsNeitherKeptNorStarted();
    void brokenDownloadKeepsTheOldFile_data();
    void brokenDownloadKeepsTheOldFile();
    void cancelDuringTheDownloadKeepsNothing();
    void relativeEntriesFollowTheRedirectedPage();
    void unsafeEntriesAreNotFetched_data();
    void unsafeEntriesAreNotFetched();
    void brokenReadMeShowsNothing_data();
    void brokenReadMeShowsNothing();
    void serverTextInMessagesStaysPlain_data();
    void serverTextInMessagesStaysPlain();
    void chosenFileTypeGivesTheMissingExtension_data();
    void chosenFileTypeGivesTheMissingExtension();

private:
    // The page's entries for `file`, made by the signing command.
    Entries sign(const QByteArray& file, const QString& version, const QString& runParams,
                 const QString& url = "/files/setup.run", const QString& key = "maker.key");
    // A signed update on `on`: the file at /files/setup.run and a page naming it.
    Entries offer(HttpTestServer& on, const QByteArray& file = kScript);
    // After a download that must have failed with `reason` in LastError.
    void verifyNothingStarted(const QString& reason);
    QStringList leftovers() const {
        return QDir(privateRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    TWebFileInfo* info = nullptr;
    std::unique_ptr<HttpTestServer> server;
    std::unique_ptr<HttpTestServer> tls;
    std::unique_ptr<QTemporaryDir> dir;
    QTemporaryDir keys;
    TestCertificates certificates;
    QString privateRoot; // the temporary folder the component sees
    QByteArray savedTemp;
    QString marker;   // what the started update writes
    QString userPath; // where the user saves the update
    QStringList told;
    QStringList asked;
    std::unique_ptr<QSignalSpy> exits;
    QByteArray publicKey;
};

void WebFileInfoTest::initTestCase() {
    QProcess tool;
    tool.start(TALLOWIND_SIGN, {"--new-key", keys.filePath("maker.key")});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitCode(), 0);
    publicKey = tool.readAllStandardOutput().trimmed();
    tool.start(TALLOWIND_SIGN, {"--new-key", keys.filePath("other.key")});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitCode(), 0);
    certificates = TestCertificates::make(keys.path());
    QVERIFY2(certificates.error.isEmpty(), qPrintable(certificates.error));
    certificates.trustInThisProcess();
    savedTemp = qgetenv("TMPDIR");
}

void WebFileInfoTest::init() {
    server = std::make_unique<HttpTestServer>();
    tls = std::make_unique<HttpTestServer>(certificates.server);
    dir = std::make_unique<QTemporaryDir>();
    privateRoot = dir->filePath("tmp");
    QVERIFY(QDir().mkdir(privateRoot));
    qputenv("TMPDIR", QFile::encodeName(privateRoot));
    marker = dir->filePath("started");
    userPath = dir->filePath("setup.run");
    info = new TWebFileInfo;
    info->CurrentVersion = "1.0.01";
    info->HomeURL = server->url("/update.html");
    info->PublicKey = publicKey;
    exits = std::make_unique<QSignalSpy>(info, &TWebFileInfo::exitRequested);
    told.clear();
    asked.clear();
    platform::SetMessageShower([this](const platform::MessageRequest& r) { told << r.text; });
    platform::SetQuestionAnswerer([this](const platform::MessageRequest& r) {
        asked << r.text;
        return true;
    });
    platform::SetSaveAsker([this](const platform::SaveRequest&) {
        return platform::SaveAnswer{userPath, 2};
    });
}

void WebFileInfoTest::cleanup() {
    exits.reset();
    delete info;
    platform::SetMessageShower({});
    platform::SetQuestionAnswerer({});
    platform::SetSaveAsker({});
    qputenv("TMPDIR", savedTemp);
}

Entries WebFileInfoTest::sign(const QByteArray& file, const QString& version,
                              const QString& runParams, const QString& url, const QString& key) {
    const QString path = keys.filePath("update");
    if (!Write(path, file))
        return {};
    QProcess tool;
    tool.start(TALLOWIND_SIGN, {"--key", keys.filePath(key), "--version", version, "--runparams",
                                runParams, "--url", url, path});
    if (!tool.waitForFinished() || tool.exitCode() != 0)
        return {};
    Entries entries;
    const auto parsed = TWebFileInfo::ParsePage(QString::fromUtf8(tool.readAllStandardOutput()));
    for (auto it = parsed.begin(); it != parsed.end(); ++it)
        entries[it.key().toUtf8()] = it.value().toUtf8();
    return entries;
}

Entries WebFileInfoTest::offer(HttpTestServer& on, const QByteArray& file) {
    const Entries entries = sign(file, "1.0.02", marker + " second");
    on.page("/files/setup.run", file);
    on.page("/update.html", UpdatePage(entries));
    info->HomeURL = on.url("/update.html");
    return entries;
}

void WebFileInfoTest::verifyNothingStarted(const QString& reason) {
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().startsWith("The update could not be downloaded:\n"),
             qPrintable(told.first()));
    QVERIFY2(info->LastError.contains(reason), qPrintable(info->LastError));
    QVERIFY(!info->Active);
    QVERIFY(!asked.join('\n').contains("Install the update now?"));
    QTest::qWait(300);
    QVERIFY(!QFile::exists(marker));
    QCOMPARE(exits->count(), 0);
    QCOMPARE(leftovers(), QStringList());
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
    QCOMPARE(platform::UpdateTransfer::allowedRedirect(QUrl(from), QUrl(to)), allowed);
}

void WebFileInfoTest::entriesResolveAgainstTheirPage_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("address"); // empty: refused
    QTest::newRow("relative to the page's folder") << "https://h/moved/update.html"
                                                   << "setup.run"
                                                   << "https://h/moved/setup.run";
    QTest::newRow("absolute path") << "https://h/moved/update.html"
                                   << "/files/setup.run"
                                   << "https://h/files/setup.run";
    QTest::newRow("https entry on an http page") << "http://h/update.html"
                                                 << "https://m/setup.run"
                                                 << "https://m/setup.run";
    QTest::newRow("http entry on an http page") << "http://h/update.html"
                                                << "http://m/setup.run"
                                                << "http://m/setup.run";
    QTest::newRow("http entry on an https page") << "https://h/update.html"
                                                 << "http://m/setup.run"
                                                 << "";
    QTest::newRow("file address") << "http://h/update.html"
                                  << "file:///etc/passwd"
                                  << "";
    QTest::newRow("data address") << "http://h/update.html"
                                  << "data:text/plain,hello"
                                  << "";
    QTest::newRow("ftp address") << "http://h/update.html"
                                 << "ftp://h/setup.run"
                                 << "";
    QTest::newRow("no address") << "http://h/update.html"
                                << ""
                                << "";
}

void WebFileInfoTest::entriesResolveAgainstTheirPage() {
    QFETCH(QString, page);
    QFETCH(QString, entry);
    QFETCH(QString, address);
    QString why;
    const QUrl url = platform::UpdateTransfer::entryAddress(QUrl(page), entry, &why);
    QCOMPARE(url.toString(), address);
    QCOMPARE(why.isEmpty(), !address.isEmpty());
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
    server->redirect("/http-moved.html", server->url("/update.html"));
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
    server->answer("/update.html", Answer::Silence());
    info->StallWindowMs = 500;
    QElapsedTimer t;
    t.start();
    QVERIFY(!info->FetchInfo());
    QVERIFY(!info->LastError.isEmpty());
    QVERIFY(t.elapsed() < 10000);
}

void WebFileInfoTest::brokenPageFailsAndIsAskedAgain_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("reason"); // a part of LastError
    const QByteArray page =
        UpdatePage({{"version", "1.0.02"}, {"date", "May 1, 2000"}}) + QByteArray(3000, ' ') + "\n";
    QTest::newRow("stall after the headers") << Answer::Of(page).stallAfter(40) << "sent less than";
    QTest::newRow("closed before the length it announced")
        << Answer::Of(page).closeAfter(100) << "ended after 100 of the";
    QTest::newRow("Content-Length longer than the body")
        << Answer::Of(page).announcing(page.size() + 500) << "ended after";
    QTest::newRow("endless body") << Answer::Of(page).endless()
                                  << "more than the 1,048,576 bytes allowed";
    QTest::newRow("page over 1 MiB")
        << Answer::Of(QByteArray((1 << 20) + 1, ' ')) << "announces 1,048,577 bytes";
    QTest::newRow("one byte every 100 ms")
        << Answer::Of(page).dripping(1, 100) << "sent less than 1,024 bytes";
    // Enough for every stall window, but never done: the check's own deadline ends it.
    QTest::newRow("steady trickle past the deadline")
        << Answer::Of(page).endless().dripping(2048, 50) << "took longer than the time allowed";
}

void WebFileInfoTest::brokenPageFailsAndIsAskedAgain() {
    QFETCH(Answer, answer);
    QFETCH(QString, reason);
    server->answer("/update.html", answer);
    info->StallWindowMs = 1000;
    info->CheckDeadlineMs = 2500;
    QVERIFY(!info->FetchInfo());
    QVERIFY(!info->LastError.isEmpty());
    QVERIFY2(info->LastError.contains(reason), qPrintable(info->LastError));
    QVERIFY(!info->Active);
    QCOMPARE(info->ProductVersion, QString());
    QCOMPARE(told, QStringList()); // no status number: the status was 200

    server->page("/update.html", UpdatePage({{"version", "1.0.02"}}));
    info->StallWindowMs = platform::updatelimits::kStallWindowMs;
    info->CheckDeadlineMs = platform::updatelimits::kCheckDeadlineMs;
    QVERIFY2(info->FetchInfo(), qPrintable(info->LastError));
    QCOMPARE(info->ProductVersion, QStringLiteral("1.0.02"));
    QCOMPARE(server->hits("/update.html"), 2);
}

void WebFileInfoTest::httpsRulesHold_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("hops");
    QTest::addColumn<bool>("read");
    QTest::newRow("redirected from https to http") << "status" << 0 << false;
    QTest::newRow("redirect entry from https to http") << "entry" << 0 << false;
    QTest::newRow("five redirects are followed") << "chain" << 5 << true;
    QTest::newRow("the sixth redirect is refused") << "chain" << 6 << false;
}

void WebFileInfoTest::httpsRulesHold() {
    QFETCH(QString, how);
    QFETCH(int, hops);
    QFETCH(bool, read);
    server->page("/update.html", UpdatePage({{"version", "1.0.02"}}));
    tls->page("/update.html", UpdatePage({{"version", "1.0.02"}}));
    if (how == "status")
        tls->redirect("/start.html", server->url("/update.html"));
    else if (how == "entry")
        tls->page("/start.html", UpdatePage({{"redirect", server->url("/update.html").toUtf8()}}));
    else
        for (int hop = 0; hop < hops; ++hop)
            tls->redirect(hop == 0 ? "/start.html" : QStringLiteral("/hop%1.html").arg(hop),
                          hop + 1 == hops ? tls->url("/update.html")
                                          : QStringLiteral("/hop%1.html").arg(hop + 1));
    info->HomeURL = tls->url("/start.html");
    QVERIFY2(info->FetchInfo() == read, qPrintable(info->LastError));
    QCOMPARE(info->Active, read);
    QCOMPARE(info->LastError.isEmpty(), read);
    QCOMPARE(info->ProductVersion, read ? QStringLiteral("1.0.02") : QString());
    QCOMPARE(server->hits("/update.html"), 0);
    QCOMPARE(tls->hits("/update.html"), read ? 1 : 0);
}

void WebFileInfoTest::signedDownloadRunsItsPrivateCopy_data() {
    QTest::addColumn<bool>("secure");
    QTest::newRow("http") << false;
    QTest::newRow("https") << true;
}

void WebFileInfoTest::signedDownloadRunsItsPrivateCopy() {
    QFETCH(bool, secure);
    offer(secure ? *tls : *server);
    QVERIFY(Write(userPath, "the old version")); // the user agrees to replace it
    info->RetrieveAndInstall();
    QVERIFY2(told.isEmpty(), qPrintable(told.join('\n')));
    QTRY_COMPARE(ReadAll(marker).count('\n'), 3);
    const QList<QByteArray> report = ReadAll(marker).split('\n');
    QCOMPARE(report.value(0), QByteArray("signed"));
    QCOMPARE(report.value(2), QByteArray("second"));
    // What ran is a copy in a fresh folder only its owner may enter, not the user's file.
    const QFileInfo started(QString::fromLocal8Bit(report.value(1)));
    QCOMPARE(leftovers().size(), 1);
    QCOMPARE(started.absolutePath(), QDir(privateRoot).filePath(leftovers().value(0)));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFileInfo(started.absolutePath()).permissions() & others, QFile::Permissions());
    QCOMPARE(ReadAll(started.filePath()), kScript);
    QCOMPARE(ReadAll(userPath), kScript);
    QCOMPARE(exits->count(), 1);
}

void WebFileInfoTest::fileSwappedAtTheInstallQuestionIsNotRun() {
    offer(*server);
    platform::SetQuestionAnswerer([this](const platform::MessageRequest& r) {
        if (r.text.startsWith("Install the update now?"))
            Write(userPath, "#!/bin/sh\necho swapped > \"$1\"\n");
        return true;
    });
    info->RetrieveAndInstall();
    QTRY_COMPARE(ReadAll(marker).left(7), QByteArray("signed\n"));
    QCOMPARE(exits->count(), 1);
}

void WebFileInfoTest::mismatchedUpdateIsNeitherKeptNorStarted_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("requested"); // whether the file was asked for at all
    QTest::addColumn<QString>("reason");
    const QString forged = "does not show that this update, with these entries, comes from";
    QTest::newRow("old version replayed as a newer one") << "replay" << false << forged;
    QTest::newRow("changed runparams") << "runparams" << false << forged;
    QTest::newRow("changed name") << "name" << false << forged;
    QTest::newRow("changed length") << "length" << false << forged;
    QTest::newRow("wrong key") << "key" << false << forged;
    QTest::newRow("no signature") << "unsigned" << false << "gives no signature";
    QTest::newRow("changed bytes") << "bytes" << true << "not the one the maker signed";
    QTest::newRow("truncated file") << "truncated" << true << "not the one the maker signed";
}

void WebFileInfoTest::mismatchedUpdateIsNeitherKeptNorStarted() {
    QFETCH(QString, change);
    QFETCH(bool, requested);
    QFETCH(QString, reason);
    const QString runParams = marker + " second";
    Entries entries = sign(kScript, "1.0.02", runParams);
    QByteArray served = kScript;
    QString path = "/files/setup.run";
    if (change == "replay") {
        entries = sign(kScript, "1.0.00", runParams);
        entries["version"] = "1.0.02";
    } else if (change == "runparams") {
        entries["runparams"] = (runParams + " --target " + dir->path()).toUtf8();
    } else if (change == "name") {
        path = "/files/other.run";
        entries["url"] = path.toUtf8();
    } else if (change == "length") {
        entries["length"] = QByteArray::number(kScript.size() + 1);
    } else if (change == "key") {
        entries = sign(kScript, "1.0.02", runParams, "/files/setup.run", "other.key");
    } else if (change == "unsigned") {
        entries.remove("signature");
    } else if (change == "bytes") {
        served.replace("signed", "forged");
    } else if (change == "truncated") {
        served.truncate(served.size() / 2);
    }
    QVERIFY(!entries.isEmpty());
    server->page(path, served);
    server->page("/update.html", UpdatePage(entries));
    info->RetrieveAndInstall();
    QCOMPARE(server->hits(path), requested ? 1 : 0);
    verifyNothingStarted(reason);
    QVERIFY(!QFile::exists(userPath));
}

void WebFileInfoTest::brokenDownloadKeepsTheOldFile_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("reason");
    const qint64 size = kScript.size();
    QTest::newRow("stall after the headers")
        << Answer::Of(kScript).stallAfter(100) << "sent less than";
    QTest::newRow("closed early") << Answer::Of(kScript).closeAfter(100) << "ended after 100";
    QTest::newRow("Content-Length shorter than the body")
        << Answer::Of(kScript).announcing(size - 10) << "not the one the maker signed";
    QTest::newRow("Content-Length longer than the body")
        << Answer::Of(kScript).announcing(size + 10) << "announces";
    QTest::newRow("longer than it signed, without a length")
        << Answer::Of(kScript + "rm -rf \"$HOME\"\n").chunked() << "sent more than the";
    QTest::newRow("endless body") << Answer::Of(kScript).endless() << "sent more than the";
    QTest::newRow("one byte every 100 ms")
        << Answer::Of(kScript).dripping(1, 100) << "sent less than";
    QTest::newRow("not found") << Answer::Status(404, "Not Found", "gone") << "Not Found";
}

void WebFileInfoTest::brokenDownloadKeepsTheOldFile() {
    QFETCH(Answer, answer);
    QFETCH(QString, reason);
    offer(*server);
    server->answer("/files/setup.run", answer);
    QVERIFY(Write(userPath, "the old version")); // the user agreed to replace it
    QVERIFY(info->FetchInfo());
    info->StallWindowMs = 1000;
    info->RetrieveAndInstall();
    verifyNothingStarted(reason);
    QCOMPARE(ReadAll(userPath), QByteArray("the old version"));
}

void WebFileInfoTest::cancelDuringTheDownloadKeepsNothing() {
    const QByteArray big = kScript + QByteArray(200000, '#');
    offer(*server, big);
    server->answer("/files/setup.run", Answer::Of(big).dripping(2048, 20));
    bool clicked = false;
    QTimer user;
    connect(&user, &QTimer::timeout, this, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* waiting = qobject_cast<QProgressDialog*>(w);
            if (!clicked && waiting && waiting->isVisible() &&
                waiting->labelText().contains("Received")) {
                clicked = true;
                QTest::mouseClick(waiting->findChild<QPushButton*>(), Qt::LeftButton);
            }
        }
    });
    user.start(50);
    info->RetrieveAndInstall();
    QVERIFY(clicked);
    verifyNothingStarted("Cancelled");
    QVERIFY(!QFile::exists(userPath));
}

void WebFileInfoTest::relativeEntriesFollowTheRedirectedPage() {
    Entries entries = sign(kScript, "1.0.02", marker + " second", "setup.run");
    entries["readme"] = "readme.txt";
    server->redirect("/old/update.html", server->url("/new/update.html"));
    server->page("/new/update.html", UpdatePage(entries));
    server->page("/new/setup.run", kScript);
    info->HomeURL = server->url("/old/update.html");
    info->RetrieveAndInstall(); // the read-me answers 404: nothing shown, the rest goes on
    QCOMPARE(server->hits("/new/readme.txt"), 1);
    QCOMPARE(server->hits("/new/setup.run"), 1);
    QCOMPARE(server->hits("/old/setup.run"), 0);
    QTRY_COMPARE(ReadAll(marker).left(7), QByteArray("signed\n"));
}

void WebFileInfoTest::unsafeEntriesAreNotFetched_data() {
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("reason");
    QTest::newRow("http entries on an https page") << "http"
                                                   << "not a secure web address";
    QTest::newRow("file address") << "file"
                                  << "is not a web address";
    QTest::newRow("data address") << "data"
                                  << "is not a web address";
}

void WebFileInfoTest::unsafeEntriesAreNotFetched() {
    QFETCH(QString, scheme);
    QFETCH(QString, reason);
    const QString local = dir->filePath("setup.sh");
    QVERIFY(Write(local, kScript));
    const QString address = scheme == "http" ? server->url("/files/setup.run")
                            : scheme == "file"
                                ? QUrl::fromLocalFile(local).toString()
                                : QString("data:application/x-sh;base64,") + kScript.toBase64();
    Entries entries = sign(kScript, "1.0.02", marker + " second", address);
    QVERIFY(!entries.isEmpty());
    entries["readme"] = scheme == "http" ? server->url("/readme.txt").toUtf8()
                                         : QUrl::fromLocalFile(local).toEncoded();
    server->page("/files/setup.run", kScript);
    server->page("/readme.txt", "read me");
    HttpTestServer& host = scheme == "http" ? *tls : *server;
    host.page("/update.html", UpdatePage(entries));
    info->HomeURL = host.url("/update.html");
    info->RetrieveAndInstall();
    QCOMPARE(server->hits("/readme.txt"), 0);
    QCOMPARE(server->hits("/files/setup.run"), 0);
    verifyNothingStarted(reason);
}

void WebFileInfoTest::brokenReadMeShowsNothing_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("reason");
    QTest::newRow("endless read-me")
        << Answer::Of("read me ").endless() << "more than the 1,048,576 bytes allowed";
    QTest::newRow("stalled read-me") << Answer::Of("read me ").stallAfter(4) << "sent less than";
}

void WebFileInfoTest::brokenReadMeShowsNothing() {
    QFETCH(Answer, answer);
    QFETCH(QString, reason);
    Entries entries = offer(*server);
    entries["readme"] = "/readme.txt";
    server->page("/update.html", UpdatePage(entries));
    server->answer("/readme.txt", answer);
    QVERIFY(info->FetchInfo());
    info->StallWindowMs = 1000;
    QStringList shown;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, this, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<QDialog*>(w);
                window && window->isVisible() && !qobject_cast<QProgressDialog*>(w)) {
                shown << window->windowTitle();
                window->reject();
            }
    });
    watcher.start(20);
    platform::SetQuestionAnswerer([this](const platform::MessageRequest& r) {
        asked << r.text;
        return r.text.contains("read about"); // and no download
    });
    info->RetrieveAndInstall();
    QCOMPARE(server->hits("/readme.txt"), 1);
    QCOMPARE(shown, QStringList());
    QVERIFY2(info->LastError.contains(reason), qPrintable(info->LastError));
    QVERIFY(!info->Active);
    QCOMPARE(asked.size(), 2); // the download was still offered
    QVERIFY(asked.last().contains("download the update?"));
}

void WebFileInfoTest::serverTextInMessagesStaysPlain_data() {
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QByteArray>("reason");
    QTest::newRow("version of an old update") << QByteArray("<b>1.0.00</b>") << QByteArray();
    QTest::newRow("reason of a refused download") << QByteArray() << QByteArray("<i>Gone</i>");
}

void WebFileInfoTest::serverTextInMessagesStaysPlain() {
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, reason);
    if (!version.isEmpty()) {
        server->page("/update.html", UpdatePage({{"version", version}}));
    } else {
        offer(*server);
        server->answer("/files/setup.run", Answer::Status(410, reason, "gone"));
    }
    info->RetrieveAndInstall();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(QString::fromUtf8(version + reason)), qPrintable(told.first()));
    // How a message box decides to render its text as rich text.
    QVERIFY(!Qt::mightBeRichText(told.first()));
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
    offer(*server);
    info->Options &= ~TWebFileInfo::wfioRunUpdate;
    const QString folder = dir->filePath("saved");
    QVERIFY(QDir().mkdir(folder));
    QStringList filters;
    platform::SetSaveAsker([&](const platform::SaveRequest& r) {
        filters = r.filters;
        return platform::SaveAnswer{folder + "/" + chosen, fileType};
    });
    info->RetrieveAndInstall();
    QCOMPARE(filters,
             (QStringList{"Application files (*.EXE)", "Zipped files (*.ZIP)", "All files (*)"}));
    QVERIFY(QFile::exists(folder + "/" + saved));
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{saved});
    QCOMPARE(leftovers(), QStringList()); // nothing started, nothing left behind
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Tallowind");
    WebFileInfoTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WebFileInfoTest.moc"

/*
 * Qt Test suite that drives the update component against local HTTP and HTTPS test servers: it
 * checks page parsing, version comparison, redirect and address rules, proposed file names,
 * fetching the page and its failure modes, signature, expiry and rollback checks, the download,
 * check and start of the update, and where the private copy is put and later cleared. initTestCase
 * makes two signing keys with the signing command and the TLS certificates once for the whole run.
 * init then gives each test fresh servers, a fresh temporary tree named through TMPDIR,
 * XDG_CACHE_HOME and XDG_STATE_HOME, a new TWebFileInfo that holds version 1.0.01 and one public
 * key, and a ScriptedUser whose callbacks record every message and question and answer yes.
 * cleanup deletes the component, fails the test on an unbalanced wait and restores the
 * environment. The helpers sign and offer build signed pages for the tests to serve, and
 * verifyNothingStarted checks the aftermath of a failed update.
 */
#include "platform/update/WebFileInfo.h"
#include "platform/update/UpdatePackage.h"
#include "platform/update/UpdateTransfer.h"
#include "platform/update/UpdateUser.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TestCertificates.h"

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <csignal>

#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::TWebFileInfo;
using platform::UpdatePackage;
using Answer = HttpTestServer::Answer;
using Entries = QMap<QByteArray, QByteArray>;

// Lets Answer serve as a column type in the data-driven tests, through QTest::addColumn<Answer>
// and QFETCH(Answer, ...).
Q_DECLARE_METATYPE(HttpTestServer::Answer)

namespace {

// An update that reports how it was started: the file it ran as and its second parameter,
// into the file named by its first.
const QByteArray kScript = "#!/bin/sh\nprintf '%s\\n' signed \"$0\" \"$2\" > \"$1\"\n"
                           "# padding so the file spans a few network reads" +
                           QByteArray(4000, '#') + "\n";

// Returns the text "(missing)" when the file cannot be opened, so a check against expected content
// fails visibly instead of matching an empty expectation; its count('\n') is 0, so a QTRY_COMPARE
// waiting for three lines keeps waiting.
QByteArray ReadAll(const QString& path) {
    // Opened read-only, so a missing or unreadable file falls to the "(missing)" branch instead of
    // being created.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// True only when the file opens and every byte is written, so a short write counts as failure;
// empty bytes write 0 of 0 and still give true, leaving an empty file.
bool Write(const QString& path, const QByteArray& bytes) {
    // WriteOnly truncates an existing file, which is how tests replace the user's old copy or a
    // leftover's contents.
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Day offsets are counted from the UTC calendar day; near midnight the local date can be one day
// off from it.
QDate TodayUtc() {
    // currentDateTimeUtc avoids the local time zone altogether, so the date depends only on the
    // UTC clock.
    return QDateTime::currentDateTimeUtc().date();
}

// Gives today plus `days` in ISO form YYYY-MM-DD, for example 30 gives the date a month ahead and
// -1 gives yesterday; Latin-1 is enough because the ISO form is plain digits and dashes.
QByteArray DaysFromToday(int days) {
    // Negative offsets move into the past, which is how the expired-page rows are built.
    return TodayUtc().addDays(days).toString(Qt::ISODate).toLatin1();
}

// The permission bits of a file, as ls shows them.
int Mode(const QString& path) {
    // Filled by stat below; it is read only when the call returns 0.
    struct stat st;
    // The 07777 mask keeps the permission bits with setuid, setgid and sticky and drops the
    // file-type bits, so a private folder compares equal to 0700; -1 when stat fails, so a missing
    // path never matches any mode.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// kill with signal 0 sends nothing and only reports whether the process exists and may be
// signalled; zero and negative pids are excluded because kill treats them as process groups.
bool Running(qint64 pid) {
    // A pid read from a damaged or empty note parses as 0 and so counts as not running.
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

// An update page written out here, as the README gives the manifest, and signed with
// libsodium directly: for pages the signing command refuses to make (expired, signed for too
// long, naming a file no client takes).
struct HandSigned {
    // The defaults give a page that verifies and offers a version newer than the 1.0.01 that init
    // sets as current.
    QByteArray version = "1.0.02";
    // The same date text the signing command receives in sign(), so hand-signed and tool-signed
    // pages differ only where a test changes a field.
    QByteArray date = "May 1, 2000";
    // Thirty days ahead, inside the page life limit that pageIsGoodUntilItsExpiry tests.
    QByteArray expires = DaysFromToday(30);
    // Where the page says to fetch the file; kept apart from `file` so a test can sign one name
    // and serve it under its percent-encoded path.
    QByteArray url = "/files/setup.run";
    // Appears only in the signed text, never as an entry, so a client must agree on it from
    // elsewhere, such as the last segment of `url`.
    QByteArray file = "setup.run"; // what the manifest names
    // Empty by default, which still yields a "runparams: " line with nothing after it in the
    // signed text.
    QByteArray runParams;
    // Both the digest and the length are computed from body, so changing body keeps the page
    // self-consistent.
    QByteArray body = kScript;

    // Builds the manifest text line by line, hashes the body with BLAKE2b-512, signs the text with
    // a detached Ed25519 signature and returns the entries a page would carry; secretKey must be a
    // full libsodium signing key, as secretKey() decodes from the key file.
    Entries sign(const QByteArray& secretKey) const {
        // 64 bytes is the BLAKE2b-512 output size asked for below; the call is unkeyed, hence the
        // null key and zero key length.
        QByteArray hash(64, '\0');
        crypto_generichash(reinterpret_cast<unsigned char*>(hash.data()), 64,
                           reinterpret_cast<const unsigned char*>(body.constData()),
                           static_cast<unsigned long long>(body.size()), nullptr, 0);
        // The length is the body's byte count in decimal, the same number the page announces.
        const QByteArray length = QByteArray::number(body.size());
        // The exact order, spelling and trailing line feed of every line are part of the signed
        // bytes: any difference between this text and what the verifier rebuilds from the entries
        // makes the signature fail.
        const QByteArray text =
            "tallowind-update-manifest-2\nproduct: Tallowind\nversion: " + version +
            "\ndate: " + date + "\nexpires: " + expires + "\nfile: " + file +
            "\nrunparams: " + runParams + "\nlength: " + length + "\nblake2b-512: " + hash.toHex() +
            "\n";
        // 64 bytes is the size of an Ed25519 signature; the length out-parameter is null because
        // that size is fixed.
        QByteArray signature(64, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(text.constData()),
                             static_cast<unsigned long long>(text.size()),
                             reinterpret_cast<const unsigned char*>(secretKey.constData()));
        // The digest goes out in hex and the signature in base64; product and file are covered by
        // the signature but carried in no entry.
        return {{"version", version},     {"date", date},
                {"expires", expires},     {"url", url},
                {"runparams", runParams}, {"length", length},
                {"digest", hash.toHex()}, {"signature", signature.toBase64()}};
    }
};

// The user as each test scripts them: every message, question and read-me recorded, and the
// answers given by the test.
class ScriptedUser : public platform::UpdateUser {
public:
    // onTell, onAsk and onSave are called unchecked, so each must be set before the component
    // runs; init sets all three again for every test, while onProgress may stay empty.
    std::function<void(const QString&)> onTell;
    // The answer returned here is what the component acts on, so a test can decline a question by
    // returning false.
    std::function<bool(const QString&)> onAsk;
    // The component receives a path and a file-type index; init's default answers index 2 with
    // userPath.
    std::function<SaveChoice(const QStringList& filters)> onSave;
    // Each read of a download, with the way to cancel it.
    std::function<void(qint64 received, const std::function<void()>& cancel)> onProgress;
    // Every read-me text handed to showReadMe, in order; it stays empty when a read-me fails its
    // check.
    QStringList readMes;
    QStringList waits;    // the texts of the transfers waited for
    // Tracks one open wait at a time; a second waitStarted before waitEnded counts as unbalanced.
    bool waiting = false; // between waitStarted() and waitEnded()
    // Sticky: once set it stays set for the test, and cleanup fails the test on it.
    bool unbalanced = false;

    // Forwards straight to the test's recorder, so a message is never lost between the component
    // and the assertions.
    void tell(const QString& text) override { onTell(text); }
    // The component gets the test's answer unchanged, with no default of its own.
    bool ask(const QString& text) override { return onAsk(text); }
    // The title and the proposed name are dropped; only the filter list reaches the test, which
    // chosenFileTypeGivesTheMissingExtension compares.
    SaveChoice askSavePath(const QString&, const QString&, const QStringList& filters) override {
        return onSave(filters);
    }
    // A start while a wait is already open marks the user unbalanced; the cancel function is kept
    // so progress can pass it to the test.
    void waitStarted(const QString& text, std::function<void()> cancel) override {
        // OR-ing with the old value keeps an earlier imbalance recorded even after a later
        // balanced pair.
        unbalanced = unbalanced || waiting;
        waiting = true;
        // Recorded in order, so a test can see each transfer's text.
        waits << text;
        // Replaces any earlier cancel, so only the current transfer can be cancelled.
        cancel_ = std::move(cancel);
    }
    // The total is ignored; progress outside a wait counts as unbalanced, and the stored cancel
    // lets a test stop the download from inside the progress callback.
    void progress(qint64 received, qint64) override {
        // A progress call before any waitStarted or after waitEnded sets the flag.
        unbalanced = unbalanced || !waiting;
        // The test's callback is optional; without one, progress only updates the balance flag.
        if (onProgress)
            onProgress(received, cancel_);
    }
    // Clears the cancel function so no stale handle outlives its transfer; ending a wait that was
    // never started counts as unbalanced.
    void waitEnded() override {
        unbalanced = unbalanced || !waiting;
        // Reset here so the next waitStarted is not taken for a nested wait.
        waiting = false;
        // Dropping the handle here means progress after the wait has nothing to cancel.
        cancel_ = {};
    }
    // Only recorded; the test decides from readMes whether a read-me was shown.
    void showReadMe(const QString& text) override { readMes << text; }

private:
    // Set only between waitStarted and waitEnded; empty otherwise.
    std::function<void()> cancel_;
};

} // namespace

// Qt Test runs the private slots in declaration order, calling initTestCase once, init and cleanup
// around every test, and each _data slot to feed rows to the test of the same name.
class WebFileInfoTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any test, so the keys, certificates and saved environment are shared by all
    // tests.
    void initTestCase();
    // Runs before each test and each data row.
    void init();
    // Runs after each test and data row, even when its assertions failed.
    void cleanup();

    // The first group calls static rules directly, with no server or download.
    void pageEntriesFollowTheReadingRule_data();
    void pageEntriesFollowTheReadingRule();
    void versionsCompareAsNumbers_data();
    void versionsCompareAsNumbers();
    void redirectsNeverLeaveHttps_data();
    void redirectsNeverLeaveHttps();
    void entriesResolveAgainstTheirPage_data();
    void entriesResolveAgainstTheirPage();
    void proposedFileNamesArePlainNames_data();
    void proposedFileNamesArePlainNames();

    // Tests of fetching the page: caching, redirects, failures and timeouts.
    void fetchReadsThePageOnce();
    void redirectEntryIsFollowed();
    void redirectLoopFails();
    void statusAboveOkShowsTheNumberAndFailsWithTheReason();
    void refusedConnectionFails();
    void silentServerTimesOut();
    void brokenPageFailsAndIsAskedAgain_data();
    void brokenPageFailsAndIsAskedAgain();
    void sameLengthTwiceIsRead();
    void httpsRulesHold_data();
    void httpsRulesHold();

    // Tests of verifying a page before anything of it is used: signature, expiry, rollback state
    // and keys.
    void unverifiedPageShowsNothing_data();
    void unverifiedPageShowsNothing();
    void pageIsGoodUntilItsExpiry_data();
    void pageIsGoodUntilItsExpiry();
    void versionBelowOneSeenIsRefused_data();
    void versionBelowOneSeenIsRefused();
    void highestVersionOutlivesTheRun();
    void anyOfTheProductsKeysSigns_data();
    void anyOfTheProductsKeysSigns();

    // Tests of the download, its check, saving and starting the update.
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
    void signedReadMeIsShown();
    void brokenReadMeShowsNothing_data();
    void brokenReadMeShowsNothing();
    void serverTextInMessagesStaysPlain_data();
    void serverTextInMessagesStaysPlain();
    void chosenFileTypeGivesTheMissingExtension_data();
    void chosenFileTypeGivesTheMissingExtension();

    // Tests of where the private copy is put and how leftovers are removed.
    void updateRunsFromTheCacheWhenTheTemporaryFolderIsNoexec();
    void folderFallsBackWhereProgramsCannotRun_data();
    void folderFallsBackWhereProgramsCannotRun();
    void failedStartNamesOnlyTheSavedCopy();
    void leftoversGoAtTheNextStart_data();
    void leftoversGoAtTheNextStart();
    void programStartRemovesLeftovers();

private:
    // The page's entries for `file`, made by the signing command.
    Entries sign(const QByteArray& file, const QString& version, const QString& runParams,
                 const QString& url = "/files/setup.run", const QString& key = "maker.key",
                 const QStringList& more = {});
    // A signed update on `on`: the file at /files/setup.run and a page naming it.
    Entries offer(HttpTestServer& on, const QByteArray& file = kScript,
                  const QString& version = "1.0.02");
    // After an update that must have failed with `reason` in LastError, the user having been
    // told `told` first.
    void verifyNothingStarted(const QString& reason,
                              const QString& toldFirst = "The update could not be downloaded:\n");
    // The subfolder names in the component's temporary folder; an empty list means no private
    // folder is left there.
    QStringList leftovers() const {
        // NoDotAndDotDot keeps "." and ".." out, so an empty folder gives an empty list.
        return QDir(privateRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
    // The key file holds base64 text; the decoded bytes are the libsodium secret key
    // HandSigned::sign needs.
    QByteArray secretKey(const QString& name = "maker.key") const {
        // trimmed() drops the line feed the file may end with before decoding.
        return QByteArray::fromBase64(ReadAll(keys.filePath(name)).trimmed());
    }

    // Created in init and deleted in cleanup after the exit spy, which watches it, has been
    // dropped.
    TWebFileInfo* info = nullptr;
    // Replaced in init, so each test's hit counts start at zero.
    std::unique_ptr<HttpTestServer> server;
    // An HTTPS server using the certificates made once in initTestCase.
    std::unique_ptr<HttpTestServer> tls;
    // A fresh folder per test, holding the temporary, cache and state folders and the user's
    // files; it goes away with its QTemporaryDir.
    std::unique_ptr<QTemporaryDir> dir;
    // Lives for the whole run: the key files, the certificates and the scratch file "update" that
    // sign() writes each file to before signing.
    QTemporaryDir keys;
    // Made in initTestCase; the tls servers serve with them and this process trusts them.
    TestCertificates certificates;
    // Pointed at by TMPDIR; leftovers() lists it.
    QString privateRoot; // the temporary folder the component sees
    // Pointed at by XDG_CACHE_HOME, though the folder itself is not created by init.
    QString cacheRoot;   // the user's cache folder it sees
    // The environment as it was before the first test, written back after every test.
    QMap<QByteArray, QByteArray> savedEnvironment;
    // The update script writes its report here, given as its first parameter through the signed
    // runparams.
    QString marker;   // what the started update writes
    // What onSave answers by default; several tests pre-fill it with an "old version".
    QString userPath; // where the user saves the update
    // Reassigned in init so no callback or record carries over between tests.
    ScriptedUser user;
    // The texts the component told the user, in order.
    QStringList told;
    // Every question asked, recorded by the default onAsk and by the tests' own answers.
    QStringList asked;
    // How many times the component asked where to save.
    int saveAsked = 0;
    // Counts exitRequested emissions; a started update requests one exit.
    std::unique_ptr<QSignalSpy> exits;
    // The public key text the signing command printed for maker.key, as init hands it to the
    // component.
    QByteArray publicKey;
    // The public key text for other.key, which only some tests accept.
    QByteArray otherPublicKey;
};

// libsodium must be initialised before HandSigned signs anything, and the signing command prints
// each new key's public half on standard output.
void WebFileInfoTest::initTestCase() {
    QVERIFY(sodium_init() >= 0);
    // One QProcess is reused for both key runs; the second start follows a finished first run.
    QProcess tool;
    // The signing command at TALLOWIND_SIGN writes the secret key to the given file.
    tool.start(TALLOWIND_SIGN, {"--new-key", keys.filePath("maker.key")});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitCode(), 0);
    // trimmed() drops the line feed after the printed key.
    publicKey = tool.readAllStandardOutput().trimmed();
    // The second key backs the wrong-key rows and the test where either key may sign.
    tool.start(TALLOWIND_SIGN, {"--new-key", keys.filePath("other.key")});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitCode(), 0);
    otherPublicKey = tool.readAllStandardOutput().trimmed();
    // Certificates are written under the key folder so they live as long as the run.
    certificates = TestCertificates::make(keys.path());
    // An error text means the certificates could not be made; it is shown with the failure.
    QVERIFY2(certificates.error.isEmpty(), qPrintable(certificates.error));
    // Makes the HTTPS test server acceptable to connections from this process.
    certificates.trustInThisProcess();
    // Saved before init changes them, so cleanup can put the original values back.
    for (const char* name : {"TMPDIR", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        savedEnvironment[name] = qgetenv(name);
}

// Each test gets fresh servers, a fresh temporary tree and a fresh component, so hit counts, files
// and state never leak from one test into the next.
void WebFileInfoTest::init() {
    // A plain HTTP server; its fresh hit counts let tests assert exact fetch numbers.
    server = std::make_unique<HttpTestServer>();
    // A new HTTPS server per test, serving with the shared certificate.
    tls = std::make_unique<HttpTestServer>(certificates.server);
    // A fresh temporary folder for everything the test and the component write.
    dir = std::make_unique<QTemporaryDir>();
    privateRoot = dir->filePath("tmp");
    cacheRoot = dir->filePath("cache");
    // The temporary folder must exist before TMPDIR points at it; the cache folder is left to be
    // made by whoever needs it.
    QVERIFY(QDir().mkdir(privateRoot));
    // Set before the component is created, so every path it derives lands inside this test's
    // folder.
    qputenv("TMPDIR", QFile::encodeName(privateRoot));
    // The cache root the fallback folder for running updates is made under.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheRoot));
    // The state folder where DefaultStateFile places the rollback state.
    qputenv("XDG_STATE_HOME", QFile::encodeName(dir->filePath("state")));
    // The update script writes its report here; the file appears only when an update really ran.
    marker = dir->filePath("started");
    // The default save target; userPath and the served name share the file name setup.run.
    userPath = dir->filePath("setup.run");
    // The current version 1.0.01 makes every 1.0.02 page in the tests a newer one.
    info = new TWebFileInfo;
    // Tests that need another current version set it after init.
    info->inputs().CurrentVersion = "1.0.01";
    // Offer and some tests point HomeURL elsewhere afterwards.
    info->inputs().HomeURL = server->url("/update.html");
    // Only maker.key's public half is trusted unless a test widens the list.
    info->inputs().PublicKeys = {publicKey};
    // Made after the component exists, since it connects to that instance's signal.
    exits = std::make_unique<QSignalSpy>(info, &TWebFileInfo::exitRequested);
    told.clear();
    asked.clear();
    saveAsked = 0;
    // Assigning a fresh ScriptedUser clears readMes, waits, the balance flags and any onProgress a
    // previous test set.
    user = ScriptedUser();
    // Records every message into told, which the tests then compare.
    user.onTell = [this](const QString& text) { told << text; };
    // Every question is answered yes and recorded, so the default run downloads, installs and
    // starts.
    user.onAsk = [this](const QString& text) {
        asked << text;
        return true;
    };
    // The default save answer is userPath with file type 2, the "All files (*)" filter, which adds
    // no extension.
    user.onSave = [this](const QStringList&) {
        ++saveAsked;
        // Index 2 leaves the chosen name as it is, so the saved file stays at userPath.
        return platform::UpdateUser::SaveChoice{userPath, 2};
    };
}

// The spy is dropped before the component it watches is deleted, and the wait balance is checked
// only after deletion.
void WebFileInfoTest::cleanup() {
    // Resetting the spy first ends its connection to the component before deletion.
    exits.reset();
    // Deleting here, rather than at the next init, checks the wait balance against a component
    // that is gone.
    delete info;
    // Fails the test when the component left a wait open or ended one it never began.
    QVERIFY2(!user.waiting && !user.unbalanced, "a wait was left open or ended twice");
    // Every saved variable is written back, including those init changed.
    for (auto it = savedEnvironment.begin(); it != savedEnvironment.end(); ++it)
        qputenv(it.key().constData(), it.value());
}

// Writes `file` to the scratch path, runs the signing command with the given key, version,
// runparams and address plus any extra options, and parses the page it prints into entries; any
// failure gives an empty map, which callers check for.
Entries WebFileInfoTest::sign(const QByteArray& file, const QString& version,
                              const QString& runParams, const QString& url, const QString& key,
                              const QStringList& more) {
    // The same path is reused for every file and is also given as the read-me file in some tests,
    // so the signed read-me is then the file just written.
    const QString path = keys.filePath("update");
    // An empty map here makes callers' QVERIFY(!entries.isEmpty()) fail instead of serving a page
    // with no entries.
    if (!Write(path, file))
        return {};
    QProcess tool;
    // The file path goes last, after `more`, as the command's final argument.
    tool.start(TALLOWIND_SIGN,
               QStringList{"--key", keys.filePath(key), "--version", version, "--date",
                           "May 1, 2000", "--runparams", runParams, "--url", url} +
                   more + QStringList{path});
    // The command's error text is printed so a refusal, such as a date it will not sign, shows in
    // the log.
    if (!tool.waitForFinished() || tool.exitCode() != 0) {
        // qWarning prints the text as is, without failing the test.
        qWarning("%s", tool.readAllStandardError().constData());
        return {};
    }
    // Converted to byte arrays so tests can edit entries and pass them to UpdatePage.
    Entries entries;
    // Reading the command's output with ParsePage gives exactly the entries the component itself
    // would read from that page.
    const auto parsed = TWebFileInfo::ParsePage(QString::fromUtf8(tool.readAllStandardOutput()));
    // Keys and values are both converted, so tests can edit them as byte arrays.
    for (auto it = parsed.begin(); it != parsed.end(); ++it)
        entries[it.key().toUtf8()] = it.value().toUtf8();
    // The map is what UpdatePage turns back into a served page.
    return entries;
}

// Signs `file` with runparams "<marker> second", serves the file and the page on `on`, and points
// the component at that page; the script then writes three lines to marker: "signed", the path it
// ran as, and "second".
Entries WebFileInfoTest::offer(HttpTestServer& on, const QByteArray& file, const QString& version) {
    // marker becomes the script's first parameter and "second" its second, so each run reports
    // into this test's folder.
    const Entries entries = sign(file, version, marker + " second");
    // The served file must be byte for byte the signed one, or the digest check fails.
    on.page("/files/setup.run", file);
    // Tests that need another answer for the file override /files/setup.run after offer.
    on.page("/update.html", UpdatePage(entries));
    // Setting HomeURL here lets offer serve on either the plain or the TLS server.
    info->inputs().HomeURL = on.url("/update.html");
    return entries;
}

// Checks that a failed update told the user once, left its reason in LastError, never asked to
// install, requested no exit and left no private folder, then proves the update never ran.
void WebFileInfoTest::verifyNothingStarted(const QString& reason, const QString& toldFirst) {
    // Exactly one message: the failure, and nothing before it.
    QCOMPARE(told.size(), 1);
    // The prefix names the stage that failed: the download or the page check.
    QVERIFY2(told.first().startsWith(toldFirst), qPrintable(told.first()));
    // LastError keeps the full reason, shown in the failure message when it differs.
    QVERIFY2(info->results().LastError.contains(reason), qPrintable(info->results().LastError));
    // Inactive means a later check asks the server again.
    QVERIFY(!info->results().Active);
    // The install question comes only after a checked download.
    QVERIFY(!asked.join('\n').contains("Install the update now?"));
    // No exit was requested because nothing started.
    QCOMPARE(exits->count(), 0);
    // No private folder is left in the temporary folder.
    QCOMPARE(leftovers(), QStringList());
    // An update started anyway would be running by now: its start returns once it runs. The
    // same file, started now as an update is, reports after it; its report is the wait.
    const QString after = dir->filePath("after.run");
    // A copy of the same script, so it reports exactly as the update would have.
    QVERIFY(Write(after, kScript));
    // Owner read and execute are enough for the shell to run it.
    QVERIFY(QFile::setPermissions(after, QFile::ReadOwner | QFile::ExeOwner));
    // The first argument names marker.after as its report file and the second is "second", so it
    // writes three lines there as the update would.
    QVERIFY(QProcess::startDetached(after, {marker + ".after", "second"}));
    // Three line feeds mean the copy has run and finished writing.
    QTRY_COMPARE(ReadAll(marker + ".after").count('\n'), 3);
    // An update started earlier would have finished writing by now.
    QVERIFY(!QFile::exists(marker));
}

// Rows for the page reader: META and HTTP-EQUIV match in either case, CONTENT only in upper case,
// entry names keep their case, and a repeated name takes the later value.
void WebFileInfoTest::pageEntriesFollowTheReadingRule_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    // The upper-case form is read as is.
    QTest::newRow("plain") << "<META HTTP-EQUIV=\"version\" CONTENT=\"1.0.02\">"
                           << "version"
                           << "1.0.02";
    // Lower-case meta and http-equiv still match.
    QTest::newRow("lower-case meta matches") << "<meta http-equiv=\"date\" CONTENT=\"May 1\">"
                                             << "date"
                                             << "May 1";
    // A lower-case content attribute is not read, so the entry is absent and its value empty.
    QTest::newRow("lower-case content is not found")
        << "<META HTTP-EQUIV=\"url\" content=\"x.exe\">"
        << "url"
        << "";
    // Both lines name "name"; the value from the second one, "B", is the one kept.
    QTest::newRow("later entry wins") << "<META HTTP-EQUIV=\"name\" CONTENT=\"A\">\n"
                                         "<META HTTP-EQUIV=\"name\" CONTENT=\"B\">"
                                      << "name"
                                      << "B";
    // "Version" is a different entry from "version", so looking up "version" finds nothing.
    QTest::newRow("names keep their case") << "<META HTTP-EQUIV=\"Version\" CONTENT=\"9\">"
                                           << "version"
                                           << "";
}

// Each row checks one entry's value in the parsed page.
void WebFileInfoTest::pageEntriesFollowTheReadingRule() {
    QFETCH(QString, page);
    QFETCH(QString, name);
    QFETCH(QString, value);
    // value() gives an empty string for an absent name, which is what the not-found rows expect.
    QCOMPARE(TWebFileInfo::ParsePage(page).value(name), value);
}

// Candidates compared with current 1.0.01 as numbers, part by part, with missing parts taken as 0
// and unreadable or empty versions never newer.
void WebFileInfoTest::versionsCompareAsNumbers_data() {
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<bool>("newer");
    // The last part 2 is above 1.
    QTest::newRow("1.0.02") << "1.0.02" << true;
    // The middle part decides: 1 above 0.
    QTest::newRow("1.1.00") << "1.1.00" << true;
    // The first part decides: 2 above 1.
    QTest::newRow("2.0.00") << "2.0.00" << true;
    // An equal version is not newer.
    QTest::newRow("same") << "1.0.01" << false;
    // 1.0.1 and 1.0.01 both read as 1, 0, 1, so neither is newer.
    QTest::newRow("1.0.1 equals 1.0.01") << "1.0.1" << false;
    // The last part 0 is below 1.
    QTest::newRow("older") << "1.0.00" << false;
    // An empty version is never newer.
    QTest::newRow("empty") << "" << false;
    // An unreadable version is never newer.
    QTest::newRow("unreadable") << "beta" << false;
    QTest::newRow("more components, missing ones are 0") << "1.0.01.5" << true;
    // 1.0 reads 1, 0, 0, below 1, 0, 1.
    QTest::newRow("fewer components, missing ones are 0") << "1.0" << false;
    // 2 reads 2, 0, 0, above 1, 0, 1.
    QTest::newRow("one component") << "2" << true;
}

// The current version goes first and the candidate second.
void WebFileInfoTest::versionsCompareAsNumbers() {
    QFETCH(QString, candidate);
    QFETCH(bool, newer);
    // The current version, 1.0.01, is the first argument.
    QCOMPARE(TWebFileInfo::IsNewer("1.0.01", candidate), newer);
}

// A redirect may keep or raise the scheme from http to https, but may never drop from https to
// http or leave the web schemes.
void WebFileInfoTest::redirectsNeverLeaveHttps_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("allowed");
    // Staying on https is allowed.
    QTest::newRow("https to https") << "https://a/"
                                    << "https://b/" << true;
    // Moving up from http to https is allowed.
    QTest::newRow("http to https") << "http://a/"
                                   << "https://b/" << true;
    // Staying on http is allowed when the page itself was http.
    QTest::newRow("http to http") << "http://a/"
                                  << "http://b/" << true;
    // Dropping from https to http is refused.
    QTest::newRow("https to http") << "https://a/"
                                   << "http://b/" << false;
    // A file address is refused even from an http page.
    QTest::newRow("to a file") << "http://a/"
                               << "file:///etc/passwd" << false;
}

// Each row checks one redirect pair.
void WebFileInfoTest::redirectsNeverLeaveHttps() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, allowed);
    // allowedRedirect is static, so no transfer has to exist.
    QCOMPARE(platform::UpdateTransfer::allowedRedirect(QUrl(from), QUrl(to)), allowed);
}

// A relative entry resolves against its page's folder, an absolute path against its host; entries
// that leave https, use a non-web scheme or are empty resolve to an empty address with a reason.
void WebFileInfoTest::entriesResolveAgainstTheirPage_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("entry");
    // An empty expected address means the entry must be refused.
    QTest::addColumn<QString>("address"); // empty: refused
    // "setup.run" on /moved/update.html resolves into /moved/.
    QTest::newRow("relative to the page's folder") << "https://h/moved/update.html"
                                                   << "setup.run"
                                                   << "https://h/moved/setup.run";
    // A leading slash resolves against the host root, not the page's folder.
    QTest::newRow("absolute path") << "https://h/moved/update.html"
                                   << "/files/setup.run"
                                   << "https://h/files/setup.run";
    // An https entry on an http page is kept.
    QTest::newRow("https entry on an http page") << "http://h/update.html"
                                                 << "https://m/setup.run"
                                                 << "https://m/setup.run";
    // An http entry on an http page is kept.
    QTest::newRow("http entry on an http page") << "http://h/update.html"
                                                << "http://m/setup.run"
                                                << "http://m/setup.run";
    // An http entry on an https page is refused.
    QTest::newRow("http entry on an https page") << "https://h/update.html"
                                                 << "http://m/setup.run"
                                                 << "";
    // A file address is refused.
    QTest::newRow("file address") << "http://h/update.html"
                                  << "file:///etc/passwd"
                                  << "";
    // A data address is refused.
    QTest::newRow("data address") << "http://h/update.html"
                                  << "data:text/plain,hello"
                                  << "";
    // An ftp address is refused.
    QTest::newRow("ftp address") << "http://h/update.html"
                                 << "ftp://h/setup.run"
                                 << "";
    // An empty entry is refused.
    QTest::newRow("no address") << "http://h/update.html"
                                << ""
                                << "";
}

// Each row checks one entry against its page.
void WebFileInfoTest::entriesResolveAgainstTheirPage() {
    QFETCH(QString, page);
    QFETCH(QString, entry);
    QFETCH(QString, address);
    QString why;
    // The reason text is written to why when the entry is refused.
    const QUrl url = platform::UpdateTransfer::entryAddress(QUrl(page), entry, &why);
    QCOMPARE(url.toString(), address);
    // A reason is given exactly when the address is refused, so no refusal goes without one.
    QCOMPARE(why.isEmpty(), !address.isEmpty());
}

// The proposed name is the last path segment, percent-decoded; it is refused when it is empty,
// starts with a dot, hides a separator, or holds a control, invisible, direction-changing,
// private-use or filler character, or runs past 255 bytes.
void WebFileInfoTest::proposedFileNamesArePlainNames_data() {
    QTest::addColumn<QString>("url");
    // An empty expected name means the proposal must be refused.
    QTest::addColumn<QString>("name"); // empty: refused
    // The plain last segment is taken as is.
    QTest::newRow("last segment") << "http://h/files/tallowind-1.0.02.run"
                                  << "tallowind-1.0.02.run";
    // Percent-decoded: %C3%B3 becomes ó and %20 a space, and both are kept.
    QTest::newRow("plain spaces and letters of any script") << "http://h/Instalaci%C3%B3n%201.run"
                                                            << "Instalaci\u00f3n 1.run";
    // %5C decodes to a backslash, which is refused as a hidden separator.
    QTest::newRow("backslashes") << "http://h/a/..%5C..%5Cevil.sh"
                                 << "";
    // %2F decodes to a slash inside a segment, which is refused.
    QTest::newRow("encoded slash") << "http://h/a/..%2Fevil.sh"
                                   << "";
    // A trailing slash leaves no segment to use.
    QTest::newRow("no segment") << "http://h/"
                                << "";
    // A segment of dots alone is refused.
    QTest::newRow("dots only") << "http://h/.."
                               << "";
    // A leading dot would hide the file, so it is refused.
    QTest::newRow("hidden file") << "http://h/.profile"
                                 << "";
    // Line feed and bell are control characters.
    QTest::newRow("line feed and bell (Cc)") << "http://h/up%0Adate%07.sh"
                                             << "";
    // From here on each row holds one invisible, direction-changing, filler or private-use
    // character the name must not carry.
    QTest::newRow("right-to-left override U+202E") << "http://h/setup%E2%80%AEnur.exe"
                                                   << "";
    QTest::newRow("left-to-right mark U+200E") << "http://h/setup%E2%80%8E.run"
                                               << "";
    QTest::newRow("right-to-left mark U+200F") << "http://h/setup%E2%80%8F.run"
                                               << "";
    QTest::newRow("left-to-right embedding U+202A") << "http://h/setup%E2%80%AA.run"
                                                    << "";
    QTest::newRow("pop directional formatting U+202C") << "http://h/setup%E2%80%AC.run"
                                                       << "";
    QTest::newRow("right-to-left isolate U+2067") << "http://h/setup%E2%81%A7.run"
                                                  << "";
    QTest::newRow("pop directional isolate U+2069") << "http://h/setup%E2%81%A9.run"
                                                    << "";
    QTest::newRow("zero-width space U+200B") << "http://h/set%E2%80%8Bup.run"
                                             << "";
    QTest::newRow("zero-width joiner U+200D") << "http://h/set%E2%80%8Dup.run"
                                              << "";
    QTest::newRow("word joiner U+2060") << "http://h/set%E2%81%A0up.run"
                                        << "";
    QTest::newRow("byte-order mark U+FEFF") << "http://h/%EF%BB%BFsetup.run"
                                            << "";
    QTest::newRow("soft hyphen U+00AD") << "http://h/set%C2%ADup.run"
                                        << "";
    QTest::newRow("no-break space U+00A0") << "http://h/setup%C2%A0.run"
                                           << "";
    QTest::newRow("Hangul filler U+3164") << "http://h/setup%E3%85%A4.run"
                                          << "";
    QTest::newRow("private use U+E000") << "http://h/setup%EE%80%80.run"
                                        << "";
    // 252 letters plus ".run" make 256 bytes, one past the 255-byte limit.
    QTest::newRow("over 255 bytes") << "http://h/" + QString(252, 'a') + ".run"
                                    << "";
}

// Each row checks one address's proposed name.
void WebFileInfoTest::proposedFileNamesArePlainNames() {
    QFETCH(QString, url);
    QFETCH(QString, name);
    // ProposedFileName is static and works from the address alone.
    QCOMPARE(TWebFileInfo::ProposedFileName(QUrl(url)), name);
}

// A good page fills the results with its entries, and a second FetchInfo uses them again without
// asking the server.
void WebFileInfoTest::fetchReadsThePageOnce() {
    Entries entries = sign(kScript, "1.0.02", "");
    // Extra unsigned entries are added alongside the signed ones.
    entries.insert({{"name", "Tallowind"}, {"author", "Corvander"}, {"email", "a@b"}});
    server->page("/update.html", UpdatePage(entries));
    // The first fetch must succeed; LastError is shown if it does not.
    QVERIFY2(info->FetchInfo(user), qPrintable(info->results().LastError));
    // The version comes from the signed entries.
    QCOMPARE(info->results().ProductVersion, QStringLiteral("1.0.02"));
    QCOMPARE(info->results().ProductDateStr, QStringLiteral("May 1, 2000"));
    // DownloadURL keeps the entry as written, not the resolved address.
    QCOMPARE(info->results().DownloadURL, QStringLiteral("/files/setup.run"));
    // The unsigned e-mail entry is still reported.
    QCOMPARE(info->results().ProductAuthorEMail, QStringLiteral("a@b"));
    // Ninety days ahead is the expiry the signing command gave, since sign() passes it none.
    QCOMPARE(info->results().ProductExpires, QString::fromLatin1(DaysFromToday(90)));
    // Active marks results that can be used again without a fetch.
    QVERIFY(info->results().Active);
    // The second call succeeds without a new request.
    QVERIFY(info->FetchInfo(user));
    // One hit proves the second FetchInfo read no page.
    QCOMPARE(server->hits("/update.html"), 1);
}

// An HTTP redirect leads to a page whose redirect entry leads on to the signed page, and the
// result comes from the last page.
void WebFileInfoTest::redirectEntryIsFollowed() {
    // This page's own version 0.9 is not used; only its redirect entry matters.
    server->page("/update.html", UpdatePage({{"version", "0.9"}, {"redirect", "/moved.html"}}));
    server->page("/moved.html", UpdatePage(sign(kScript, "1.0.03", "")));
    // An HTTP status redirect in front of the page.
    server->redirect("/http-moved.html", server->url("/update.html"));
    info->inputs().HomeURL = server->url("/http-moved.html");
    QVERIFY2(info->FetchInfo(user), qPrintable(info->results().LastError));
    // The version comes from /moved.html, the last page followed.
    QCOMPARE(info->results().ProductVersion, QStringLiteral("1.0.03"));
}

// Two pages whose redirect entries point at each other must end the fetch instead of cycling.
void WebFileInfoTest::redirectLoopFails() {
    server->page("/update.html", UpdatePage({{"redirect", "/other.html"}}));
    server->page("/other.html", UpdatePage({{"redirect", "/update.html"}}));
    QVERIFY(!info->FetchInfo(user));
    // The message names a loop.
    QVERIFY(info->results().LastError.contains("loop"));
    QVERIFY(!info->results().Active);
}

// With no page on the server the answer is 404: the user sees only the number and LastError gets
// the reason phrase.
void WebFileInfoTest::statusAboveOkShowsTheNumberAndFailsWithTheReason() {
    QVERIFY(!info->FetchInfo(user));
    // The message holds the status number alone.
    QCOMPARE(told, QStringList{"404"});
    // The reason phrase, not the number, goes to LastError.
    QCOMPARE(info->results().LastError, QStringLiteral("Not Found"));
    server->page("/update.html", UpdatePage(sign(kScript, "1.0.02", "")));
    // A failure leaves the results inactive, so this call reaches the server again.
    QVERIFY(info->FetchInfo(user)); // a failure leaves it inactive: the next call asks again
}

// Listening then closing yields a local port where nothing listens, so the connection is refused
// at once.
void WebFileInfoTest::refusedConnectionFails() {
    // The server exists only to claim a free port.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    // Closing the server before the fetch leaves the port with no listener.
    closed.close();
    // The fetch targets a port known to be closed.
    info->inputs().HomeURL = QStringLiteral("http://127.0.0.1:%1/update.html").arg(port);
    QVERIFY(!info->FetchInfo(user));
    // Any non-empty reason will do.
    QVERIFY(!info->results().LastError.isEmpty());
}

// A server that never answers must end within the stall window; the ten-second bound leaves room
// over the 500 ms window.
void WebFileInfoTest::silentServerTimesOut() {
    // The server accepts the request and never answers it.
    server->answer("/update.html", Answer::Silence());
    // A 500 ms stall window keeps the test short.
    info->inputs().StallWindowMs = 500;
    QElapsedTimer t;
    t.start();
    QVERIFY(!info->FetchInfo(user));
    QVERIFY(!info->results().LastError.isEmpty());
    // Ten seconds is far above the 500 ms window.
    QVERIFY(t.elapsed() < 10000);
}

// Rows for pages the component must refuse, each with a fragment of the expected LastError; the
// page is padded with 3000 spaces so the cut-off points fall inside its body.
void WebFileInfoTest::brokenPageFailsAndIsAskedAgain_data() {
    QTest::addColumn<Answer>("answer");
    // A fragment of the expected LastError.
    QTest::addColumn<QString>("reason"); // a part of LastError
    // The padding makes the body long enough to arrive in several reads.
    const QByteArray page = UpdatePage(sign(kScript, "1.0.02", "")) + QByteArray(3000, ' ') + "\n";
    const qint64 size = page.size();
    // The server stops sending after 40 bytes and keeps the connection open.
    QTest::newRow("stall after the headers") << Answer::Of(page).stallAfter(40) << "sent less than";
    // The server closes after 100 bytes of the length it announced.
    QTest::newRow("closed before the length it announced")
        << Answer::Of(page).closeAfter(100) << "ended after 100 of the";
    // The announced length is 500 bytes more than the body sent.
    QTest::newRow("Content-Length longer than the body")
        << Answer::Of(page).announcing(page.size() + 500) << "ended after";
    // Without a length, closing the connection is the only end of the body.
    QTest::newRow("endless body, ended by closing")
        << Answer::Of(page).endless() << "does not announce its length";
    // One byte over 1 MiB: 1,048,577 bytes announced, as the message quotes.
    QTest::newRow("page over 1 MiB")
        << Answer::Of(QByteArray((1 << 20) + 1, ' ')) << "announces 1,048,577 bytes";
    // One byte every 100 ms gives about 10 bytes in the test's 1000 ms window, under the 1,024
    // bytes the message names.
    QTest::newRow("one byte every 100 ms")
        << Answer::Of(page).dripping(1, 100) << "sent less than 1,024 bytes";
    // Enough for every stall window, but never done: the check's own deadline ends it.
    QTest::newRow("steady trickle past the deadline")
        << Answer::Of(page).repeated(200).dripping(2048, 50) << "took longer than the time allowed";
    // Qt frames by the first of two lengths: here the one that cuts the page after its
    // entries, so that only the lengths themselves show the fault.
    QTest::newRow("two different Content-Length headers")
        << Answer::Of(page)
               .announcing(size - 3000)
               .withHeader("Content-Length: " + QByteArray::number(size))
        << "announces its length unclearly (Content-Length: " + QString::number(size - 3000) +
               ", " + QString::number(size) + ")";
    // A length that is no number is refused as unclear.
    QTest::newRow("Content-Length that is no number")
        << Answer::Of(page).chunked().withHeader("Content-Length: 12zz") << "unclearly";
    // A length beside chunked coding is refused.
    QTest::newRow("Content-Length beside chunks")
        << Answer::Of(page).chunked().withHeader("Content-Length: " + QByteArray::number(size))
        << "both a length and chunks";
    // Qt takes a chunk size that is no number for the last chunk and ends the body cleanly,
    // here after every entry: nothing but the missing length tells.
    QTest::newRow("garbage chunk size after the entries")
        << Answer::Of(page).garblingChunkAt(size - 2000, "zz") << "does not announce its length";
    // Seventeen hex digits give a size past 64 bits.
    QTest::newRow("chunk size past 64 bits")
        << Answer::Of(page).garblingChunkAt(size - 2000, "1ffffffffffffffff")
        << "does not announce its length";
    // Even clean chunks are refused, since the page never announces its length.
    QTest::newRow("chunks without a fault")
        << Answer::Of(page).chunked() << "does not announce its length";
}

// Each broken page must fail under tight windows with no message to the user; then, with the
// default limits back, the fixed page must be read on the second request.
void WebFileInfoTest::brokenPageFailsAndIsAskedAgain() {
    QFETCH(Answer, answer);
    QFETCH(QString, reason);
    server->answer("/update.html", answer);
    // Tight limits keep the stall and deadline rows short.
    info->inputs().StallWindowMs = 1000;
    // The deadline that ends the steady-trickle row.
    info->inputs().CheckDeadlineMs = 2500;
    QVERIFY(!info->FetchInfo(user));
    QVERIFY(!info->results().LastError.isEmpty());
    QVERIFY2(info->results().LastError.contains(reason), qPrintable(info->results().LastError));
    // A failed fetch leaves nothing cached.
    QVERIFY(!info->results().Active);
    // No version from the broken page is kept.
    QCOMPARE(info->results().ProductVersion, QString());
    QCOMPARE(told, QStringList()); // no status number: the status was 200

    server->page("/update.html", UpdatePage(sign(kScript, "1.0.02", "")));
    // The default limits are restored so the good page is not cut short.
    info->inputs().StallWindowMs = platform::updatelimits::kStallWindowMs;
    info->inputs().CheckDeadlineMs = platform::updatelimits::kCheckDeadlineMs;
    // A failed check does not stop the next one from asking again.
    QVERIFY2(info->FetchInfo(user), qPrintable(info->results().LastError));
    QCOMPARE(info->results().ProductVersion, QStringLiteral("1.0.02"));
    // Two hits: one for the broken page, one for the good page.
    QCOMPARE(server->hits("/update.html"), 2);
}

// Two Content-Length headers giving the same number are accepted, unlike two different ones.
void WebFileInfoTest::sameLengthTwiceIsRead() {
    // The page is built once so the header matches its real size.
    const QByteArray page = UpdatePage(sign(kScript, "1.0.02", ""));
    // The added header repeats the length the server already announces.
    server->answer("/update.html", Answer::Of(page).withHeader("Content-Length: " +
                                                               QByteArray::number(page.size())));
    QVERIFY2(info->FetchInfo(user), qPrintable(info->results().LastError));
    // The page is read as usual.
    QCOMPARE(info->results().ProductVersion, QStringLiteral("1.0.02"));
}

// Rows for HTTPS rules: leaving https by status redirect or by redirect entry is refused, and a
// chain of five redirects is followed but six are not.
void WebFileInfoTest::httpsRulesHold_data() {
    QTest::addColumn<QString>("how");
    // hops is used only by the chain rows.
    QTest::addColumn<int>("hops");
    QTest::addColumn<bool>("read");
    // An HTTPS status redirect to the HTTP server.
    QTest::newRow("redirected from https to http") << "status" << 0 << false;
    // An HTTPS page whose redirect entry names the HTTP server.
    QTest::newRow("redirect entry from https to http") << "entry" << 0 << false;
    // Five status redirects still reach the page.
    QTest::newRow("five redirects are followed") << "chain" << 5 << true;
    // One more redirect than allowed is refused.
    QTest::newRow("the sixth redirect is refused") << "chain" << 6 << false;
}

// Starts at the TLS server's /start.html and builds the redirect path the row asks for; the HTTP
// page is never requested, and the TLS page is read only when the rules allow it.
void WebFileInfoTest::httpsRulesHold() {
    QFETCH(QString, how);
    QFETCH(int, hops);
    QFETCH(bool, read);
    // The same signed page on both servers, so only the rules decide which is read.
    server->page("/update.html", UpdatePage(sign(kScript, "1.0.02", "")));
    tls->page("/update.html", UpdatePage(sign(kScript, "1.0.02", "")));
    // From https to the plain server by an HTTP status redirect.
    if (how == "status")
        tls->redirect("/start.html", server->url("/update.html"));
    else if (how == "entry")
        tls->page("/start.html", UpdatePage({{"redirect", server->url("/update.html").toUtf8()}}));
    else
        for (int hop = 0; hop < hops; ++hop)
            tls->redirect(hop == 0 ? "/start.html" : QStringLiteral("/hop%1.html").arg(hop),
                          hop + 1 == hops ? tls->url("/update.html")
                                          : QStringLiteral("/hop%1.html").arg(hop + 1));
    // Every path begins at the TLS start page.
    info->inputs().HomeURL = tls->url("/start.html");
    // FetchInfo's result must match the row; the reason is shown if not.
    QVERIFY2(info->FetchInfo(user) == read, qPrintable(info->results().LastError));
    QCOMPARE(info->results().Active, read);
    // An empty LastError goes with a page that was read.
    QCOMPARE(info->results().LastError.isEmpty(), read);
    // No version is kept from a refused path.
    QCOMPARE(info->results().ProductVersion, read ? QStringLiteral("1.0.02") : QString());
    // Zero hits show the HTTP page was refused before any request went out.
    QCOMPARE(server->hits("/update.html"), 0);
    // The TLS page is fetched once when reached, never otherwise.
    QCOMPARE(tls->hits("/update.html"), read ? 1 : 0);
}

// Rows for pages that must not verify: unsigned, edited after signing, signed by an unknown key,
// or signed for a file name no client takes.
void WebFileInfoTest::unverifiedPageShowsNothing_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("reason");
    // The text shared by every refused edit.
    const QString forged = "does not show that this update, with these entries, comes from";
    // A page without a signature is refused.
    QTest::newRow("no signature") << "unsigned"
                                  << "carries no signature";
    // Each edited field breaks the signature.
    QTest::newRow("changed version") << "version" << forged;
    QTest::newRow("changed date") << "date" << forged;
    QTest::newRow("changed expiry") << "expires" << forged;
    QTest::newRow("changed read-me") << "readme" << forged;
    // A page signed by a key the component does not hold.
    QTest::newRow("signed by another key") << "key" << forged;
    // Signed, but for a name no client takes: refused, and the name is not shown.
    QTest::newRow("name with a right-to-left override")
        << "override"
        << "invisible or direction-changing character (U+202E)";
    QTest::newRow("name with a zero-width space")
        << "zero-width"
        << "invisible or direction-changing character (U+200B)";
    QTest::newRow("name with a left-to-right isolate")
        << "isolate"
        << "invisible or direction-changing character (U+2066)";
}

// Nothing of a page is shown, asked about or kept before its signature and its rules hold:
// not its version, date, read-me or file name.
void WebFileInfoTest::unverifiedPageShowsNothing() {
    QFETCH(QString, change);
    QFETCH(QString, reason);
    // Signed by the command with a read-me, so the read-me entry is covered by the signature.
    Entries entries = sign(kScript, "7.0.02", "", "/files/setup.run", "maker.key",
                           {"--readme", "/notes.txt", "--readme-file", keys.filePath("update")});
    HandSigned hand;
    // The hand-signed rows use the same version, so the message check covers them too.
    hand.version = "7.0.02";
    if (change == "unsigned") {
        // Removing the signature.
        entries.remove("signature");
    } else if (change == "version") {
        // Changed after signing.
        entries["version"] = "7.0.03";
    } else if (change == "date") {
        // Changed after signing.
        entries["date"] = "June 1, 2000";
    } else if (change == "expires") {
        // 91 days against the 90 the command signed.
        entries["expires"] = DaysFromToday(91);
    } else if (change == "readme") {
        // A read-me path other than the signed one.
        entries["readme"] = "/other-notes.txt";
    } else if (change == "key") {
        // Signed by a key the component does not hold.
        entries = sign(kScript, "7.0.02", "", "/files/setup.run", "other.key");
    } else {
        // Names the signing command refuses to sign, so they are signed by hand.
        const QMap<QString, QByteArray> names = {{"override", "setup\u202Enur.exe"},
                                                 {"zero-width", "set\u200Bup.run"},
                                                 {"isolate", "setup\u2066.run"}};
        hand.file = names.value(change);
        // The address ends in the same name, percent-encoded, so the name the page gives is the
        // signed one.
        hand.url = "/files/" + QUrl::toPercentEncoding(QString::fromUtf8(hand.file));
        // HandSigned uses maker.key, which the component trusts.
        entries = hand.sign(secretKey());
    }
    // A failed signing would leave an empty page.
    QVERIFY(!entries.isEmpty());
    server->page("/update.html", UpdatePage(entries));
    server->page("/files/setup.run", kScript);
    server->page("/notes.txt", kScript);
    // RetrieveAndInstall runs the whole flow, so any step using the page's values would show
    // below.
    info->RetrieveAndInstall(user);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().startsWith("Could not get the update information:\n"),
             qPrintable(told.first()));
    QVERIFY2(told.first().contains(reason), qPrintable(told.first()));
    // No fragment of the versions, dates, read-me or file names may appear; "setup" covers each
    // signed file name.
    for (const char* shown : {"7.0.0", "May 1", "June 1", "notes", "setup", "up.run", ".exe"})
        QVERIFY2(!told.first().contains(QString::fromUtf8(shown)), shown);
    // No question was asked.
    QCOMPARE(asked, QStringList());
    // No save was offered.
    QCOMPARE(saveAsked, 0);
    QVERIFY(!info->results().Active);
    // Every result field stays empty.
    for (const QString& kept : {info->results().ProductVersion, info->results().ProductDateStr,
                                info->results().DownloadURL, info->results().ProductReadMe,
                                info->results().RunParams, info->results().ProductExpires})
        QCOMPARE(kept, QString());
    // The file was never requested.
    QCOMPARE(server->hits("/files/setup.run"), 0);
    // The read-me was never requested.
    QCOMPARE(server->hits("/notes.txt"), 0);
    // No state file means the refused page's version was not recorded as seen.
    QCOMPARE(QFile::exists(TWebFileInfo::DefaultStateFile()), false);
}

// Expiry rows: a page is good through its expiry day and for at most 373 days ahead; past dates,
// longer lives and dates that are missing, impossible or in another form are refused.
void WebFileInfoTest::pageIsGoodUntilItsExpiry_data() {
    QTest::addColumn<QByteArray>("expires");
    // An empty reason means the page is taken.
    QTest::addColumn<QString>("reason"); // empty: taken
    const int longest =
        platform::updatelimits::kMaxPageLifeDays + platform::updatelimits::kClockSlackDays; // 373
    // A page that expired a year ago is refused.
    QTest::newRow("expired a year ago") << DaysFromToday(-365) << "expired on";
    // One day past its expiry is refused.
    QTest::newRow("expired yesterday") << DaysFromToday(-1) << "expired on";
    // The expiry day itself is still good.
    QTest::newRow("good through today") << DaysFromToday(0) << "";
    // A life of 90 days is accepted.
    QTest::newRow("good for 90 days") << DaysFromToday(90) << "";
    // Exactly the longest life is taken.
    QTest::newRow("good for 373 days") << DaysFromToday(longest) << "";
    // One day longer is refused.
    QTest::newRow("signed for 374 days") << DaysFromToday(longest + 1) << "more than 373 days";
    // A far-future date is refused as too long.
    QTest::newRow("signed for ever") << QByteArray("9999-12-31") << "more than 373 days";
    // An empty expiry is refused as not a date.
    QTest::newRow("no expiry") << QByteArray() << "not a date of the form YYYY-MM-DD";
    // February 30 has the right form but is no real date.
    QTest::newRow("not a date") << QByteArray("2031-02-30") << "not a date of the form";
    // Day-first dotted form is refused.
    QTest::newRow("another form of date") << QByteArray("31.12.2030") << "not a date of the form";
}

// The page is signed by hand because the signing command refuses these dates.
void WebFileInfoTest::pageIsGoodUntilItsExpiry() {
    QFETCH(QByteArray, expires);
    QFETCH(QString, reason);
    HandSigned hand;
    hand.expires = expires;
    // Only the expiry differs from a good page.
    server->page("/update.html", UpdatePage(hand.sign(secretKey())));
    // FetchInfo succeeds exactly when no reason is expected.
    QCOMPARE(info->FetchInfo(user), reason.isEmpty());
    // An empty reason is contained in any LastError, so taken rows pass here.
    QVERIFY2(info->results().LastError.contains(reason), qPrintable(info->results().LastError));
    QCOMPARE(info->results().ProductVersion,
             reason.isEmpty() ? QStringLiteral("1.0.02") : QString());
    // An expired page's message quotes its expiry date.
    if (reason.startsWith("expired"))
        QVERIFY(info->results().LastError.contains(QString::fromLatin1(expires)));
}

// Rollback rows: the state file keeps the highest version seen; an offer below it is refused, an
// equal or higher one taken, and a file cut short or of another format counts as nothing kept.
void WebFileInfoTest::versionBelowOneSeenIsRefused_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<bool>("taken");
    // The highest version the state file holds after the check.
    QTest::addColumn<QString>("highest"); // kept after the check; empty: no file
    // The format line and the key every well-formed state file starts with.
    const QByteArray format = "tallowind-update-state-1\nhighest-version: ";
    // Without a file, the offered version is recorded.
    QTest::newRow("nothing kept") << QByteArray() << "1.0.02" << true << "1.0.02";
    // A higher offer replaces the kept version.
    QTest::newRow("a lower one kept") << format + "1.0.02\n"
                                      << "1.0.03" << true << "1.0.03";
    // 1.0.02 equals the kept 1.0.2, so it is taken and the kept text stays "1.0.2".
    QTest::newRow("the same one kept") << format + "1.0.2\n"
                                       << "1.0.02" << true << "1.0.2";
    // A lower offer is refused.
    QTest::newRow("a higher one kept") << format + "1.0.03\n"
                                       << "1.0.02" << false << "1.0.03";
    QTest::newRow("a higher one with more parts kept") << format + "1.0.2.1\n"
                                                       << "1.0.02" << false << "1.0.2.1";
    // Without its final line feed the file counts as nothing kept.
    QTest::newRow("file cut short") << format + "1.0.0"
                                    << "1.0.02" << true << "1.0.02";
    // Another format is ignored and replaced.
    QTest::newRow("file of another kind")
        << QByteArray("[LastValues]\nPrice=1\n") << "1.0.02" << true << "1.0.02";
}

// Writes the stored state, offers a version, then checks the outcome, the message and that the
// state file holds exactly the expected highest version.
void WebFileInfoTest::versionBelowOneSeenIsRefused() {
    QFETCH(QByteArray, stored);
    QFETCH(QString, offered);
    QFETCH(bool, taken);
    QFETCH(QString, highest);
    // DefaultStateFile depends on XDG_STATE_HOME and the application name.
    const QString state = TWebFileInfo::DefaultStateFile();
    // The path is the state folder set in init, the application name, then "update-state".
    QCOMPARE(state, dir->filePath("state/Tallowind/update-state"));
    // An empty row writes no state file at all.
    if (!stored.isEmpty()) {
        // The folder must exist before the file can be written.
        QVERIFY(QDir().mkpath(QFileInfo(state).absolutePath()));
        QVERIFY(Write(state, stored));
    }
    // offer also points HomeURL at the served page.
    offer(*server, kScript, offered);
    QCOMPARE(info->FetchInfo(user), taken);
    QCOMPARE(info->results().ProductVersion, taken ? offered : QString());
    // A refusal names both the offered and the kept version.
    if (!taken)
        QVERIFY2(
            info->results().LastError.contains(
                QStringLiteral("offers version %1, older than version %2").arg(offered, highest)),
            qPrintable(info->results().LastError));
    // HighestVersionIn reads the same file the component wrote.
    QCOMPARE(TWebFileInfo::HighestVersionIn(state), highest);
    // Whole: the format line and one entry, each ending in a line feed.
    QCOMPARE(ReadAll(state),
             "tallowind-update-state-1\nhighest-version: " + highest.toLatin1() + "\n");
}

// A second component with no shared memory refuses an older page after the first one recorded
// 1.0.03, so the protection rests on the state file alone.
void WebFileInfoTest::highestVersionOutlivesTheRun() {
    offer(*server, kScript, "1.0.03");
    // The first run records 1.0.03 in the state file.
    QVERIFY2(info->FetchInfo(user), qPrintable(info->results().LastError));
    // The next run reads an older page, still signed and good: an old copy.
    TWebFileInfo next;
    // Same current version as the first component.
    next.inputs().CurrentVersion = "1.0.01";
    next.inputs().PublicKeys = {publicKey};
    // Overwrites the served page with an older but still signed one.
    offer(*server, kScript, "1.0.02");
    // Same address, so the second component reads the replaced page.
    next.inputs().HomeURL = info->inputs().HomeURL;
    QVERIFY(!next.FetchInfo(user));
    QVERIFY2(next.results().LastError.contains("older than version 1.0.03"),
             qPrintable(next.results().LastError));
    QCOMPARE(next.results().ProductVersion, QString());
    // Two hits show the second component fetched the page and refused it after reading.
    QCOMPARE(server->hits("/update.html"), 2);
}

// Either of two configured keys may sign; a third, unknown key may not.
void WebFileInfoTest::anyOfTheProductsKeysSigns_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("taken");
    QTest::newRow("the first key") << "maker.key" << true;
    QTest::newRow("the second key") << "other.key" << true;
    QTest::newRow("a key of neither") << "third.key" << false;
}

// The third key is made on first need and kept in the key folder for later rows.
void WebFileInfoTest::anyOfTheProductsKeysSigns() {
    QFETCH(QString, key);
    QFETCH(bool, taken);
    // Made only once across rows, since the key folder lasts for the run.
    if (!QFile::exists(keys.filePath("third.key"))) {
        QProcess tool;
        tool.start(TALLOWIND_SIGN, {"--new-key", keys.filePath("third.key")});
        QVERIFY(tool.waitForFinished());
        QCOMPARE(tool.exitCode(), 0);
    }
    // Both known keys are trusted.
    info->inputs().PublicKeys = {publicKey, otherPublicKey};
    const Entries entries = sign(kScript, "1.0.02", "", "/files/setup.run", key);
    QVERIFY(!entries.isEmpty());
    server->page("/update.html", UpdatePage(entries));
    // FetchInfo succeeds exactly when the signing key is trusted.
    QCOMPARE(info->FetchInfo(user), taken);
    QCOMPARE(info->results().ProductVersion, taken ? QStringLiteral("1.0.02") : QString());
}

// The same flow over HTTP and over HTTPS.
void WebFileInfoTest::signedDownloadRunsItsPrivateCopy_data() {
    QTest::addColumn<bool>("secure");
    QTest::newRow("http") << false;
    QTest::newRow("https") << true;
}

// After agreeing to everything the user's file is replaced and the update runs from a private
// copy, then an exit is requested once.
void WebFileInfoTest::signedDownloadRunsItsPrivateCopy() {
    QFETCH(bool, secure);
    // The TLS row serves everything from the HTTPS server.
    offer(secure ? *tls : *server);
    QVERIFY(Write(userPath, "the old version")); // the user agrees to replace it
    info->RetrieveAndInstall(user);
    // A successful run tells the user nothing.
    QVERIFY2(told.isEmpty(), qPrintable(told.join('\n')));
    // Three line feeds mean the script has finished its report.
    QTRY_COMPARE(ReadAll(marker).count('\n'), 3);
    // Lines: "signed", the path it ran as, and its second parameter.
    const QList<QByteArray> report = ReadAll(marker).split('\n');
    QCOMPARE(report.value(0), QByteArray("signed"));
    QCOMPARE(report.value(2), QByteArray("second"));
    // What ran is a copy in a fresh folder only its owner may enter, not the user's file.
    const QFileInfo started(QString::fromLocal8Bit(report.value(1)));
    QCOMPARE(leftovers().size(), 1);
    // The copy ran from the one leftover folder in the temporary folder.
    QCOMPARE(started.absolutePath(), QDir(privateRoot).filePath(leftovers().value(0)));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // No group or other permission bits on that folder.
    QCOMPARE(QFileInfo(started.absolutePath()).permissions() & others, QFile::Permissions());
    // The copy holds exactly the signed bytes.
    QCOMPARE(ReadAll(started.filePath()), kScript);
    // The user's old file was replaced with the checked update.
    QCOMPARE(ReadAll(userPath), kScript);
    // Starting the update requested one exit.
    QCOMPARE(exits->count(), 1);
}

// The user's saved file is replaced while the install question is open; the script still reports
// "signed", so what runs is the copy made before the question, not the user's file.
void WebFileInfoTest::fileSwappedAtTheInstallQuestionIsNotRun() {
    offer(*server);
    // The default answer, yes, is kept, so the install still goes ahead.
    user.onAsk = [this](const QString& text) {
        if (text.startsWith("Install the update now?"))
            Write(userPath, "#!/bin/sh\necho swapped > \"$1\"\n");
        return true;
    };
    info->RetrieveAndInstall(user);
    // The report starts with "signed", so the signed copy ran.
    QTRY_COMPARE(ReadAll(marker).left(7), QByteArray("signed\n"));
    QCOMPARE(exits->count(), 1);
}

// Rows for pages or files that must not pass: edits to the signed entries fail the page check
// before the file is asked for, while changed or cut files fail the check after download.
void WebFileInfoTest::mismatchedUpdateIsNeitherKeptNorStarted_data() {
    QTest::addColumn<QString>("change");
    // Whether the file was requested before the failure.
    QTest::addColumn<bool>("requested"); // whether the file was asked for at all
    QTest::addColumn<QString>("reason");
    const QString forged = "does not show that this update, with these entries, comes from";
    // Signed as 1.0.00, then relabelled 1.0.02.
    QTest::newRow("old version replayed as a newer one") << "replay" << false << forged;
    // Extra parameters are added to runparams.
    QTest::newRow("changed runparams") << "runparams" << false << forged;
    // Points the page at a file under another name.
    QTest::newRow("changed name") << "name" << false << forged;
    // The length entry is one byte longer than the file.
    QTest::newRow("changed length") << "length" << false << forged;
    // Signed by a key the component does not hold.
    QTest::newRow("wrong key") << "key" << false << forged;
    QTest::newRow("no signature") << "unsigned" << false << "carries no signature";
    // "forged" has as many letters as "signed", so the length still matches and only the digest
    // differs.
    QTest::newRow("changed bytes") << "bytes" << true << "not the one the maker signed";
    // Half of the file is served.
    QTest::newRow("truncated file") << "truncated" << true << "not the one the maker signed";
}

// Applies the row's change, serves the result and runs the whole flow; then checks how often the
// file was fetched, that nothing started and that the user's file never appeared.
void WebFileInfoTest::mismatchedUpdateIsNeitherKeptNorStarted() {
    QFETCH(QString, change);
    QFETCH(bool, requested);
    QFETCH(QString, reason);
    // The same runparams offer uses, so a run would report into marker.
    const QString runParams = marker + " second";
    Entries entries = sign(kScript, "1.0.02", runParams);
    // What the server sends as the update; some rows change it.
    QByteArray served = kScript;
    QString path = "/files/setup.run";
    // The name row changes the path both served and named in the page.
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
    // The file is served under the row's path.
    server->page(path, served);
    server->page("/update.html", UpdatePage(entries));
    info->RetrieveAndInstall(user);
    // Refused pages never request the file.
    QCOMPARE(server->hits(path), requested ? 1 : 0);
    // A page that does not verify fails the check itself: nothing of it is offered.
    verifyNothingStarted(reason, requested ? "The update could not be downloaded:\n"
                                           : "Could not get the update information:\n");
    // Questions are asked only once the page verified.
    QCOMPARE(asked.isEmpty(), !requested);
    // The save question comes once the page verified.
    QCOMPARE(saveAsked, requested ? 1 : 0);
    // The user's file never appears, so a failed download is not kept.
    QVERIFY(!QFile::exists(userPath));
}

// Rows for downloads that fail after a good page: stalls, early closes, wrong or conflicting
// lengths, extra bytes, endless bodies, trickles and a refusal.
void WebFileInfoTest::brokenDownloadKeepsTheOldFile_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("reason");
    const qint64 size = kScript.size();
    // Stops after 100 bytes and keeps the connection open.
    QTest::newRow("stall after the headers")
        << Answer::Of(kScript).stallAfter(100) << "sent less than";
    // The server closes after 100 bytes.
    QTest::newRow("closed early") << Answer::Of(kScript).closeAfter(100) << "ended after 100";
    // Announcing 10 bytes fewer yields a shorter file, caught by the digest.
    QTest::newRow("Content-Length shorter than the body")
        << Answer::Of(kScript).announcing(size - 10) << "not the one the maker signed";
    // More bytes announced than ever arrive.
    QTest::newRow("Content-Length longer than the body")
        << Answer::Of(kScript).announcing(size + 10) << "announces";
    // Two lengths that differ are refused before the body counts.
    QTest::newRow("two different Content-Length headers")
        << Answer::Of(kScript).announcing(size - 10).withHeader("Content-Length: " +
                                                                QByteArray::number(size))
        << "announces its length unclearly";
    // The garbled chunk ends the body early, caught by the digest.
    QTest::newRow("garbage chunk size")
        << Answer::Of(kScript).garblingChunkAt(1000, "zz") << "not the one the maker signed";
    // Bytes past the signed length are refused while they arrive.
    QTest::newRow("longer than it signed, without a length")
        << Answer::Of(kScript + "rm -rf \"$HOME\"\n").chunked() << "sent more than the";
    // A body that never ends is cut at the signed length.
    QTest::newRow("endless body") << Answer::Of(kScript).endless() << "sent more than the";
    // One byte every 100 ms falls under the stall window's minimum.
    QTest::newRow("one byte every 100 ms")
        << Answer::Of(kScript).dripping(1, 100) << "sent less than";
    // A 404 status is reported by its reason phrase.
    QTest::newRow("not found") << Answer::Status(404, "Not Found", "gone") << "Not Found";
}

// The page is fetched with the default limits first; only the download then runs under a 1000 ms
// stall window, and the user's old file must survive every failure.
void WebFileInfoTest::brokenDownloadKeepsTheOldFile() {
    QFETCH(Answer, answer);
    QFETCH(QString, reason);
    offer(*server);
    // Overrides the file answer that offer set.
    server->answer("/files/setup.run", answer);
    // A file already at the save path, standing for the old version.
    QVERIFY(Write(userPath, "the old version")); // the user agreed to replace it
    // Fetched with the default limits so the page itself reads fully.
    QVERIFY(info->FetchInfo(user));
    // Narrowed only for the download.
    info->inputs().StallWindowMs = 1000;
    info->RetrieveAndInstall(user);
    verifyNothingStarted(reason);
    // The old file is untouched.
    QCOMPARE(ReadAll(userPath), QByteArray("the old version"));
}

// Cancelling on the first progress report must stop the download, keep nothing and start nothing.
void WebFileInfoTest::cancelDuringTheDownloadKeepsNothing() {
    // 200,000 extra bytes, signed and served together.
    const QByteArray big = kScript + QByteArray(200000, '#');
    offer(*server, big);
    // 2048 bytes every 20 ms makes the body take about two seconds, so progress arrives well
    // before the end.
    server->answer("/files/setup.run", Answer::Of(big).dripping(2048, 20));
    bool clicked = false;
    // Cancels only once, on the first report.
    user.onProgress = [&](qint64, const std::function<void()>& cancel) {
        if (!clicked) {
            clicked = true;
            cancel();
        }
    };
    info->RetrieveAndInstall(user);
    // The callback ran, so the download was under way.
    QVERIFY(clicked);
    // LastError carries "Cancelled".
    verifyNothingStarted("Cancelled");
    // No file was saved.
    QVERIFY(!QFile::exists(userPath));
}

// The page is reached by a redirect from /old to /new, and its relative entries resolve against
// /new, not the address first asked for.
void WebFileInfoTest::relativeEntriesFollowTheRedirectedPage() {
    // The download and read-me entries are relative paths.
    const Entries entries =
        sign(kScript, "1.0.02", marker + " second", "setup.run", "maker.key",
             {"--readme", "readme.txt", "--readme-file", keys.filePath("update")});
    // The old address redirects to the new page.
    server->redirect("/old/update.html", server->url("/new/update.html"));
    server->page("/new/update.html", UpdatePage(entries));
    server->page("/new/setup.run", kScript);
    info->inputs().HomeURL = server->url("/old/update.html");
    info->RetrieveAndInstall(user); // the read-me answers 404: nothing shown, the rest goes on
    // The read-me was asked for at its /new address.
    QCOMPARE(server->hits("/new/readme.txt"), 1);
    // The file was fetched from /new.
    QCOMPARE(server->hits("/new/setup.run"), 1);
    // Nothing was asked at the /old folder.
    QCOMPARE(server->hits("/old/setup.run"), 0);
    // The update still ran.
    QTRY_COMPARE(ReadAll(marker).left(7), QByteArray("signed\n"));
}

// Rows for entries that name a scheme the page may not use: http on an https page, or a file or
// data address.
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

// Serves a signed page whose file and read-me entries use the row's scheme; neither may be
// fetched, and the page check fails before anything is offered.
void WebFileInfoTest::unsafeEntriesAreNotFetched() {
    QFETCH(QString, scheme);
    QFETCH(QString, reason);
    // A local file the file-address rows point at.
    const QString local = dir->filePath("setup.sh");
    QVERIFY(Write(local, kScript));
    // The http row uses the plain server, the file row a local file and the data row a data
    // address.
    const QString address = scheme == "http"   ? server->url("/files/setup.run")
                            : scheme == "file" ? QUrl::fromLocalFile(local).toString()
                                               : QString("data:text/plain,setup.run");
    // The read-me follows the file's scheme, or names the local file.
    const QString readMe =
        scheme == "http" ? server->url("/readme.txt") : QUrl::fromLocalFile(local).toString();
    // The command signs these addresses, so only the scheme rules refuse them.
    const Entries entries = sign(kScript, "1.0.02", marker + " second", address, "maker.key",
                                 {"--readme", readMe, "--readme-file", local});
    QVERIFY(!entries.isEmpty());
    // Served anyway, so a fetch would show as a hit.
    server->page("/files/setup.run", kScript);
    server->page("/readme.txt", kScript);
    // The http row needs an https page, so it is hosted on the TLS server.
    HttpTestServer& host = scheme == "http" ? *tls : *server;
    host.page("/update.html", UpdatePage(entries));
    info->inputs().HomeURL = host.url("/update.html");
    info->RetrieveAndInstall(user);
    // The read-me was never fetched.
    QCOMPARE(server->hits("/readme.txt"), 0);
    // The file was never fetched.
    QCOMPARE(server->hits("/files/setup.run"), 0);
    // The page check is the step that fails.
    verifyNothingStarted(reason, "Could not get the update information:\n");
}

// A signed read-me whose bytes match is shown; only the read-about question gets yes, so no
// download follows.
void WebFileInfoTest::signedReadMeIsShown() {
    // A short text that the signing command signs as the read-me.
    const QByteArray readMe = "What is new in 1.0.02:\n- a faster table\n";
    QVERIFY(Write(keys.filePath("readme.txt"), readMe));
    const Entries entries =
        sign(kScript, "1.0.02", "", "/files/setup.run", "maker.key",
             {"--readme", "/readme.txt", "--readme-file", keys.filePath("readme.txt")});
    server->page("/update.html", UpdatePage(entries));
    server->page("/readme.txt", readMe);
    user.onAsk = [this](const QString& text) {
        asked << text;
        // Yes only to the read-about question.
        return text.contains("read about");
    };
    info->RetrieveAndInstall(user);
    // The read-me is shown once, with exactly the served text.
    QCOMPARE(user.readMes, QStringList{QString::fromUtf8(readMe)});
    // ProductReadMe keeps the entry as written.
    QCOMPARE(info->results().ProductReadMe, QStringLiteral("/readme.txt"));
}

// Rows for read-mes that must not be shown: endless, stalled, or bytes other than those signed.
void WebFileInfoTest::brokenReadMeShowsNothing_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("reason");
    QTest::newRow("endless read-me")
        << Answer::Of("read me ").endless()
        << QStringLiteral("sent more than the %L1 bytes allowed").arg(kScript.size());
    // Stops after four bytes.
    QTest::newRow("stalled read-me") << Answer::Of("read me ").stallAfter(4) << "sent less than";
    // Same length as the signed read-me but other bytes, so only the digest catches it.
    QTest::newRow("another read-me of the same length")
        << Answer::Of(QByteArray(kScript.size(), '!')) << "not the one the maker signed";
    // Cut short by a garbled chunk.
    QTest::newRow("read-me cut short by a garbage chunk size")
        << Answer::Of(kScript).garblingChunkAt(2000, "zz") << "not the one the maker signed";
}

// A failed read-me is not shown and leaves the results inactive, yet the download is still
// offered.
void WebFileInfoTest::brokenReadMeShowsNothing() {
    QFETCH(Answer, answer);
    QFETCH(QString, reason);
    // The signed read-me is the script's text.
    const Entries entries =
        sign(kScript, "1.0.02", marker + " second", "/files/setup.run", "maker.key",
             {"--readme", "/readme.txt", "--readme-file", keys.filePath("update")});
    server->page("/files/setup.run", kScript);
    server->page("/update.html", UpdatePage(entries));
    // The row's answer replaces the read-me.
    server->answer("/readme.txt", answer);
    // Fetched with the default limits so the page reads fully.
    QVERIFY(info->FetchInfo(user));
    // Narrowed only for the read-me.
    info->inputs().StallWindowMs = 1000;
    user.onAsk = [this](const QString& text) {
        asked << text;
        return text.contains("read about"); // and no download
    };
    info->RetrieveAndInstall(user);
    // The read-me was asked for once.
    QCOMPARE(server->hits("/readme.txt"), 1);
    // Nothing was shown.
    QCOMPARE(user.readMes, QStringList());
    // LastError holds the read-me's failure.
    QVERIFY2(info->results().LastError.contains(reason), qPrintable(info->results().LastError));
    // The failure leaves the results inactive.
    QVERIFY(!info->results().Active);
    // Two questions: reading about the update, then downloading it.
    QCOMPARE(asked.size(), 2); // the download was still offered
    QVERIFY(asked.last().contains("download the update?"));
}

// Server text with HTML tags must reach the user only as plain text: an unsigned page's version
// not at all, and a refusal's reason as given.
void WebFileInfoTest::serverTextInMessagesStaysPlain_data() {
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QByteArray>("reason");
    // An HTML version on a page with no signature.
    QTest::newRow("version of an unsigned page") << QByteArray("<b>1.0.00</b>") << QByteArray();
    // An HTML reason phrase on a refused download.
    QTest::newRow("reason of a refused download") << QByteArray() << QByteArray("<i>Gone</i>");
}

// Runs the flow once and checks its single message.
void WebFileInfoTest::serverTextInMessagesStaysPlain() {
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, reason);
    // Only the version row serves an unsigned page.
    if (!version.isEmpty()) {
        server->page("/update.html", UpdatePage({{"version", version}}));
    } else {
        offer(*server);
        // A 410 answer carrying the row's reason phrase.
        server->answer("/files/setup.run", Answer::Status(410, reason, "gone"));
    }
    info->RetrieveAndInstall(user);
    // Exactly one message each time.
    QCOMPARE(told.size(), 1);
    // A refusal's reason is the server's own text; an unsigned page's version never shows.
    QVERIFY2(told.first().contains(QString::fromUtf8(reason)), qPrintable(told.first()));
    if (!version.isEmpty())
        QVERIFY2(!told.first().contains("1.0.00"), qPrintable(told.first()));
    // How a message box decides to render its text as rich text.
    QVERIFY(!Qt::mightBeRichText(told.first()));
}

// The chosen filter adds its extension to a name that has none: 0 gives .EXE, 1 gives .ZIP, 2 adds
// nothing, and a name with an extension keeps it.
void WebFileInfoTest::chosenFileTypeGivesTheMissingExtension_data() {
    QTest::addColumn<QString>("chosen");
    // The index of the filter the user picks.
    QTest::addColumn<int>("fileType");
    QTest::addColumn<QString>("saved");
    // Filter 0 appends ".EXE".
    QTest::newRow("application file") << "update" << 0 << "update.EXE";
    // Filter 1 appends ".ZIP".
    QTest::newRow("zipped file") << "update" << 1 << "update.ZIP";
    // Filter 2 leaves the name as chosen.
    QTest::newRow("any file") << "update" << 2 << "update";
    // An existing extension is kept whatever filter is picked.
    QTest::newRow("extension given") << "update.bin" << 0 << "update.bin";
}

// With running turned off the update is only saved; the filters offered, the saved name and the
// absence of any other file are checked.
void WebFileInfoTest::chosenFileTypeGivesTheMissingExtension() {
    QFETCH(QString, chosen);
    QFETCH(int, fileType);
    QFETCH(QString, saved);
    offer(*server);
    // Clearing the run option leaves a save-only flow.
    info->inputs().Options &= ~TWebFileInfo::wfioRunUpdate;
    // A separate folder, so only the saved file can appear there.
    const QString folder = dir->filePath("saved");
    QVERIFY(QDir().mkdir(folder));
    QStringList filters;
    // Captures the filter list offered and answers with the row's name and filter.
    user.onSave = [&](const QStringList& asked) {
        filters = asked;
        // The chosen path, before any extension is added.
        return platform::UpdateUser::SaveChoice{folder + "/" + chosen, fileType};
    };
    info->RetrieveAndInstall(user);
    // The three filters, in this order.
    QCOMPARE(filters,
             (QStringList{"Application files (*.EXE)", "Zipped files (*.ZIP)", "All files (*)"}));
    // The saved file has the name the row expects.
    QVERIFY(QFile::exists(folder + "/" + saved));
    // The only file in the folder, so no partial or temporary file was left there.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{saved});
    QCOMPARE(leftovers(), QStringList()); // nothing started, nothing left behind
}

// With the temporary folder mounted noexec, the update must run from a 0700 folder under the
// cache's updates folder and leave nothing in the temporary one; this needs root and skips
// otherwise.
void WebFileInfoTest::updateRunsFromTheCacheWhenTheTemporaryFolderIsNoexec() {
    if (::geteuid() != 0)
        QSKIP("mounting a noexec file system takes root");
    QProcess mount;
    // A small noexec tmpfs mounted over this test's temporary folder.
    mount.start("mount", {"-t", "tmpfs", "-o", "noexec,size=16m", "tmpfs", privateRoot});
    // Skips when the mount is refused, with the reason.
    if (!mount.waitForFinished() || mount.exitStatus() != QProcess::NormalExit ||
        mount.exitCode() != 0)
        QSKIP(qPrintable("mounting a noexec tmpfs is not permitted here: " +
                         QString::fromLocal8Bit(mount.readAllStandardError()).trimmed()));
    // A lazy unmount at scope end, even when an assertion fails.
    const auto unmount = qScopeGuard([this] { QProcess::execute("umount", {"-l", privateRoot}); });
    // The noexec folder must report that programs cannot run there.
    QVERIFY(!UpdatePackage::AllowsRunning(privateRoot));
    // The test folder itself allows running.
    QVERIFY(UpdatePackage::AllowsRunning(dir->path()));
    offer(*server);
    info->RetrieveAndInstall(user);
    // A successful run tells nothing.
    QVERIFY2(told.isEmpty(), qPrintable(told.join('\n')));
    QTRY_COMPARE(ReadAll(marker).count('\n'), 3);
    // The path the script ran as.
    const QFileInfo started(QString::fromLocal8Bit(ReadAll(marker).split('\n').value(1)));
    // The fallback folder under the cache root.
    const QString updates = QDir(cacheRoot).filePath("Tallowind/updates");
    // The script ran from the first subfolder of the updates folder.
    QCOMPARE(started.dir().absolutePath(),
             QDir(updates).filePath(
                 QDir(updates).entryList(QDir::Dirs | QDir::NoDotAndDotDot).value(0)));
    // The updates folder is owner-only.
    QCOMPARE(Mode(updates), 0700);
    // The private copy's folder is owner-only.
    QCOMPARE(Mode(started.absolutePath()), 0700);
    // Nothing was left in the noexec folder.
    QCOMPARE(leftovers(), QStringList()); // nothing left in the noexec folder
    // One exit was requested.
    QCOMPARE(exits->count(), 1);
}

// Rows for choosing the private folder: the temporary folder when programs run there, else the
// cache folder, else none; a file in place of the cache folder also leaves none.
void WebFileInfoTest::folderFallsBackWhereProgramsCannotRun_data() {
    // Per parent folder, in DefaultParents order, whether programs run there.
    QTest::addColumn<QList<bool>>("runs"); // whether programs run in the temporary folder and
                                           // in the cache folder
    QTest::addColumn<bool>("cacheUnderAFile");
    // The index of the parent chosen, or -1 for none.
    QTest::addColumn<int>("chosen"); // -1: neither
    // The temporary folder is taken first.
    QTest::newRow("programs run in the temporary folder") << QList<bool>{true, true} << false << 0;
    // Falls back to the cache folder.
    QTest::newRow("temporary folder noexec") << QList<bool>{false, true} << false << 1;
    // Neither parent allows running.
    QTest::newRow("both noexec") << QList<bool>{false, false} << false << -1;
    // The cache folder cannot be made, so only the temporary one is probed.
    QTest::newRow("temporary folder noexec, no cache folder can be made")
        << QList<bool>{false, true} << true << -1;
}

// Builds a package with a probe that answers from the row and records each folder probed; the
// count shows folders are probed in order and probing stops at the first usable one.
void WebFileInfoTest::folderFallsBackWhereProgramsCannotRun() {
    QFETCH(QList<bool>, runs);
    QFETCH(bool, cacheUnderAFile);
    QFETCH(int, chosen);
    // A file at the cache root makes the cache folder impossible to create.
    if (cacheUnderAFile)
        QVERIFY(Write(cacheRoot, "a file where the cache folder would be"));
    // The parents come from the environment init set.
    const QStringList parents = UpdatePackage::DefaultParents();
    // The temporary folder first, then the cache's updates folder.
    QCOMPARE(parents, (QStringList{privateRoot, cacheRoot + "/Tallowind/updates"}));
    QStringList checked;
    // The probe's answers come from the row, by each folder's position in parents.
    UpdatePackage package("setup.run", parents, [&](const QString& folder) {
        checked << folder;
        // An unknown folder gets index -1, and value() answers false for it.
        return runs.value(parents.indexOf(folder));
    });
    // The package opens exactly when a parent was chosen.
    QCOMPARE(package.isOpen(), chosen >= 0);
    if (chosen >= 0) {
        // The private folder lies directly in the chosen parent.
        QCOMPARE(QFileInfo(package.folder()).absolutePath(), parents[chosen]);
        // Its name carries the prefix CleanLeftovers looks for.
        QVERIFY(QFileInfo(package.folder()).fileName().startsWith("tallowind-update-"));
        // The private folder is owner-only.
        QCOMPARE(Mode(package.folder()), 0700);
        // The file lies in that folder.
        QCOMPARE(QFileInfo(package.filePath()).absolutePath(), package.folder());
        // The cache folder, made for this purpose, is owner-only.
        if (chosen == 1)
            QCOMPARE(Mode(parents[1]), 0700); // made for the purpose, the user's alone
    } else {
        // The message opens with the general failure.
        QVERIFY2(package.errorString().startsWith(
                     "Cannot make a private folder from which the update can run: "),
                 qPrintable(package.errorString()));
        // It names the noexec temporary folder.
        QVERIFY2(package.errorString().contains(privateRoot + " does not let programs run"),
                 qPrintable(package.errorString()));
        // It names the cache folder's problem: cannot make, or does not let programs run.
        QVERIFY2(package.errorString().contains(cacheUnderAFile ? "cannot make"
                                                                : "does not let programs run"),
                 qPrintable(package.errorString()));
    }
    // Chosen 0 probes one folder, chosen 1 and none probe both, and a cache that cannot be made is
    // never probed, so only one.
    QCOMPARE(checked.size(), cacheUnderAFile ? 1 : std::min(chosen < 0 ? 2 : chosen + 1, 2));
}

// A downloaded and checked update whose interpreter is absent fails to start; the message must
// name the saved copy, every path it names must exist, and no private copy may remain.
void WebFileInfoTest::failedStartNamesOnlyTheSavedCopy() {
    // A program whose interpreter is missing: it downloads and checks, but does not start.
    offer(*server, "#!/nonexistent/interpreter\n" + kScript);
    // The whole flow runs with every answer yes.
    info->RetrieveAndInstall(user);
    // A single message reports the failed start.
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().startsWith("Starting the update failed: "), qPrintable(told.first()));
    // The system's reason is passed on.
    QVERIFY2(told.first().contains("No such file or directory"), qPrintable(told.first()));
    // It names the saved copy at userPath.
    QVERIFY2(told.first().contains("The update is saved as " + userPath + "."),
             qPrintable(told.first()));
    // Every file the message names is there to be found.
    static const QRegularExpression kPath("/[^\\s]*[^\\s.]");
    // Counts the paths found, so a message naming none fails.
    int named = 0;
    for (const auto& match : kPath.globalMatch(told.first())) {
        ++named;
        // Each named file must exist.
        QVERIFY2(QFileInfo::exists(match.captured()), qPrintable(match.captured()));
    }
    // At least the saved copy must be named.
    QVERIFY(named >= 1);
    QCOMPARE(leftovers(), QStringList()); // the private copy went with its folder
    // No exit after a failed start.
    QCOMPARE(exits->count(), 0);
}

// Leftover rows: folders whose update ended, that have no pid note or whose noted process is gone
// are removed; a folder whose process still runs, a link and a folder without the update prefix
// stay.
void WebFileInfoTest::leftoversGoAtTheNextStart_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("removed");
    // Made by a real run whose script has exited.
    QTest::newRow("an update that ran and ended") << "ended" << true;
    // No pid note in the folder.
    QTest::newRow("a download cut off before its note") << "no note" << true;
    // The pid note names a process that has already been killed.
    QTest::newRow("a download whose program was killed") << "dead downloader" << true;
    // The pid note names a process that is still running.
    QTest::newRow("an update still running") << "running" << false;
    // A link in the temporary folder pointing at another folder.
    QTest::newRow("a link to another folder") << "link" << false;
    // The name does not carry the update prefix.
    QTest::newRow("a folder of another name") << "other" << false;
}

// Builds one kind of folder in the temporary folder, runs CleanLeftovers and checks whether it
// went; for a link, the target's file must be untouched.
void WebFileInfoTest::leftoversGoAtTheNextStart() {
    QFETCH(QString, what);
    QFETCH(bool, removed);
    // A name with the update prefix; the ended and other rows replace it.
    QString folder = QDir(privateRoot).filePath("tallowind-update-AbC123");
    QProcess helper; // a process of the test's: ended, or still running
    // Whatever the outcome, the helper is killed and reaped.
    const auto stop = qScopeGuard([&] {
        helper.kill();
        helper.waitForFinished();
    });
    // The target of the link row.
    const QString elsewhere = dir->filePath("elsewhere");
    if (what == "ended") {
        offer(*server);
        // A real update run leaves its private folder with a pid note.
        info->RetrieveAndInstall(user);
        QTRY_COMPARE(ReadAll(marker).count('\n'), 3);
        QCOMPARE(leftovers().size(), 1);
        folder = QDir(privateRoot).filePath(leftovers().value(0));
        // The .pid note the run leaves in its folder.
        const qint64 pid = ReadAll(folder + "/.pid").trimmed().toLongLong();
        QVERIFY(pid > 0);
        // Waits until the noted process has exited.
        QTRY_VERIFY(!Running(pid));
    } else if (what == "link") {
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(Write(elsewhere + "/setup.run", "partial"));
        // A link named like a leftover, pointing outside the temporary folder.
        QVERIFY(QFile::link(elsewhere, folder));
    } else {
        if (what == "other")
            folder = QDir(privateRoot).filePath("tallowind-other");
        QVERIFY(QDir().mkpath(folder));
        // The start of a script, standing for a cut-off download.
        QVERIFY(Write(folder + "/setup.run", "#!/bin/sh\n# half a down"));
        if (what == "dead downloader" || what == "running") {
            // sleep 30 gives a real pid that lasts the test.
            helper.start("sleep", {"30"});
            QVERIFY(helper.waitForStarted());
            const qint64 pid = helper.processId();
            if (what == "dead downloader") {
                // Killing and reaping the helper leaves its pid stale in the note.
                helper.kill();
                QVERIFY(helper.waitForFinished());
            }
            // The note holds the pid and a line feed.
            QVERIFY(Write(folder + "/.pid", QByteArray::number(pid) + "\n"));
        }
    }
    // Runs on the folders just built.
    UpdatePackage::CleanLeftovers();
    // The folder is gone exactly when the row says removed.
    QCOMPARE(QFileInfo::exists(folder), !removed);
    if (what == "link")
        QCOMPARE(ReadAll(elsewhere + "/setup.run"), QByteArray("partial"));
}

// The real program, started with leftovers in its temporary folder, clears them as it starts.
void WebFileInfoTest::programStartRemovesLeftovers() {
    // A folder with the update prefix and no pid note.
    const QString cutOff = QDir(privateRoot).filePath("tallowind-update-Xy7890");
    QVERIFY(QDir().mkpath(cutOff));
    QVERIFY(Write(cutOff + "/setup.run", "#!/bin/sh\n# half a down"));
    // A folder without the update prefix, which must stay.
    const QString kept = QDir(privateRoot).filePath("tallowind-table-output");
    QVERIFY(QDir().mkpath(kept));

    const QString programFolder = dir->filePath("program");
    QVERIFY(QDir().mkpath(programFolder));
    // A copy of the program in a folder of the test's own.
    const QString exe = programFolder + "/tallowind";
    // TALLOWIND_APP names the built program.
    QVERIFY(QFile::copy(QStringLiteral(TALLOWIND_APP), exe));
    // Starts from this process's environment, so TMPDIR points at the test's temporary folder.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString home = dir->filePath("home");
    // A runtime folder of the test's own.
    const QString runtime = dir->filePath("run");
    QVERIFY(QDir().mkpath(home));
    QVERIFY(QDir().mkpath(runtime));
    // Owner-only, as the XDG rules require of a runtime folder.
    QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // A home of the test's own, so the program reads no real user settings.
    env.insert("HOME", home);
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("XDG_CONFIG_HOME", home + "/.config");
    // offscreen runs the program without any display server.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("DISPLAY", ":update-leftovers-test");
    // No Wayland connection is attempted.
    env.remove("WAYLAND_DISPLAY");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(exe, {});
    // The program must have started before the wait.
    QVERIFY(program.waitForStarted());
    const auto stop = qScopeGuard([&] {
        program.kill(); // no close, no save: only its start counts here
        program.waitForFinished();
    });
    // Up to 20 seconds for the program to clear the leftover.
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(cutOff), 20000);
    // The folder without the prefix stayed.
    QVERIFY(QFileInfo::exists(kept));
    // Clearing leftovers did not end the program.
    QCOMPARE(program.state(), QProcess::Running);
}

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv); // for the desktop's handler of files that are no program
    // The application name sets the state and cache paths the tests expect.
    app.setApplicationName("Tallowind");
    WebFileInfoTest test;
    // Runs every slot of the suite, passing the command line to Qt Test.
    return QTest::qExec(&test, argc, argv);
}

#include "WebFileInfoTest.moc"

// Measures how much the program's resident memory grows while it downloads, checks and keeps
// a large update (300 MiB by default, above the usual limit, which it raises) from a local server.
// Not a test: run it by hand,
//   build/tests/platform/update_memory_probe [MiB]
// It prints the growth and exits with 1 when the download failed or the growth reached 32 MiB.

#include "platform/update/UpdateManifest.h"
#include "platform/update/UpdateUser.h"
#include "platform/update/WebFileInfo.h"
#include "tests/support/HttpTestServer.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A figure from /proc/self/status, in KiB.
qint64 StatusKiB(const char* field) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Says yes to everything, keeps the update at `path` and notes what it is told.
class KeepingUser : public platform::UpdateUser {
public:
    explicit KeepingUser(const QString& path) : path_(path) {}
    QStringList told;

    void tell(const QString& text) override { told << text; }
    bool ask(const QString&) override { return true; }
    SaveChoice askSavePath(const QString&, const QString&, const QStringList&) override {
        return {path_, 2};
    }
    void waitStarted(const QString&, std::function<void()>) override {}
    void progress(qint64, qint64) override {}
    void waitEnded() override {}
    void showReadMe(const QString&) override {}

private:
    QString path_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    app.setApplicationName("Tallowind");
    const qint64 mebibytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 300;
    QTemporaryDir dir;
    qputenv("TMPDIR", QFile::encodeName(dir.path()));

    // The update: one random mebibyte, repeated.
    QByteArray block(1 << 20, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(block.data()),
                                          block.size() / 4);
    platform::UpdateDigest digest;
    for (qint64 i = 0; i < mebibytes; ++i)
        digest.add(block.constData(), block.size());
    const platform::UpdateKeyPair key = platform::UpdateKeyPair::generate();
    platform::UpdateManifest manifest;
    manifest.product = "Tallowind";
    manifest.version = "1.0.02";
    manifest.date = "May 1, 2000";
    manifest.expires = QDate::currentDate().addDays(30).toString(Qt::ISODate);
    manifest.fileName = "big.run";
    manifest.length = mebibytes << 20;
    manifest.digest = digest.result();

    HttpTestServer server;
    server.answer("/big.run", HttpTestServer::Answer::Of(block).repeated(mebibytes));
    server.page("/update.html", UpdatePage({{"version", "1.0.02"},
                                            {"date", manifest.date.toUtf8()},
                                            {"expires", manifest.expires.toUtf8()},
                                            {"url", "/big.run"},
                                            {"runparams", ""},
                                            {"length", QByteArray::number(manifest.length)},
                                            {"digest", manifest.digest.toHex()},
                                            {"signature", manifest.sign(key.secretKey)}}));

    platform::TWebFileInfo info;
    platform::TWebFileInfo::Inputs& inputs = info.inputs();
    inputs.CurrentVersion = "1.0.01";
    inputs.HomeURL = server.url("/update.html");
    inputs.PublicKeys = {key.publicKey.toBase64()};
    inputs.StateFile = dir.filePath("update-state");
    inputs.Options &= ~platform::TWebFileInfo::wfioRunUpdate;
    inputs.MaxDownloadBytes = std::max(inputs.MaxDownloadBytes, manifest.length);
    const QString kept = dir.filePath("kept.run");
    KeepingUser user(kept);
    const QStringList& told = user.told;
    if (!info.FetchInfo(user)) {
        std::fprintf(stderr, "page: %s\n", qPrintable(info.results().LastError));
        return 1;
    }

    // The peak from here on: writing 5 to clear_refs resets VmHWM to the present VmRSS.
    QFile refs("/proc/self/clear_refs");
    if (!refs.open(QIODevice::WriteOnly) || refs.write("5") != 1)
        std::fprintf(stderr, "cannot reset the peak; it includes the set-up\n");
    refs.close();
    const qint64 before = StatusKiB("VmRSS:");
    info.RetrieveAndInstall(user);
    const qint64 peak = StatusKiB("VmHWM:");

    const bool downloaded = told.isEmpty() && QFileInfo(kept).size() == manifest.length;
    const double growth = (peak - before) / 1024.0;
    std::printf("download of %lld MiB: %s; resident before %.1f MiB, peak %.1f MiB, "
                "growth %.1f MiB\n",
                mebibytes, downloaded ? "checked and kept" : qPrintable(told.join(' ')),
                before / 1024.0, peak / 1024.0, growth);
    return downloaded && growth < 32 ? 0 : 1;
}

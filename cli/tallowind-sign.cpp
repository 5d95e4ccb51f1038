// tallowind-sign: the maker's side of the update channel. Makes a signing key, and prints the
// update page's entries for an update file, signed with that key.

#include "platform/update/UpdateLimits.h"
#include "platform/update/UpdateManifest.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr const char* kUsage =
    "Usage: tallowind-sign --key SECRET_KEY_FILE --version VERSION [--runparams TEXT]\n"
    "                      [--url URL | --name NAME] [--product NAME] UPDATE_FILE\n"
    "       tallowind-sign --new-key SECRET_KEY_FILE\n";

constexpr const char* kHelp =
    "Prints the entries of Tallowind's update page for UPDATE_FILE: version, url (with --url),\n"
    "runparams, length, digest (BLAKE2b-512) and signature (Ed25519 over all of them, the\n"
    "product and the file's name). Paste them into the page, one per line.\n"
    "\n"
    "  --key FILE        the secret key made with --new-key\n"
    "  --version V       the update's version, dotted numbers (1.0.02)\n"
    "  --runparams TEXT  the parameters the update starts with (default none)\n"
    "  --url URL         the page's url entry, as written there; the file's name is its last\n"
    "                    segment\n"
    "  --name NAME       the file's name when --url is not given (default UPDATE_FILE's own)\n"
    "  --product NAME    the product (default Tallowind)\n"
    "  --new-key FILE    make a new secret key in FILE (readable by its owner only; never\n"
    "                    overwritten) and print its public key, base64, for the program's\n"
    "                    configuration\n"
    "\n"
    "Exit status: 0 done, 1 failed (the reason on standard error), 2 bad usage.\n";

int Fail(const QString& why) {
    std::fprintf(stderr, "tallowind-sign: %s\n", qPrintable(why));
    return 1;
}

int Usage(const QString& why) {
    std::fprintf(stderr, "tallowind-sign: %s\n%s", qPrintable(why), kUsage);
    return 2;
}

int NewKey(const QString& path) {
    const platform::UpdateKeyPair pair = platform::UpdateKeyPair::generate();
    if (pair.secretKey.isEmpty())
        return Fail(QStringLiteral("cannot make a key"));
    // Created owner-only from the start, and never over an existing key.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return Fail(QStringLiteral("cannot create %1: %2")
                        .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    QFile file;
    const QByteArray text = pair.secretKey.toBase64() + '\n';
    if (!file.open(fd, QIODevice::WriteOnly, QFile::AutoCloseHandle) ||
        file.write(text) != text.size() || !file.flush()) {
        // A key file cut short would stand in the way of the next try, which never overwrites.
        const QString why = file.errorString();
        file.close();
        ::unlink(QFile::encodeName(path).constData());
        return Fail(QStringLiteral("cannot write %1: %2").arg(path, why));
    }
    std::printf("%s\n", pair.publicKey.toBase64().constData());
    return std::fflush(stdout) == 0 && !std::ferror(stdout)
               ? 0
               : Fail(QStringLiteral("cannot write the public key"));
}

// A value the page can carry: one line, no double quote (a value ends at the next one).
bool Writable(const QString& value) {
    for (const QChar c : value)
        if (c == QLatin1Char('"') || c.category() == QChar::Other_Control)
            return false;
    return true;
}

void Entry(const char* name, const QString& value) {
    std::printf("<META HTTP-EQUIV=\"%s\" CONTENT=\"%s\">\n", name, value.toUtf8().constData());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption key(QStringLiteral("key"), {}, QStringLiteral("file"));
    const QCommandLineOption version(QStringLiteral("version"), {}, QStringLiteral("v"));
    const QCommandLineOption runParams(QStringLiteral("runparams"), {}, QStringLiteral("text"));
    const QCommandLineOption url(QStringLiteral("url"), {}, QStringLiteral("url"));
    const QCommandLineOption name(QStringLiteral("name"), {}, QStringLiteral("name"));
    const QCommandLineOption product(QStringLiteral("product"), {}, QStringLiteral("name"),
                                     QStringLiteral("Tallowind"));
    const QCommandLineOption newKey(QStringLiteral("new-key"), {}, QStringLiteral("file"));
    const QCommandLineOption help(QStringLiteral("help"));
    parser.addOptions({key, version, runParams, url, name, product, newKey, help});
    if (!parser.parse(app.arguments()))
        return Usage(parser.errorText());
    if (parser.isSet(help)) {
        std::printf("%s\n%s", kUsage, kHelp);
        return 0;
    }
    if (parser.isSet(newKey)) {
        if (parser.isSet(key) || !parser.positionalArguments().isEmpty())
            return Usage(QStringLiteral("--new-key takes no other arguments"));
        return NewKey(parser.value(newKey));
    }
    if (!parser.isSet(key) || !parser.isSet(version) || parser.positionalArguments().size() != 1)
        return Usage(QStringLiteral("needs --key, --version and one update file"));
    if (parser.isSet(url) && parser.isSet(name))
        return Usage(QStringLiteral("give --url or --name, not both"));

    const QString filePath = parser.positionalArguments().first();
    platform::UpdateManifest manifest;
    manifest.product = parser.value(product);
    manifest.version = parser.value(version);
    manifest.runParams = parser.value(runParams);
    if (parser.isSet(url)) {
        manifest.fileName = platform::UpdateFileName(QUrl(parser.value(url)));
    } else {
        manifest.fileName =
            parser.isSet(name) ? parser.value(name) : QFileInfo(filePath).fileName();
        // The program names the file after its address, cleaned; a name that cleaning would
        // change could never match.
        if (platform::UpdateFileName(QUrl::fromLocalFile(QLatin1Char('/') + manifest.fileName)) !=
            manifest.fileName)
            return Usage(QStringLiteral("the file name \"%1\" cannot be an address's last "
                                        "segment")
                             .arg(manifest.fileName));
    }
    for (const QString& value :
         {manifest.product, manifest.version, manifest.runParams, parser.value(url)})
        if (!Writable(value))
            return Usage(QStringLiteral("a value on the page cannot hold a double quote or a "
                                        "control character: %1")
                             .arg(value));

    QFile keyFile(parser.value(key));
    if (!keyFile.open(QIODevice::ReadOnly))
        return Fail(
            QStringLiteral("cannot read %1: %2").arg(keyFile.fileName(), keyFile.errorString()));
    const auto secret = QByteArray::fromBase64Encoding(keyFile.read(1024).trimmed(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    if (!secret || secret.decoded.size() != 64)
        return Fail(QStringLiteral("%1 is not a key made with --new-key").arg(keyFile.fileName()));

    QFile update(filePath);
    if (!update.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read %1: %2").arg(filePath, update.errorString()));
    platform::UpdateDigest digest;
    qint64 length = 0;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = update.read(buffer, sizeof buffer);
        if (n < 0)
            return Fail(QStringLiteral("cannot read %1: %2").arg(filePath, update.errorString()));
        if (n == 0)
            break;
        digest.add(buffer, n);
        length += n;
    }
    if (length > platform::updatelimits::kDownloadBytes)
        return Fail(QStringLiteral("%1 is larger than the %2 bytes the program downloads")
                        .arg(filePath)
                        .arg(platform::updatelimits::kDownloadBytes));
    manifest.length = length;
    manifest.digest = digest.result();

    const QByteArray signature = manifest.sign(*secret);
    if (signature.isEmpty())
        return Fail(QStringLiteral("cannot sign: a value is empty or holds a control character"));
    Entry("version", manifest.version);
    if (parser.isSet(url))
        Entry("url", parser.value(url));
    Entry("runparams", manifest.runParams);
    Entry("length", QString::number(manifest.length));
    Entry("digest", QString::fromLatin1(manifest.digest.toHex()));
    Entry("signature", QString::fromLatin1(signature));
    return std::fflush(stdout) == 0 && !std::ferror(stdout)
               ? 0
               : Fail(QStringLiteral("cannot write the entries"));
}

// tallowind-sign: the maker's side of the update channel. Makes a signing key, and prints the
// update page's entries for an update file, signed with that key.

#include "platform/update/UpdateLimits.h"
#include "platform/update/UpdateManifest.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace limits = platform::updatelimits;

constexpr const char* kUsage =
    "Usage: tallowind-sign --key SECRET_KEY_FILE --version VERSION [--date TEXT]\n"
    "                      [--expires YYYY-MM-DD | --expires DAYS] [--runparams TEXT]\n"
    "                      [--url URL | --name NAME] [--readme URL --readme-file FILE]\n"
    "                      [--product NAME] UPDATE_FILE\n"
    "       tallowind-sign --new-key SECRET_KEY_FILE\n"
    "       tallowind-sign --public-key SECRET_KEY_FILE\n";

constexpr const char* kHelp =
    "Prints the entries of Tallowind's update page for UPDATE_FILE: version, date, expires,\n"
    "url (with --url), runparams, length, digest (BLAKE2b-512), the read-me's entries (with\n"
    "--readme) and signature (Ed25519 over all of them, the product and the file's name).\n"
    "Paste them into the page, one per line. The signature is checked before it is printed.\n"
    "\n"
    "  --key FILE         the secret key made with --new-key (its owner's alone: mode 600)\n"
    "  --version V        the update's version, dotted whole numbers (1.0.02)\n"
    "  --date TEXT        the page's date entry, shown to the user (default today's)\n"
    "  --expires WHEN     the last day (UTC) the page is good: a date, YYYY-MM-DD, or a\n"
    "                     number of days from today (default 90, at most 366); sign the\n"
    "                     page again before then\n"
    "  --runparams TEXT   the parameters the update starts with (default none)\n"
    "  --url URL          the page's url entry, as written there; the file's name is its last\n"
    "                     segment\n"
    "  --name NAME        the file's name when --url is not given (default UPDATE_FILE's own)\n"
    "  --readme URL       the page's readme entry, as written there ...\n"
    "  --readme-file FILE ... and the read-me it names (at most 1 MiB)\n"
    "  --product NAME     the product (default Tallowind)\n"
    "  --new-key FILE     make a new secret key in FILE (readable by its owner only; never\n"
    "                     overwritten) and print its public key, base64, for the program's\n"
    "                     list of keys\n"
    "  --public-key FILE  print the public key of a secret key made with --new-key\n"
    "\n"
    "Names and versions that the program would refuse are refused here too: a file name with\n"
    "a path separator, a leading dot or an invisible or direction-changing character, a\n"
    "version other than dotted whole numbers.\n"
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

QString ErrnoText() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Reads a regular file of at most `maxBytes`, piece by piece into `sink`. Its size is known
// before a byte is read: a device (/dev/zero), a pipe or a file over the limit is refused
// without waiting on it. With `ownerOnly`, a file that others may read or write is refused.
bool ReadFile(const QString& path, qint64 maxBytes, bool ownerOnly,
              const std::function<void(const char*, qint64)>& sink, QString* why) {
    // Not blocking at the open, which a pipe would.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *why = QStringLiteral("cannot read %1: %2").arg(path, ErrnoText());
        return false;
    }
    struct stat st;
    auto refuse = [&](const QString& text) {
        ::close(fd);
        *why = text;
        return false;
    };
    if (::fstat(fd, &st) != 0)
        return refuse(QStringLiteral("cannot read %1: %2").arg(path, ErrnoText()));
    if (!S_ISREG(st.st_mode))
        return refuse(QStringLiteral("%1 is not a regular file").arg(path));
    if (st.st_size > maxBytes)
        return refuse(
            QStringLiteral("%1 is larger than the %2 bytes allowed").arg(path).arg(maxBytes));
    if (ownerOnly && (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return refuse(QStringLiteral("%1 can be read or written by others (mode %2); make it "
                                     "its owner's alone: chmod 600 %1")
                          .arg(path)
                          .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0')));
    const qint64 size = st.st_size;
    qint64 total = 0;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return refuse(QStringLiteral("cannot read %1: %2").arg(path, ErrnoText()));
        if (n == 0)
            break;
        total += n;
        if (total > size)
            break;
        sink(buffer, n);
    }
    ::close(fd);
    if (total != size) {
        *why = QStringLiteral("%1 changed while it was read").arg(path);
        return false;
    }
    return true;
}

// The length and BLAKE2b-512 digest of a file of at most `maxBytes`, as the manifest signs them.
bool DigestFile(const QString& path, qint64 maxBytes, qint64* length, QByteArray* digest,
                QString* why) {
    platform::UpdateDigest sum;
    qint64 total = 0;
    const bool read = ReadFile(
        path, maxBytes, false,
        [&](const char* data, qint64 n) {
            sum.add(data, n);
            total += n;
        },
        why);
    if (read) {
        *length = total;
        *digest = sum.result();
    }
    return read;
}

int NewKey(const QString& path) {
    const platform::UpdateKeyPair pair = platform::UpdateKeyPair::generate();
    if (pair.secretKey.isEmpty())
        return Fail(QStringLiteral("cannot make a key"));
    // Created owner-only from the start, and never over an existing key.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return Fail(QStringLiteral("cannot create %1: %2").arg(path, ErrnoText()));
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

// The secret key in `path` and its public key, or the reason it cannot sign.
bool ReadKey(const QString& path, QByteArray* secret, QByteArray* publicKey, QString* why) {
    QByteArray text;
    if (!ReadFile(
            path, 1024, true, [&](const char* data, qint64 n) { text.append(data, n); }, why))
        return false;
    const auto decoded =
        QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 64) {
        *why = QStringLiteral("%1 is not a key made with --new-key").arg(path);
        return false;
    }
    // The second half of a secret key is the public key its first half makes.
    *publicKey = platform::UpdateKeyPair::publicKeyOf(*decoded);
    if (publicKey->isEmpty() || *publicKey != decoded.decoded.mid(32)) {
        *why = QStringLiteral("%1 is damaged: its two halves do not belong together").arg(path);
        return false;
    }
    *secret = *decoded;
    return true;
}

int PublicKey(const QString& path) {
    QByteArray secret, publicKey;
    QString why;
    if (!ReadKey(path, &secret, &publicKey, &why))
        return Fail(why);
    std::printf("%s\n", publicKey.toBase64().constData());
    return std::fflush(stdout) == 0 && !std::ferror(stdout)
               ? 0
               : Fail(QStringLiteral("cannot write the public key"));
}

// A value the page can carry: one line, no double quote (a value ends at the next one).
bool Writable(const QString& value) {
    for (const QChar c : value)
        if (c == QLatin1Char('"') || c.category() == QChar::Other_Control ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    return true;
}

// The last day the page is good, from a date or a number of days; empty, with the reason,
// when it is not one the program takes.
QString Expiry(const QString& when, const QDate& today, QString* why) {
    static const QRegularExpression kDays(QStringLiteral("^[0-9]{1,6}$"));
    QString expires = when;
    if (kDays.match(when).hasMatch()) {
        const int days = when.toInt();
        if (days < 1 || days > limits::kMaxPageLifeDays) {
            *why = QStringLiteral("--expires takes 1 to %1 days").arg(limits::kMaxPageLifeDays);
            return {};
        }
        expires = today.addDays(days).toString(Qt::ISODate);
    }
    if (const QString problem =
            platform::UpdateExpiryProblem(expires, today, limits::kMaxPageLifeDays);
        !problem.isEmpty()) {
        *why = QStringLiteral("--expires %1: %2").arg(when, problem);
        return {};
    }
    return expires;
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
    const QCommandLineOption date(QStringLiteral("date"), {}, QStringLiteral("text"));
    const QCommandLineOption expires(QStringLiteral("expires"), {}, QStringLiteral("when"));
    const QCommandLineOption runParams(QStringLiteral("runparams"), {}, QStringLiteral("text"));
    const QCommandLineOption url(QStringLiteral("url"), {}, QStringLiteral("url"));
    const QCommandLineOption name(QStringLiteral("name"), {}, QStringLiteral("name"));
    const QCommandLineOption readMe(QStringLiteral("readme"), {}, QStringLiteral("url"));
    const QCommandLineOption readMeFile(QStringLiteral("readme-file"), {}, QStringLiteral("file"));
    const QCommandLineOption product(QStringLiteral("product"), {}, QStringLiteral("name"),
                                     QStringLiteral("Tallowind"));
    const QCommandLineOption newKey(QStringLiteral("new-key"), {}, QStringLiteral("file"));
    const QCommandLineOption publicKey(QStringLiteral("public-key"), {}, QStringLiteral("file"));
    const QCommandLineOption help(QStringLiteral("help"));
    parser.addOptions({key, version, date, expires, runParams, url, name, readMe, readMeFile,
                       product, newKey, publicKey, help});
    if (!parser.parse(app.arguments()))
        return Usage(parser.errorText());
    if (parser.isSet(help)) {
        std::printf("%s\n%s", kUsage, kHelp);
        return 0;
    }
    if (parser.isSet(newKey) || parser.isSet(publicKey)) {
        if (parser.isSet(newKey) == parser.isSet(publicKey) || parser.isSet(key) ||
            !parser.positionalArguments().isEmpty())
            return Usage(QStringLiteral("--new-key and --public-key take no other arguments"));
        return parser.isSet(newKey) ? NewKey(parser.value(newKey))
                                    : PublicKey(parser.value(publicKey));
    }
    if (!parser.isSet(key) || !parser.isSet(version) || parser.positionalArguments().size() != 1)
        return Usage(QStringLiteral("needs --key, --version and one update file"));
    if (parser.isSet(url) && parser.isSet(name))
        return Usage(QStringLiteral("give --url or --name, not both"));
    if (parser.isSet(readMe) != parser.isSet(readMeFile))
        return Usage(QStringLiteral("give --readme and --readme-file together"));

    const QString filePath = parser.positionalArguments().first();
    const QDate today = QDateTime::currentDateTimeUtc().date();
    platform::UpdateManifest manifest;
    manifest.product = parser.value(product);
    manifest.version = parser.value(version);
    manifest.date = parser.isSet(date)
                        ? parser.value(date)
                        : QLocale::c().toString(today, QStringLiteral("MMMM d, yyyy"));
    QString why;
    manifest.expires = Expiry(parser.isSet(expires) ? parser.value(expires)
                                                    : QString::number(limits::kPageLifeDays),
                              today, &why);
    if (manifest.expires.isEmpty())
        return Usage(why);
    manifest.runParams = parser.value(runParams);
    manifest.fileName = parser.isSet(url)
                            ? platform::UpdateFileName(QUrl(parser.value(url).trimmed()))
                        : parser.isSet(name) ? parser.value(name)
                                             : QFileInfo(filePath).fileName();
    manifest.readMe = parser.value(readMe);
    for (const QString& value : {manifest.product, manifest.version, manifest.date,
                                 manifest.runParams, parser.value(url), manifest.readMe})
        if (!Writable(value))
            return Usage(QStringLiteral("a value on the page cannot hold a double quote or a "
                                        "control character: %1")
                             .arg(value));
    // What no client would install is not signed.
    if (manifest.product.isEmpty())
        return Usage(QStringLiteral("--product cannot be empty"));
    if (const QString problem = platform::UpdateVersionProblem(manifest.version);
        !problem.isEmpty())
        return Usage(QStringLiteral("--version %1: %2").arg(manifest.version, problem));
    if (const QString problem = platform::UpdateFileNameProblem(manifest.fileName);
        !problem.isEmpty())
        return Usage(QStringLiteral("the file name \"%1\": %2").arg(manifest.fileName, problem));

    QByteArray secret, ownPublicKey;
    if (!ReadKey(parser.value(key), &secret, &ownPublicKey, &why))
        return Fail(why);

    if (!DigestFile(filePath, limits::kDownloadBytes, &manifest.length, &manifest.digest, &why))
        return Fail(why);
    if (parser.isSet(readMeFile) &&
        !DigestFile(parser.value(readMeFile), limits::kPageBytes, &manifest.readMeLength,
                    &manifest.readMeDigest, &why))
        return Fail(why);
    if (const QString problem = manifest.problem(); !problem.isEmpty())
        return Usage(problem);

    const QByteArray signature = manifest.sign(secret);
    if (signature.isEmpty())
        return Fail(QStringLiteral("cannot sign: a value is empty or holds a control character"));
    // What a client will check, checked here first: a key damaged in a way its halves do not
    // show would sign pages no client takes.
    if (!manifest.verifies(signature, ownPublicKey.toBase64()))
        return Fail(QStringLiteral("the signature made with %1 does not verify: the key is "
                                   "damaged")
                        .arg(parser.value(key)));
    Entry("version", manifest.version);
    Entry("date", manifest.date);
    Entry("expires", manifest.expires);
    if (parser.isSet(url))
        Entry("url", parser.value(url));
    Entry("runparams", manifest.runParams);
    Entry("length", QString::number(manifest.length));
    Entry("digest", QString::fromLatin1(manifest.digest.toHex()));
    if (!manifest.readMe.isEmpty()) {
        Entry("readme", manifest.readMe);
        Entry("readme-length", QString::number(manifest.readMeLength));
        Entry("readme-digest", QString::fromLatin1(manifest.readMeDigest.toHex()));
    }
    Entry("signature", QString::fromLatin1(signature));
    return std::fflush(stdout) == 0 && !std::ferror(stdout)
               ? 0
               : Fail(QStringLiteral("cannot write the entries"));
}

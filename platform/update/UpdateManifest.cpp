/*
 * Checks and signs update manifests with libsodium. canonicalText turns the fields into a fixed
 * text of one line per field. sign makes a detached Ed25519 signature over that text. verifies
 * checks a Base64 signature against one Base64 public key, and verifiesWithAny against a list. The
 * free functions check a file name taken from a URL, a dotted version and an expiry date, each
 * answering an empty text or a translated reason; problem() runs them over the manifest.
 * UpdateDigest streams data into an unkeyed BLAKE2b hash.
 */
#include "platform/update/UpdateManifest.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include <sodium.h>

namespace platform {

namespace {

// The static runs sodium_init once; both 0 and 1 (already initialised) count as ready, and only a
// negative result fails.
bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

const unsigned char* Bytes(const QByteArray& a) {
    return reinterpret_cast<const unsigned char*>(a.constData());
}

// The longest file name most file systems hold, in bytes (NAME_MAX).
constexpr int kNameBytes = 255;

// What would break a line of the canonical text or the page.
bool HasControlCharacter(const QString& text) {
    // A control character (CR and LF among them) or a Unicode line or paragraph separator would
    // let a field open a new line of the canonical text.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return true;
    return false;
}

// A code point that shows nothing, or shows something other than itself by turning the
// direction of the text around it.
bool Invisible(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format: // U+200B..U+200F, U+202A..U+202E, U+2060..U+2069, U+FEFF ...
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    // Of the space separators only the plain space passes; no-break and other wide spaces are
    // refused.
    case QChar::Separator_Space:
        return c != U' ';
    default:
        break;
    }
    // Blank by their look, though letters or marks by category: the combining grapheme
    // joiner, the Hangul fillers and the variation selectors.
    return c == 0x034F || c == 0x115F || c == 0x1160 || c == 0x3164 || c == 0xFFA0 ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

// The first invisible code point of `text`, or 0; a lone surrogate counts as itself.
char32_t FirstInvisible(const QString& text) {
    // A surrogate pair is combined before the test, so a supplementary code point such as a
    // variation selector above U+FFFF is caught; an unpaired half is tested alone and falls into
    // Other_Surrogate.
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (Invisible(c))
            return c;
    }
    return 0;
}

QString CodePoint(char32_t c) {
    // Pads to at least four upper-case hex digits: 0x200B gives "U+200B", 0xE0100 gives "U+E0100".
    return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// The segment is cut while still percent-encoded, so "a%2Fb" stays one segment and decodes to
// "a/b", which UpdateFileNameProblem refuses; an address ending in "/" gives an empty name.
QString UpdateFileName(const QUrl& url) {
    // Decoded after it is split off, so that an encoded slash stays in the name to be refused.
    const QString segment = url.path(QUrl::FullyEncoded).section(QLatin1Char('/'), -1);
    // A byte-order mark at the start is part of the name, not a hint to drop.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    // With ConvertInitialBom a leading U+FEFF stays in the decoded text, where FirstInvisible
    // refuses it as a format character.
    return utf8(QByteArray::fromPercentEncoding(segment.toLatin1()));
}

QString UpdateFileNameProblem(const QString& name) {
    if (name.isEmpty())
        return QCoreApplication::translate("platform::UpdateManifest",
                                           "The update's address names no file.");
    // Measured in UTF-8 bytes: 128 two-byte letters make 256 bytes and fail, though the name has
    // only 128 characters.
    if (name.toUtf8().size() > kNameBytes)
        return QCoreApplication::translate("platform::UpdateManifest",
                                           "The update's file name is longer than %1 bytes.")
            .arg(kNameBytes);
    // Both separators are refused whatever the platform.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QCoreApplication::translate("platform::UpdateManifest",
                                           "The update's file name holds a path separator.");
    // Also refuses "." and "..".
    if (name.startsWith(QLatin1Char('.')))
        return QCoreApplication::translate("platform::UpdateManifest",
                                           "The update's file name begins with a dot.");
    if (const char32_t c = FirstInvisible(name))
        return QCoreApplication::translate(
                   "platform::UpdateManifest",
                   "The update's file name holds an invisible or direction-changing character "
                   "(%1).")
            .arg(CodePoint(c));
    return {};
}

QString UpdateVersionProblem(const QString& version) {
    // One to eight parts of one to nine digits, with nothing around them: "1.0.02" and "2.10"
    // pass, "v2", "1." and " 1.0" fail.
    static const QRegularExpression kDotted(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9}){0,7}$"));
    if (!kDotted.match(version).hasMatch())
        return QCoreApplication::translate(
            "platform::UpdateManifest",
            "The update's version is not made of dotted whole numbers (such as 1.0.02).");
    return {};
}

QDate UpdateExpiryDate(const QString& expires) {
    // Only the exact four-two-two digit shape reaches fromString; an impossible month or day still
    // yields an invalid QDate.
    static const QRegularExpression kIsoDate(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    if (!kIsoDate.match(expires).hasMatch())
        return {};
    return QDate::fromString(expires, Qt::ISODate);
}

// The expiry day itself still passes; with maxDays 366, a date 366 days ahead passes and one 367
// days ahead fails.
QString UpdateExpiryProblem(const QString& expires, const QDate& today, int maxDays) {
    const QDate last = UpdateExpiryDate(expires);
    if (!last.isValid())
        return QCoreApplication::translate(
            "platform::UpdateManifest",
            "The update page's expiry is not a date of the form YYYY-MM-DD.");
    if (last < today)
        return QCoreApplication::translate("platform::UpdateManifest",
                                           "The update page expired on %1.")
            .arg(expires);
    if (today.daysTo(last) > maxDays)
        return QCoreApplication::translate(
                   "platform::UpdateManifest",
                   "The update page is signed to be good until %1, more than %2 days ahead.")
            .arg(expires)
            .arg(maxDays);
    return {};
}

struct UpdateDigest::State {
    crypto_generichash_state hash;
};

UpdateDigest::UpdateDigest() : state_(std::make_unique<State>()) {
    SodiumReady();
    // Unkeyed (null key, length 0) with kBytes of output; SodiumReady makes sure the library is
    // initialised first.
    crypto_generichash_init(&state_->hash, nullptr, 0, kBytes);
}

UpdateDigest::~UpdateDigest() = default;

void UpdateDigest::add(const char* data, qint64 size) {
    crypto_generichash_update(&state_->hash, reinterpret_cast<const unsigned char*>(data),
                              static_cast<unsigned long long>(size));
}

// Finalises the hash, so all data must have been added before this one call.
QByteArray UpdateDigest::result() {
    QByteArray out(kBytes, Qt::Uninitialized);
    crypto_generichash_final(&state_->hash, reinterpret_cast<unsigned char*>(out.data()), kBytes);
    return out;
}

UpdateKeyPair UpdateKeyPair::generate() {
    UpdateKeyPair pair;
    // When the library cannot be initialised, both keys stay empty.
    if (!SodiumReady())
        return pair;
    pair.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    pair.secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(pair.publicKey.data()),
                        reinterpret_cast<unsigned char*>(pair.secretKey.data()));
    return pair;
}

// The whole key pair is rebuilt from the seed; the rebuilt secret key is only a by-product and is
// wiped before returning. A key of the wrong size gives an empty answer.
QByteArray UpdateKeyPair::publicKeyOf(const QByteArray& secretKey) {
    if (secretKey.size() != crypto_sign_SECRETKEYBYTES || !SodiumReady())
        return {};
    QByteArray publicKey(crypto_sign_PUBLICKEYBYTES, Qt::Uninitialized);
    QByteArray secret(crypto_sign_SECRETKEYBYTES, Qt::Uninitialized);
    // The seed is the secret key's first half.
    crypto_sign_seed_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                             reinterpret_cast<unsigned char*>(secret.data()), Bytes(secretKey));
    sodium_memzero(secret.data(), static_cast<size_t>(secret.size()));
    return publicKey;
}

QByteArray UpdateManifest::canonicalText() const {
    const bool hasReadMe = !readMe.isEmpty();
    // The read-me's length and digest are checked only when a read-me is named; an empty answer
    // makes both sign and verifies fail.
    if (length < 0 || digest.size() != UpdateDigest::kBytes ||
        (hasReadMe && (readMeLength < 0 || readMeDigest.size() != UpdateDigest::kBytes)))
        return {};
    for (const QString* field :
         {&product, &version, &date, &expires, &fileName, &runParams, &readMe})
        if (HasControlCharacter(*field))
            return {};
    // A fixed first line, then one "name: value" line per field in a fixed order, so equal fields
    // give equal bytes; digests are lower-case hex. The read-me lines appear only with a read-me.
    QByteArray text = "tallowind-update-manifest-2\n";
    text += "product: " + product.toUtf8() + '\n';
    text += "version: " + version.toUtf8() + '\n';
    text += "date: " + date.toUtf8() + '\n';
    text += "expires: " + expires.toUtf8() + '\n';
    text += "file: " + fileName.toUtf8() + '\n';
    text += "runparams: " + runParams.toUtf8() + '\n';
    text += "length: " + QByteArray::number(length) + '\n';
    text += "blake2b-512: " + digest.toHex() + '\n';
    if (hasReadMe) {
        text += "readme: " + readMe.toUtf8() + '\n';
        text += "readme-length: " + QByteArray::number(readMeLength) + '\n';
        text += "readme-blake2b-512: " + readMeDigest.toHex() + '\n';
    }
    return text;
}

// The checks run in this order, and the first failure is the answer. The date is checked only for
// invisible characters, and the expiry only for its shape; whether it has passed is left to
// UpdateExpiryProblem.
QString UpdateManifest::problem() const {
    if (product.isEmpty())
        return QCoreApplication::translate("platform::UpdateManifest",
                                           "The update names no product.");
    if (QString why = UpdateVersionProblem(version); !why.isEmpty())
        return why;
    if (QString why = UpdateFileNameProblem(fileName); !why.isEmpty())
        return why;
    if (!UpdateExpiryDate(expires).isValid())
        return QCoreApplication::translate(
            "platform::UpdateManifest",
            "The update page's expiry is not a date of the form YYYY-MM-DD.");
    if (const char32_t c = FirstInvisible(date))
        return QCoreApplication::translate(
                   "platform::UpdateManifest",
                   "The update's date holds an invisible or direction-changing character (%1).")
            .arg(CodePoint(c));
    return {};
}

QByteArray UpdateManifest::sign(const QByteArray& secretKey) const {
    const QByteArray text = canonicalText();
    // A manifest with any problem is refused as well; the answer is the Base64 signature, or empty
    // on any refusal.
    if (text.isEmpty() || !problem().isEmpty() || secretKey.size() != crypto_sign_SECRETKEYBYTES ||
        !SodiumReady())
        return {};
    QByteArray signature(crypto_sign_BYTES, Qt::Uninitialized);
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr, Bytes(text),
                         static_cast<unsigned long long>(text.size()), Bytes(secretKey));
    return signature.toBase64();
}

bool UpdateManifest::verifies(const QByteArray& signatureBase64,
                              const QByteArray& publicKeyBase64) const {
    const QByteArray text = canonicalText();
    // Strict decoding after trimming surrounding blanks: any invalid character fails the decode
    // rather than being skipped, and the sizes are checked before libsodium sees the bytes.
    const auto strict = QByteArray::AbortOnBase64DecodingErrors;
    const auto signature = QByteArray::fromBase64Encoding(signatureBase64.trimmed(), strict);
    const auto key = QByteArray::fromBase64Encoding(publicKeyBase64.trimmed(), strict);
    if (text.isEmpty() || !signature || !key || signature.decoded.size() != crypto_sign_BYTES ||
        key.decoded.size() != crypto_sign_PUBLICKEYBYTES || !SodiumReady())
        return false;
    return crypto_sign_verify_detached(Bytes(*signature), Bytes(text),
                                       static_cast<unsigned long long>(text.size()),
                                       Bytes(*key)) == 0;
}

bool UpdateManifest::verifiesWithAny(const QByteArray& signatureBase64,
                                     const QList<QByteArray>& publicKeysBase64) const {
    // Keys are tried in list order and the first that verifies ends the search; an empty list
    // gives false.
    for (const QByteArray& key : publicKeysBase64)
        if (verifies(signatureBase64, key))
            return true;
    return false;
}

} // namespace platform

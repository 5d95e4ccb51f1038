#include "platform/update/UpdateManifest.h"

#include <QUrl>

#include <sodium.h>

namespace platform {

namespace {

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

const unsigned char* Bytes(const QByteArray& a) {
    return reinterpret_cast<const unsigned char*>(a.constData());
}

bool HasControlCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return true;
    return false;
}

} // namespace

QString UpdateFileName(const QUrl& url) {
    QString name = url.path().section(QLatin1Char('/'), -1);
    name.remove(QLatin1Char('\\'));
    while (name.contains(QLatin1String("..")))
        name.replace(QLatin1String(".."), QLatin1String("."));
    QString clean;
    for (const QChar c : name)
        if (!c.isNull() && c.category() != QChar::Other_Control)
            clean += c;
    while (clean.startsWith(QLatin1Char('.')))
        clean.remove(0, 1);
    return clean.isEmpty() ? QStringLiteral("update") : clean;
}

struct UpdateDigest::State {
    crypto_generichash_state hash;
};

UpdateDigest::UpdateDigest() : state_(std::make_unique<State>()) {
    SodiumReady();
    crypto_generichash_init(&state_->hash, nullptr, 0, kBytes);
}

UpdateDigest::~UpdateDigest() = default;

void UpdateDigest::add(const char* data, qint64 size) {
    crypto_generichash_update(&state_->hash, reinterpret_cast<const unsigned char*>(data),
                              static_cast<unsigned long long>(size));
}

QByteArray UpdateDigest::result() {
    QByteArray out(kBytes, Qt::Uninitialized);
    crypto_generichash_final(&state_->hash, reinterpret_cast<unsigned char*>(out.data()), kBytes);
    return out;
}

UpdateKeyPair UpdateKeyPair::generate() {
    UpdateKeyPair pair;
    if (!SodiumReady())
        return pair;
    pair.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    pair.secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(pair.publicKey.data()),
                        reinterpret_cast<unsigned char*>(pair.secretKey.data()));
    return pair;
}

QByteArray UpdateManifest::canonicalText() const {
    if (product.isEmpty() || version.isEmpty() || fileName.isEmpty() || length < 0 ||
        digest.size() != UpdateDigest::kBytes)
        return {};
    for (const QString* field : {&product, &version, &fileName, &runParams})
        if (HasControlCharacter(*field))
            return {};
    QByteArray text = "tallowind-update-manifest-1\n";
    text += "product: " + product.toUtf8() + '\n';
    text += "version: " + version.toUtf8() + '\n';
    text += "file: " + fileName.toUtf8() + '\n';
    text += "runparams: " + runParams.toUtf8() + '\n';
    text += "length: " + QByteArray::number(length) + '\n';
    text += "blake2b-512: " + digest.toHex() + '\n';
    return text;
}

QByteArray UpdateManifest::sign(const QByteArray& secretKey) const {
    const QByteArray text = canonicalText();
    if (text.isEmpty() || secretKey.size() != crypto_sign_SECRETKEYBYTES || !SodiumReady())
        return {};
    QByteArray signature(crypto_sign_BYTES, Qt::Uninitialized);
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr, Bytes(text),
                         static_cast<unsigned long long>(text.size()), Bytes(secretKey));
    return signature.toBase64();
}

bool UpdateManifest::verifies(const QByteArray& signatureBase64,
                              const QByteArray& publicKeyBase64) const {
    const QByteArray text = canonicalText();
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

} // namespace platform

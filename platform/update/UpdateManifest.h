#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>

class QUrl;

namespace platform {

// The name an update file takes on this machine: the last segment of its address, without
// path separators, "..", leading dots or control characters ("update" when nothing is left).
QString UpdateFileName(const QUrl& url);

// BLAKE2b-512 of a byte stream, fed piece by piece as it arrives.
class UpdateDigest {
public:
    static constexpr int kBytes = 64;

    UpdateDigest();
    ~UpdateDigest();
    UpdateDigest(const UpdateDigest&) = delete;
    UpdateDigest& operator=(const UpdateDigest&) = delete;

    void add(const char* data, qint64 size);
    // The digest of everything added; ends the stream.
    QByteArray result();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// A maker's key pair for signing updates (Ed25519), both halves raw.
struct UpdateKeyPair {
    QByteArray publicKey; // 32 bytes
    QByteArray secretKey; // 64 bytes
    static UpdateKeyPair generate();
};

// What the maker vouches for in one update: the product, its version, the file's name, the
// parameters it starts with, its length and its digest. The signature covers one canonical
// text of all six, so no entry of the update page can be changed or swapped for another
// update's without the signature failing.
struct UpdateManifest {
    QString product;
    QString version;
    QString fileName;
    QString runParams;
    qint64 length = -1;
    QByteArray digest; // BLAKE2b-512, raw

    // One "name: value" line per field after a format line, each ending in "\n"; empty when
    // a field cannot be written unambiguously (empty product, version or name, a control
    // character, a negative length, a digest of the wrong size).
    QByteArray canonicalText() const;

    // The Ed25519 signature of the canonical text, base64; empty when there is no text or the
    // key is not a 64-byte secret key.
    QByteArray sign(const QByteArray& secretKey) const;

    // Whether `signatureBase64` is the holder of `publicKeyBase64` signing this manifest.
    bool verifies(const QByteArray& signatureBase64, const QByteArray& publicKeyBase64) const;
};

} // namespace platform

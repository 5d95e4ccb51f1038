#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>

class QDate;
class QUrl;

namespace platform {

// The name an update file takes on this machine: the last segment of its address's path, as
// it stands (decoded, an encoded slash included); UpdateFileNameProblem() says whether a
// client takes it.
QString UpdateFileName(const QUrl& url);

// The rules a client holds an update to, for the user; each says why no client would install
// it, empty when one would. The program and the signing command ask the same functions, so
// nothing is signed that clients refuse.
//
// A file name: not empty, at most 255 bytes, no path separator, no leading dot, and no
// character that is invisible or turns the text's direction - control and format characters
// (U+200B..U+200F, U+202A..U+202E, U+2060..U+2069, U+FEFF among them), line and paragraph
// separators, spaces other than the plain one, surrogates, private-use and unassigned code
// points - so that the name the user is shown is the name on the disk.
QString UpdateFileNameProblem(const QString& name);
// A version: dotted whole numbers, 1 to 8 components of 1 to 9 digits ("1.0.02").
QString UpdateVersionProblem(const QString& version);
// A page's expiry, YYYY-MM-DD, the last day (UTC) it is good: not before `today`, and at
// most `maxDays` after it.
QString UpdateExpiryProblem(const QString& expires, const QDate& today, int maxDays);
// The date of an expiry text; invalid unless it is exactly YYYY-MM-DD.
QDate UpdateExpiryDate(const QString& expires);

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
    QByteArray secretKey; // 64 bytes: the seed, then the public key
    static UpdateKeyPair generate();
    // The public key that the seed of `secretKey` makes; empty unless it is 64 bytes. A key
    // whose second half differs is damaged.
    static QByteArray publicKeyOf(const QByteArray& secretKey);
};

// What the maker vouches for in one update: the product, its version and date, the last day
// the page is good, the file's name, the parameters it starts with, its length and digest,
// and the read-me's address, length and digest. The signature covers one canonical text of
// them all, so no entry of the update page can be changed, kept beyond its day or swapped for
// another update's without the signature failing.
struct UpdateManifest {
    QString product;
    QString version;
    QString date;    // the page's date entry, shown as it stands
    QString expires; // YYYY-MM-DD (UTC)
    QString fileName;
    QString runParams;
    qint64 length = -1;
    QByteArray digest; // BLAKE2b-512, raw
    QString readMe;    // the page's read-me entry as written; none when empty
    qint64 readMeLength = -1;
    QByteArray readMeDigest;

    // A format line, then one "name: value" line per field, each ending in "\n" (the three
    // read-me lines only when there is a read-me); empty when a field cannot be written
    // unambiguously (a control character, a negative length, a digest of the wrong size).
    QByteArray canonicalText() const;

    // Why no client installs this update (product, version, file name, expiry form, date);
    // empty when one does. Whether the page is still good is the client's to judge by its
    // own clock.
    QString problem() const;

    // The Ed25519 signature of the canonical text, base64; empty when there is no text, a
    // problem, or the key is not a 64-byte secret key.
    QByteArray sign(const QByteArray& secretKey) const;

    // Whether `signatureBase64` is the holder of `publicKeyBase64` signing this manifest.
    bool verifies(const QByteArray& signatureBase64, const QByteArray& publicKeyBase64) const;
    // Whether it is the holder of any of them (a product may have a key on its way out and
    // one on its way in).
    bool verifiesWithAny(const QByteArray& signatureBase64,
                         const QList<QByteArray>& publicKeysBase64) const;
};

} // namespace platform

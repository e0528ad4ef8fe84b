/*
 * Turns a PIN into a self-describing text and checks entries against it. hash() draws a random
 * salt and writes prefix, iteration count, salt and digest; verify() takes that text apart with
 * split(), derives a digest from the entered code with the stored salt and count, and compares the
 * two.
 */
#include "core/PinHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace PinHash {

namespace {
constexpr auto PREFIX = "pbkdf2-sha256";
// A PIN is checked once per entry on the pad; a sync writes about ten of them.
constexpr int ITERATIONS = 10000;
// Must stay a multiple of four, since hash() fills the salt as 32-bit words: 16 bytes are 4 words.
constexpr int SALT_BYTES = 16;
constexpr int DIGEST_BYTES = 32;

QByteArray derive(const QString &pin, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, pin.toUtf8(), salt, iterations, DIGEST_BYTES);
}

struct Parts {
    int iterations = 0;
    QByteArray salt;
    QByteArray digest;
};

bool split(const QString &text, Parts &out)
{
    // Base64 has no "$", so a well-formed text gives exactly four parts.
    const QStringList p = text.split(u'$');
    if (p.size() != 4 || p[0] != QLatin1String(PREFIX))
        return false;
    bool ok = false;
    // The count comes from the text, so PINs stored earlier still verify after ITERATIONS is
    // changed. The upper bound keeps a damaged count from stalling the check. On false, `out` may
    // be partly filled and must not be used.
    out.iterations = p[1].toInt(&ok);
    if (!ok || out.iterations < 1 || out.iterations > 10'000'000)
        return false;
    auto salt = QByteArray::fromBase64Encoding(p[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    auto digest = QByteArray::fromBase64Encoding(p[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !digest || salt.decoded.isEmpty() || digest.decoded.size() != DIGEST_BYTES)
        return false;
    out.salt = *salt;
    out.digest = *digest;
    return true;
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Collects the differing bits of every byte; it stays 0 only when all bytes agree.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
} // namespace

// The same PIN gives a different text on each call, so compare through verify(), not by equality.
QString hash(const QString &pin)
{
    if (pin.isEmpty())
        return QString();
    QByteArray salt(SALT_BYTES, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), SALT_BYTES / 4);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(PREFIX))
        .arg(ITERATIONS)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(derive(pin, salt, ITERATIONS).toBase64()));
}

bool isHash(const QString &text)
{
    Parts p;
    return split(text, p);
}

bool verify(const QString &code, const QString &stored)
{
    if (code.isEmpty())
        return false;
    Parts p;
    if (!split(stored, p))
        return false;
    return sameBytes(derive(code, p.salt, p.iterations), p.digest);
}

} // namespace PinHash

/*
 * Reads and writes the update description, lines of "versie=" and "bestand=<sha256 hex> <size>
 * <name>", rejecting file names that could leave a relative folder. Descriptions are signed and
 * verified with libsodium detached signatures, accepted raw or base64; sodiumReady runs
 * sodium_init once before any signing, verifying or key generation. compareVersions orders dotted
 * version texts numerically, and sha256Hex produces the lowercase hashes that parsed descriptions
 * store.
 */
#include "platform/update/updatedescription.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QStringList>

#include <sodium.h>

namespace {
bool sodiumReady()
{
    // The static local runs sodium_init once; it returns 0, or 1 when already initialised, and -1
    // on failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}
} // namespace

bool isSafeUpdateFileName(const QString &name)
{
    // Rejects absolute paths, backslash separators and colons, as in drive letters.
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1Char(':')))
        return false;
    // Empty segments from "a//b" or a trailing "/" fail, as do "." and "..".
    for (const QString &part : name.split(QLatin1Char('/')))
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.category() == QChar::Other_Control)
            return false;
    return true;
}

std::optional<UpdateDescription> parseUpdateDescription(const QByteArray &text, QString &error)
{
    // Hash of 64 hex digits, size in decimal, then the name as the rest of the line, spaces
    // included.
    static const QRegularExpression fileLine(QStringLiteral("^([0-9a-fA-F]{64}) (\\d+) (.+)$"));
    UpdateDescription description;
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    // Trimming also drops the "\r" of CRLF lines. Unknown keys are ignored, a later "versie"
    // overwrites an earlier one, and a single bad "bestand" line fails the whole description.
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QString key = line.section(QLatin1Char('='), 0, 0).trimmed().toLower();
        const QString value = line.section(QLatin1Char('='), 1).trimmed();
        if (key == QLatin1String("versie")) {
            description.version = value;
        } else if (key == QLatin1String("bestand")) {
            const QRegularExpressionMatch m = fileLine.match(value);
            if (!m.hasMatch()) {
                error = QStringLiteral("Onleesbare regel in de update-beschrijving: ") + line;
                return std::nullopt;
            }
            const QString name = m.captured(3);
            if (!isSafeUpdateFileName(name)) {
                error = QStringLiteral("Ongeldige bestandsnaam in de update-beschrijving: ") + name;
                return std::nullopt;
            }
            // The hash is lowercased to match sha256Hex output.
            description.files << UpdateFile{name, m.captured(1).toLower().toLatin1(),
                                            m.captured(2).toLongLong()};
        }
    }
    if (description.version.isEmpty() || description.files.isEmpty()) {
        error = QStringLiteral("De update-beschrijving noemt geen versie of geen bestanden.");
        return std::nullopt;
    }
    return description;
}

QByteArray writeUpdateDescription(const UpdateDescription &description)
{
    // Writes the form parseUpdateDescription reads back.
    QByteArray out = "versie=" + description.version.toUtf8() + '\n';
    for (const UpdateFile &f : description.files)
        out +=
            "bestand=" + f.sha256 + ' ' + QByteArray::number(f.size) + ' ' + f.name.toUtf8() + '\n';
    return out;
}

// Parts compare as integers, with missing or non-numeric parts counting as 0: "1.2" equals
// "1.2.0", "1.10" is after "1.9". Returns -1, 0 or 1.
int compareVersions(const QString &a, const QString &b)
{
    const QStringList pa = a.split(QLatin1Char('.')), pb = b.split(QLatin1Char('.'));
    for (int i = 0; i < qMax(pa.size(), pb.size()); ++i) {
        const int x = i < pa.size() ? pa[i].toInt() : 0, y = i < pb.size() ? pb[i].toInt() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool verifyUpdateSignature(const QByteArray &data, const QByteArray &signature,
                           const QByteArray &publicKey)
{
    if (!sodiumReady() || publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    // A signature of exactly crypto_sign_BYTES is taken as raw; any other size is decoded as
    // base64, as signUpdateDescription writes it.
    QByteArray raw = signature;
    if (raw.size() != crypto_sign_BYTES)
        raw = QByteArray::fromBase64(signature.trimmed());
    if (raw.size() != crypto_sign_BYTES)
        return false;
    return crypto_sign_verify_detached(
               reinterpret_cast<const unsigned char *>(raw.constData()),
               reinterpret_cast<const unsigned char *>(data.constData()), quint64(data.size()),
               reinterpret_cast<const unsigned char *>(publicKey.constData())) == 0;
}

QByteArray signUpdateDescription(const QByteArray &data, const QByteArray &secretKey)
{
    // A wrong key size or failed initialisation gives an empty result rather than a signature.
    if (!sodiumReady() || secretKey.size() != crypto_sign_SECRETKEYBYTES)
        return {};
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(data.constData()),
                         quint64(data.size()),
                         reinterpret_cast<const unsigned char *>(secretKey.constData()));
    return signature.toBase64();
}

std::pair<QByteArray, QByteArray> newUpdateKeyPair()
{
    QByteArray publicKey(crypto_sign_PUBLICKEYBYTES, '\0'),
        secretKey(crypto_sign_SECRETKEYBYTES, '\0');
    if (sodiumReady())
        crypto_sign_keypair(reinterpret_cast<unsigned char *>(publicKey.data()),
                            reinterpret_cast<unsigned char *>(secretKey.data()));
    // Public key first, secret key second.
    return {publicKey, secretKey};
}

QByteArray sha256Hex(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

#pragma once

// The update description on the update server: a signed text that names the new version and,
// per file, its SHA-256, size and name relative to the program's folder:
//
//   versie=1.2.0.0
//   bestand=<sha256 in hex> <size> <name>
//
// Beside it lies "<description>.sig": the Ed25519 signature of the description's bytes, in
// base64. Only a description signed with the key built into the program is used.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct UpdateFile
{
    QString name;
    QByteArray sha256; // hex, lower case
    qint64 size = 0;
};

struct UpdateDescription
{
    QString version;
    QList<UpdateFile> files;
};

// nullopt with the reason in error for a malformed description or a file name that would leave
// the program's folder.
std::optional<UpdateDescription> parseUpdateDescription(const QByteArray &text, QString &error);
QByteArray writeUpdateDescription(const UpdateDescription &description);

// A name inside the program's folder: relative, no "..", no backslash, no control characters.
bool isSafeUpdateFileName(const QString &name);

// Compares dotted version numbers number by number: <0, 0, >0.
int compareVersions(const QString &a, const QString &b);

// Ed25519 through libsodium. The public key is 32 bytes, the secret key 64, the signature
// (base64 text or 64 raw bytes) 64.
bool verifyUpdateSignature(const QByteArray &data, const QByteArray &signature,
                           const QByteArray &publicKey);
QByteArray signUpdateDescription(const QByteArray &data, const QByteArray &secretKey); // base64
// A new key pair: (public, secret).
std::pair<QByteArray, QByteArray> newUpdateKeyPair();

QByteArray sha256Hex(const QByteArray &data);

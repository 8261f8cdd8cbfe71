// Makes a signed update description for the update server.
//
//   zelk-update-maken --nieuwe-sleutel <secret key file>
//       writes a new key pair: the secret half (base64) into the file, mode 0600, and prints the
//       public half in hex for the program's built-in key.
//   zelk-update-maken --sleutel <secret key file> --versie 1.2.0.0 --uit <zelk.INF> <files...>
//       files are named relative to the current folder, as they lie beside the program.

#include "platform/update/updatedescription.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {
QString argument(const QStringList &args, const QString &name)
{
    const qsizetype i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

bool save(const QString &path, const QByteArray &data, QFile::Permissions permissions = {})
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        return false;
    if (permissions)
        f.setPermissions(permissions);
    return f.commit();
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (const QString keyFile = argument(args, QStringLiteral("--nieuwe-sleutel"));
        !keyFile.isEmpty()) {
        const auto [publicKey, secretKey] = newUpdateKeyPair();
        if (!save(keyFile, secretKey.toBase64(), QFile::ReadOwner | QFile::WriteOwner))
            return 1;
        std::printf("%s\n", publicKey.toHex().constData());
        return 0;
    }
    const QString keyFile = argument(args, QStringLiteral("--sleutel"));
    const QString version = argument(args, QStringLiteral("--versie"));
    const QString out = argument(args, QStringLiteral("--uit"));
    QFile key(keyFile);
    if (keyFile.isEmpty() || version.isEmpty() || out.isEmpty() || !key.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "gebruik: zelk-update-maken --sleutel <bestand> --versie <versie> "
                             "--uit <zelk.INF> <bestanden...>\n");
        return 2;
    }
    for (const QString &option :
         {QStringLiteral("--sleutel"), QStringLiteral("--versie"), QStringLiteral("--uit")}) {
        const qsizetype i = args.indexOf(option);
        args.remove(i, 2);
    }
    UpdateDescription description{version, {}};
    for (const QString &name : std::as_const(args)) {
        QFile f(name);
        if (!isSafeUpdateFileName(name) || !f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "niet te gebruiken: %s\n", qPrintable(name));
            return 1;
        }
        const QByteArray data = f.readAll();
        description.files << UpdateFile{name, sha256Hex(data), data.size()};
    }
    const QByteArray text = writeUpdateDescription(description);
    const QByteArray signature =
        signUpdateDescription(text, QByteArray::fromBase64(key.readAll().trimmed()));
    if (signature.isEmpty() || !save(out, text) ||
        !save(out + QStringLiteral(".sig"), signature + '\n'))
        return 1;
    return 0;
}

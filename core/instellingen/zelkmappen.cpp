/*
 * Maps the program's folder numbers to the user's standard folders and supplies the user and
 * computer names, each cut to 255 characters. A folder kind that is not handled, or a standard
 * folder Qt cannot report, gives an empty text.
 */
#include "core/instellingen/zelkmappen.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr int maxNaamLengte = 255;

QString standaardMap(QStandardPaths::StandardLocation soort)
{
    // cleanPath removes a trailing separator and repeated separators.
    return QDir::cleanPath(QStandardPaths::writableLocation(soort));
}

// Qt gives an empty path when TMPDIR names a folder that does not exist yet; the caller
// creates it, so take the name as it stands rather than fall back to the root.
QString tijdelijkeMap()
{
    QString map = QDir::tempPath();
    if (map.isEmpty())
        map = qEnvironmentVariable("TMPDIR");
    // A relative TMPDIR would depend on the working folder, so "/tmp" is used instead.
    if (map.isEmpty() || QDir::isRelativePath(map))
        map = QStringLiteral("/tmp");
    return QDir::cleanPath(map);
}

} // namespace

QString GeefMap(int soort)
{
    QString map;
    switch (soort) {
    case 0: map = standaardMap(QStandardPaths::GenericConfigLocation); break;
    case 4: map = tijdelijkeMap(); break;
    case 5:
    case 13: map = standaardMap(QStandardPaths::DesktopLocation); break;
    case 6:
    case 12: map = standaardMap(QStandardPaths::ApplicationsLocation); break;
    case 7: map = standaardMap(QStandardPaths::DocumentsLocation); break;
    case 15: map = standaardMap(QStandardPaths::FontsLocation); break;
    default: break;
    }
    // A "." result is made empty, so callers that test isEmpty fall back to their own names.
    return map == QLatin1String(".") ? QString() : map;
}

bool WisBestandenInMap(const QString &map)
{
    const QDir dir(map);
    bool alles = true;
    // Hidden and System also list dot files and special entries such as broken links, so the
    // folder can be emptied for rmdir.
    const QStringList namen = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &naam : namen) {
        if (!QFile::remove(dir.filePath(naam)))
            alles = false;
    }
    return alles;
}

QString GeefWindowsGebruiker()
{
    long grootte = sysconf(_SC_GETPW_R_SIZE_MAX);
    // When sysconf gives no limit (-1), a 16384-byte buffer is used.
    std::vector<char> buffer(grootte > 0 ? std::size_t(grootte) : 16384);
    passwd invoer{};
    passwd *gevonden = nullptr;
    // getpwuid_r returns 0 with a null result when there is no entry for the user; both cases give
    // an empty name.
    if (getpwuid_r(geteuid(), &invoer, buffer.data(), buffer.size(), &gevonden) != 0 || !gevonden)
        return {};
    return QString::fromLocal8Bit(gevonden->pw_name).left(maxNaamLengte);
}

QString GeefComputernaam() { return QSysInfo::machineHostName().left(maxNaamLengte); }

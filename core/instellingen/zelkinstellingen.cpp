/*
 * Keeps the program-wide settings in globals and moves them between two files. The connection file
 * at CfgPad holds the scrambled login and password plus a check value. The local settings file at
 * IniPad holds mail, print jobs and scale. Each writer first loads the existing file into an
 * IniDocument and replaces only its own keys, so other sections survive; a failed load stops the
 * write. InitialiseerInstellingen sets names and defaults before reading the local file.
 * FinaliseerInstellingen saves that file and removes the temporary folder made at start. LeesCfg
 * is called on its own and rebuilds the same check text that SchrijfCfg stored.
 */
#include "core/instellingen/zelkinstellingen.h"

#include "core/instellingen/naamverkorting.h"

#include "core/algemeen/klok.h"
#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/printopdrachten.h"
#include "core/instellingen/printopdrachtenini.h"
#include "core/instellingen/zelkcodering.h"
#include "core/instellingen/zelkmappen.h"
#include "platform/ini/inidocument.h"
#include "platform/print/pdfbestand.h"
#include "platform/text/windows1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

// Starts with the struct's built-in values. LeesCfg passes the current values as read defaults, so
// a key missing from the file keeps them.
TVerbindingsInstellingen Verbinding;
QString ServiceDatabasePad;
QString LaatsteVersie;
QString CfgLeesfout;
bool IsMySQL = false;
bool IsFirebird = false;

QString Loginnaam;
QString PCNaam;
QString TempMap;
QDateTime Starttijd;

int Mailprog = 0;
QString smtpserver;
QString afzender;
QString CC;
int SchaalFactor = StandaardSchaalFactor;

namespace {

// An empty path here means CfgPad derives the path from the program file.
QString &gekozenCfgPad()
{
    static QString pad;
    return pad;
}

QString &gekozenIniPad()
{
    static QString pad;
    return pad;
}

const QString sMySQL = QStringLiteral("MySQL");
const QString sMail = QStringLiteral("Mail");

// Login and Password in plain form: the check value covers what the user entered.
QString Controletekst()
{
    const TVerbindingsInstellingen &v = Verbinding;
    // LeesCfg and SchrijfCfg must build this text from the same decoded and trimmed values. Mode
    // is written in decimal, so Mode 2 with database "Db" starts "Zelk2Db".
    return QStringLiteral("Zelk") + QString::number(v.Mode) + v.Database + v.Host + v.Login
           + v.Password + v.Port + v.Protocol;
}

void ZetServersoort()
{
    // Matches on part of the name, case-insensitively: "MySQL-3.23" sets IsMySQL and leaves
    // IsFirebird false.
    const QString protocol = Verbinding.Protocol.toUpper();
    IsMySQL = protocol.contains(QLatin1String("MYSQL"));
    IsFirebird = protocol.contains(QLatin1String("FIREBIRD"));
}

// Loads a file that is about to be rewritten; a file that exists but cannot be read is not
// overwritten, since its other sections would be lost.
bool LaadVoorHerschrijven(IniDocument &ini, const QString &pad)
{
    if (ini.loadFile(pad))
        return true;
    qWarning("Kan %s niet lezen: %s", qPrintable(pad), qPrintable(ini.errorString()));
    return false;
}

// SchrijfCfg and SchrijfLaatsteVersie pass owner-only rights; SchrijfIni passes none.
bool Bewaar(const IniDocument &ini, const QString &pad,
            std::optional<QFileDevice::Permissions> rechten = std::nullopt)
{
    if (ini.saveFile(pad, rechten))
        return true;
    qWarning("Kan %s niet schrijven: %s", qPrintable(pad), qPrintable(ini.errorString()));
    return false;
}

constexpr QFileDevice::Permissions alleenEigenaar = QFileDevice::ReadOwner
                                                    | QFileDevice::WriteOwner;

// A folder of our own: created with mode 0700 or, when it exists, a real folder (not a link)
// owned by this user, then set to 0700.
bool IsEigenMap(const QString &map)
{
    const QByteArray pad = QFile::encodeName(map);
    // EEXIST is accepted here because the folder found is checked below.
    if (::mkdir(pad.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info{};
    // lstat does not follow links, so a symbolic link fails S_ISDIR even when it points to a
    // folder. A folder owned by another user is refused.
    if (::lstat(pad.constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || info.st_uid != ::geteuid())
        return false;
    // Narrows a folder that already existed with wider rights.
    return ::chmod(pad.constData(), 0700) == 0;
}

} // namespace

QString CfgPad()
{
    if (!gekozenCfgPad().isEmpty())
        return gekozenCfgPad();
    // Without an application object there is no program path, so a relative name in the working
    // folder is used.
    if (!QCoreApplication::instance())
        return QStringLiteral("zelk.cfg");
    const QFileInfo programma(QCoreApplication::applicationFilePath());
    QString pad = programma.filePath();
    // suffix() is the part after the last dot: "/opt/zelk/zelk.bin" becomes "/opt/zelk/zelk.cfg".
    // A file name without a dot just gets ".cfg" added.
    if (!programma.suffix().isEmpty())
        pad.chop(programma.suffix().size() + 1);
    return pad + QStringLiteral(".cfg");
}

void ZetCfgPad(const QString &pad) { gekozenCfgPad() = pad; }

QString IniPad()
{
    if (!gekozenIniPad().isEmpty())
        return gekozenIniPad();
    const QString map = GeefMap(0);
    // When no settings folder is found, the file name alone is used, relative to the working
    // folder.
    return map.isEmpty() ? QStringLiteral("zelk.ini") : map + QStringLiteral("/zelk.ini");
}

void ZetIniPad(const QString &pad) { gekozenIniPad() = pad; }

int LeesCfg()
{
    const QString pad = CfgPad();
    // A missing file returns before CfgLeesfout is touched.
    if (!QFileInfo::exists(pad))
        return 1;
    IniDocument ini;
    CfgLeesfout.clear();
    if (!ini.loadFile(pad)) { // read as empty: the check then fails and the result is 2
        CfgLeesfout = ini.errorString();
        qWarning("Kan %s niet lezen: %s", qPrintable(pad), qPrintable(CfgLeesfout));
        // Callers test CfgLeesfout for emptiness, so a failed read with no reason from the system
        // still leaves a text.
        if (CfgLeesfout.isEmpty())
            CfgLeesfout = QStringLiteral("onbekende oorzaak");
    }

    TVerbindingsInstellingen &v = Verbinding;
    ServiceDatabasePad = ini.readString(QStringLiteral("ServiceDatabase"), QStringLiteral("pad"));
    // Each read passes the value already in force, so a missing key keeps the default from
    // ZetStandaardInstellingen or an earlier read.
    v.Mode = ini.readInteger(QStringLiteral("Inloggen"), QStringLiteral("Mode"), v.Mode);
    v.Database = ini.readString(sMySQL, QStringLiteral("Database"), v.Database);
    v.Host = ini.readString(sMySQL, QStringLiteral("Host"), v.Host);
    // The plain default fails the check, so a missing key reads as "??".
    v.Login = DecodeerTekst(ini.readString(sMySQL, QStringLiteral("Login"), v.Login));
    v.Password = DecodeerTekst(ini.readString(sMySQL, QStringLiteral("Password"), v.Password));
    v.Port = ini.readString(sMySQL, QStringLiteral("Port"), v.Port);
    v.Protocol = ini.readString(sMySQL, QStringLiteral("Protocol"), v.Protocol);
    const QString waarde = ini.readString(QStringLiteral("Controle"), QStringLiteral("waarde"));
    LaatsteVersie = ini.readString(QStringLiteral("Laatste"), QStringLiteral("Versie"),
                                   LaatsteVersie);
    // Must follow the Protocol read, since both flags come from it.
    ZetServersoort();
    // The values read stay in Verbinding even when the check fails.
    return BerekenCRC(Controletekst()) == waarde ? 0 : 2;
}

QString CfgBezwaar(const TVerbindingsInstellingen &instellingen)
{
    const QString gebruik = QStringLiteral("\n\rGebruik alleen letters, cijfers en tekens van het "
                                           "West-Europese tekenstel (Windows-1252).");
    const QString &login = instellingen.Login;
    for (qsizetype i = 0; i < login.size(); ++i) {
        // A high surrogate is taken together with its low half, so a character outside the basic
        // plane is tested and shown whole. Then i skips the low half: in "a😀" position 1 yields
        // the two-unit emoji.
        const qsizetype lengte = login[i].isHighSurrogate() && i + 1 < login.size() ? 2 : 1;
        const QString teken = login.mid(i, lengte);
        if (!fitsWindows1252(teken))
            return QStringLiteral("De inlognaam voor de database bevat een teken dat het "
                                  "configuratiebestand niet kan bewaren: \"%1\".")
                       .arg(teken) +
                   gebruik;
        i += lengte - 1;
    }
    // The password is tested as a whole, so no character of it ends up in the message.
    if (!fitsWindows1252(instellingen.Password))
        return QStringLiteral("Het wachtwoord voor de database bevat een teken dat het "
                              "configuratiebestand niet kan bewaren.") +
               gebruik;
    return {};
}

bool SchrijfCfg()
{
    // Refuses before loading, so nothing is written and the old file stays as it was.
    if (!CfgBezwaar(Verbinding).isEmpty())
        return false;
    const QString pad = CfgPad();
    IniDocument ini;
    if (!LaadVoorHerschrijven(ini, pad))
        return false;
    // The file's reader trims values and keeps one line each; the check value must cover the
    // values as they will be read back, or the next start would refuse the file.
    TVerbindingsInstellingen &v = Verbinding;
    // Normalises the values inside Verbinding itself, so the globals, the written keys and the
    // check value all agree. For example "host\r\n" becomes "host". Login and Password are stored
    // as hex, so they need no such treatment.
    for (QString *tekst : {&v.Database, &v.Host, &v.Port, &v.Protocol})
        *tekst = QString(*tekst).replace(QLatin1Char('\r'), QLatin1Char(' '))
                     .replace(QLatin1Char('\n'), QLatin1Char(' '))
                     .trimmed();
    ini.writeInteger(QStringLiteral("Inloggen"), QStringLiteral("Mode"), v.Mode);
    ini.writeString(sMySQL, QStringLiteral("Database"), v.Database);
    ini.writeString(sMySQL, QStringLiteral("Host"), v.Host);
    ini.writeString(sMySQL, QStringLiteral("Login"), CodeerTekst(v.Login));
    ini.writeString(sMySQL, QStringLiteral("Password"), CodeerTekst(v.Password));
    ini.writeString(sMySQL, QStringLiteral("Port"), v.Port);
    ini.writeString(sMySQL, QStringLiteral("Protocol"), v.Protocol);
    // Computed after the normalisation above, from the plain login and password.
    ini.writeString(QStringLiteral("Controle"), QStringLiteral("waarde"),
                    BerekenCRC(Controletekst()));
    return Bewaar(ini, pad, alleenEigenaar);
}

bool SchrijfLaatsteVersie(const QString &versie)
{
    const QString pad = CfgPad();
    IniDocument ini;
    if (!LaadVoorHerschrijven(ini, pad))
        return false;
    ini.writeString(QStringLiteral("Laatste"), QStringLiteral("Versie"), versie);
    // LaatsteVersie changes only once the file is saved, so a failed save leaves the global as it
    // was.
    if (!Bewaar(ini, pad, alleenEigenaar))
        return false;
    LaatsteVersie = versie;
    return true;
}

void LeesIni()
{
    IniDocument ini;
    if (!ini.loadFile(IniPad()))
        ini.clear(); // unreadable: the read defaults, without a message
    Mailprog = ini.readInteger(sMail, QStringLiteral("Mailprog"), Mailprog);
    smtpserver = ini.readString(sMail, QStringLiteral("smtpserver"), smtpserver);
    afzender = ini.readString(sMail, QStringLiteral("afzender"), afzender);
    CC = ini.readString(sMail, QStringLiteral("CC"), CC);
    PdfBestand::setFolder(ini.readString(QStringLiteral("PDF-bestand"), QStringLiteral("Map")));
    // Print jobs are read from the same loaded document.
    LeesPrintopdrachten(ini);
}

bool SchrijfIni()
{
    const QString pad = IniPad();
    IniDocument ini;
    if (!LaadVoorHerschrijven(ini, pad))
        return false;
    ini.writeInteger(sMail, QStringLiteral("Mailprog"), Mailprog);
    ini.writeString(sMail, QStringLiteral("smtpserver"), smtpserver);
    ini.writeString(sMail, QStringLiteral("afzender"), afzender);
    ini.writeString(sMail, QStringLiteral("CC"), CC);
    SchrijfPrintopdrachten(ini);
    // Written only; LeesIni does not read SchaalFactor back.
    ini.writeInteger(QStringLiteral("Beeld"), QStringLiteral("SchaalFactor"), SchaalFactor);
    QDir().mkpath(QFileInfo(pad).absolutePath()); // a new user's settings folder may not exist
    return Bewaar(ini, pad);
}

void LeesNamen()
{
    // Upper-cased before KorteLoginnaam shortens it.
    Loginnaam = KorteLoginnaam(GeefWindowsGebruiker().toUpper());
    PCNaam = GeefComputernaam().toUpper();
}

void ZetStandaardInstellingen()
{
    // Value-initialising the struct restores its member defaults.
    Verbinding = TVerbindingsInstellingen{};
    ServiceDatabasePad.clear();
    LaatsteVersie.clear();
    IsMySQL = false;
    IsFirebird = false;
    Mailprog = 0;
    smtpserver.clear();
    afzender.clear();
    CC.clear();
    SchaalFactor = StandaardSchaalFactor;
    PdfBestand::setFolder({});
    // Also resets the settings kept by the print-job, user and company units.
    ZetStandaardPrintopdrachten();
    ZetStandaardGebruikersinstellingen();
    ZetStandaardBedrijfsinstellingen();
}

bool MaakTempMap()
{
    const QString basis = GeefMap(4);
    // On failure TempMap is left empty, so RuimTempMapOp later does nothing.
    if (basis.isEmpty() || !QDir().mkpath(basis)) {
        TempMap.clear();
        return false;
    }
    // For user id 1000 and "/tmp" this gives "/tmp/Zelk-1000".
    const QString map = basis + QStringLiteral("/Zelk-%1").arg(::geteuid());
    if (IsEigenMap(map)) {
        TempMap = map;
        return true;
    }
    // Someone else holds the name (or a link stands there): take a fresh private folder.
    QByteArray sjabloon = QFile::encodeName(map + QStringLiteral("-XXXXXX"));
    if (::mkdtemp(sjabloon.data())) {
        TempMap = QFile::decodeName(sjabloon);
        return true;
    }
    TempMap.clear();
    return false;
}

void RuimTempMapOp()
{
    if (TempMap.isEmpty())
        return;
    // The files go first because rmdir removes only an empty folder; subfolders keep it from
    // succeeding.
    WisBestandenInMap(TempMap);
    errno = 0;
    constexpr int pogingen = 4;
    // Up to four tries with a one-second pause between them, so at most three seconds of waiting.
    // A folder that has already vanished counts as done.
    for (int poging = 1; poging <= pogingen; ++poging) {
        if (QDir().rmdir(TempMap) || !QFileInfo::exists(TempMap))
            return;
        if (poging < pogingen)
            QThread::sleep(1);
    }
}

void InitialiseerInstellingen()
{
    // Defaults come before LeesIni so that keys missing from the file keep them.
    // ControleerPrinters runs after the print jobs are read. MaakTempMap's result is not checked;
    // an empty TempMap marks failure.
    Starttijd = Nu();
    LeesNamen();
    ZetStandaardInstellingen();
    LeesIni();
    ControleerPrinters();
    MaakTempMap();
}

bool FinaliseerInstellingen()
{
    // The result reflects only the save; cleanup runs whether or not the save succeeded.
    const bool bewaard = SchrijfIni();
    RuimTempMapOp();
    return bewaard;
}

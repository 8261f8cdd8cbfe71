/*
 * Connects to a separate service database described by an ini file, lists the reports that are not
 * linked to any project, and links chosen reports to a project one at a time. Each instance owns
 * its own named connection, which is closed when the instance is destroyed. Verbind must succeed
 * before OpenStoringen or Claim do anything: it clears m_verbonden on entry, so a failed reconnect
 * blocks both. Claim changes only rows that are still unlinked, and NeemStoringenOver turns each
 * successful claim into a block of text lines.
 */
#include "projects/service/servicedatabase.h"

#include "core/instellingen/zelkcodering.h"
#include "platform/db/servertimeout.h"
#include "platform/db/zelkconnection.h"
#include "platform/ini/inidocument.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

ServiceDatabase::ServiceDatabase()
    : m_naam(QStringLiteral("servicedb-") + QUuid::createUuid().toString(QUuid::Id128))
{}

ServiceDatabase::~ServiceDatabase()
{
    closeZelkConnection(m_naam);
}

QString ServiceDatabase::Verbind(const QString &iniPad)
{
    m_verbonden = false;
    if (!QFileInfo::exists(iniPad))
        return QStringLiteral("Ini-bestand van servicedatabase niet gevonden:\n\rMoet staan in zelk.cfg.\n\r") + iniPad;
    IniDocument ini;
    if (!ini.loadFile(iniPad))
        return QStringLiteral("Ini-bestand van servicedatabase kan niet worden gelezen:\n\r") + iniPad;
    const QString sectie = QStringLiteral("database");
    bool poortGoed = false;
    // A missing port key reads as empty text, which fails toInt and is reported the same way as a
    // non-number.
    const int poort = ini.readString(sectie, QStringLiteral("port")).trimmed().toInt(&poortGoed);
    if (!poortGoed)
        return QStringLiteral("Poortnummer van de servicedatabase is geen geheel getal.");
    ZelkConnectionParams p;
    p.protocol = ini.readString(sectie, QStringLiteral("protocol"));
    p.host = ini.readString(sectie, QStringLiteral("host"));
    p.port = poort;
    p.database = ini.readString(sectie, QStringLiteral("database"));
    p.user = DecodeerTekst(ini.readString(sectie, QStringLiteral("user")));
    p.password = DecodeerTekst(ini.readString(sectie, QStringLiteral("password")));
    // The driver's reason can name the login; only the fact is shown.
    if (!openZelkConnection(p, m_naam).isEmpty())
        return QStringLiteral("Kon niet verbinden met Servicedatabase");
    m_verbonden = true;
    // This is remembered only for quoting the time column in OpenStoringen.
    m_firebird = zelkServerKind(p.protocol) == ZelkServerKind::Firebird;
    return {};
}

QList<Storing> ServiceDatabase::OpenStoringen(QString *fout) const
{
    QList<Storing> lijst;
    if (!m_verbonden)
        return lijst;
    // The false argument means the connection is taken as opened by Verbind, not opened again.
    const QSqlDatabase db = QSqlDatabase::database(m_naam, false);
    QSqlQuery q(db);
    const ServerWait wacht(db);
    // TIMESTAMP is a reserved word on Firebird, where the column can only be named quoted.
    const QString tijd = m_firebird ? QStringLiteral("\"TIMESTAMP\"") : QStringLiteral("timestamp");
    // The result is newest first; both occurrences of %1 take the same column name.
    if (!q.exec(QStringLiteral("select id, %1, voertuig, klantnaam, gemeld_door, melding, aangenomen_door, "
                               "oplossing from storingen where projectnummer is null order by %1 desc")
                    .arg(tijd))) {
        if (fout)
            *fout = q.lastError().text();
        return lijst;
    }
    // The column order of the select matches the field order of Storing; only the id is trimmed.
    while (q.next())
        lijst.append({q.value(0).toString().trimmed(), q.value(1).toDateTime(), q.value(2).toString(),
                      q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                      q.value(6).toString(), q.value(7).toString()});
    // A read that failed halfway is no shorter list.
    if (q.lastError().type() != QSqlError::NoError) {
        if (fout)
            *fout = q.lastError().text();
        lijst.clear();
    }
    return lijst;
}

bool ServiceDatabase::Claim(const QString &id, int projectNr, QString *fout) const
{
    if (!m_verbonden) {
        if (fout)
            *fout = QStringLiteral("Niet verbonden met Servicedatabase");
        return false;
    }
    const QSqlDatabase db = QSqlDatabase::database(m_naam, false);
    QSqlQuery q(db);
    const ServerWait wacht(db);
    // The "is null" condition makes a report claimed elsewhere in the meantime update zero rows
    // instead of being taken over.
    q.prepare(QStringLiteral("update storingen set projectnummer = ? where id = ? and projectnummer is null"));
    q.addBindValue(projectNr);
    q.addBindValue(id);
    if (!q.exec()) {
        if (fout) {
            *fout = q.lastError().text();
            // Empty driver text is replaced so that an error can never be confused with an empty
            // reason.
            if (fout->trimmed().isEmpty())
                *fout = QStringLiteral("Onbekende fout van de servicedatabase");
        }
        return false;
    }
    // An empty reason after a true or false result means the statement ran; false then only means
    // no row matched.
    if (fout)
        fout->clear();
    return q.numRowsAffected() == 1;
}

QStringList ServiceBlok(const Storing &s)
{
    // The leading empty string separates each seven-line block from the text before it.
    return {QString(), QStringLiteral("--- ") + s.voertuig + QStringLiteral(" ---"),
            QStringLiteral("Melding via ") + s.gemeldDoor, QStringLiteral("Melding/Servicerequest:"), s.melding,
            QStringLiteral("Actie/Oplossing:"), s.oplossing};
}

QStringList NeemStoringenOver(const ServiceDatabase &service, const QList<Storing> &gekozen,
                              int projectNr, QStringList *overgeslagen, QString *fout)
{
    QStringList regels;
    for (const Storing &s : gekozen) {
        QString reden;
        // Three outcomes: claimed, failed with a reason, or already linked (false with an empty
        // reason).
        if (service.Claim(s.id, projectNr, &reden)) {
            regels << ServiceBlok(s);
        } else if (!reden.isEmpty()) {
            if (fout)
                *fout = QStringLiteral("Melding %1 kon niet aan project %2 worden gekoppeld; deze "
                                       "en de volgende gekozen meldingen zijn niet ingevoegd.\n\r")
                            .arg(s.id)
                            .arg(projectNr) +
                        reden;
            // Reports claimed before the error stay claimed and their lines are still returned;
            // the later ones are not tried.
            break;
        } else if (overgeslagen) {
            *overgeslagen << s.id;
        }
    }
    return regels;
}

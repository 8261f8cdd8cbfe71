#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The service database: fault reports kept by another application in its table `storingen`.
// Zelk connects to it with a connection of its own, lists the reports that belong to no project
// yet and claims reports for a project. Every value travels bound, never inside the SQL text.
struct Storing
{
    QString id;
    QDateTime tijdstip;
    QString voertuig;
    QString klantnaam;
    QString gemeldDoor;
    QString melding;
    QString aangenomenDoor;
    QString oplossing;
};

class ServiceDatabase
{
public:
    ServiceDatabase();
    ~ServiceDatabase();
    ServiceDatabase(const ServiceDatabase &) = delete;
    ServiceDatabase &operator=(const ServiceDatabase &) = delete;

    // Reads the settings file (section "database": host, database, user and password scrambled,
    // protocol, port) and connects. Empty on success, else the message to show; the decoded
    // login and password never appear in it.
    QString Verbind(const QString &iniPad);
    bool IsVerbonden() const { return m_verbonden; }

    // The reports without a project, newest first; empty with `fout` set when the list failed.
    QList<Storing> OpenStoringen(QString *fout = nullptr) const;
    // Claims a report for the project, only while it is still unclaimed: false when another
    // workstation claimed it meanwhile (`fout` empty) or the statement failed (`fout` the reason).
    bool Claim(const QString &id, int projectNr, QString *fout = nullptr) const;

private:
    QString m_naam;
    bool m_verbonden = false;
    bool m_firebird = false;
};

// The lines a report adds to a project's remarks: an empty line, "--- vehicle ---", who reported
// it, the report and the action taken (multi-line texts stay multi-line).
QStringList ServiceBlok(const Storing &storing);

// Claims each chosen report in turn and collects the lines of those claimed; the ids of reports
// that another workstation claimed meanwhile are listed in `overgeslagen`. A claim that fails for
// a database reason stops there: `fout` says which report and why, and neither it nor the reports
// after it are taken over.
QStringList NeemStoringenOver(const ServiceDatabase &service, const QList<Storing> &gekozen,
                              int projectNr, QStringList *overgeslagen, QString *fout = nullptr);

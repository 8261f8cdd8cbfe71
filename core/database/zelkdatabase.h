#pragma once

#include "platform/db/servertimeout.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class ZelkDataset;
class Tdlgsqlmonitor;

// Busy and ready notices of the query runner, sent synchronously to Hoofdvenster.
constexpr QEvent::Type WM_ZELK_BEZIG = QEvent::Type(QEvent::User + 1001);
constexpr QEvent::Type WM_ZELK_GEREED = QEvent::Type(QEvent::User + 1002);

// The parameter values of the next statement, one text per parameter in SQL order.
extern QStringList ParameterLijst;
// True while DoeDbQuery holds a statement in progress (from taking its slot to its end).
extern bool QueryBezig;

// The program's database module: the one connection, the pool of 20 query slots and the runner
// of the numbered statements of the query catalogue.
class TdmZelkDatabase : public QObject
{
    Q_OBJECT
public:
    static constexpr int AantalSlots = 20;
    static constexpr int AantalDatasets = 22; // the slots and two table datasets

    explicit TdmZelkDatabase(QObject *parent = nullptr);
    ~TdmZelkDatabase() override;

    // Connection and pool.
    int Verbind();
    int ControleerTabellen();
    QString Verbindingsnaam() const { return m_verbindingsnaam; }

    // Running statements. The list is copied at entry, so a statement started while this one
    // waits cannot change its values. An updatable select run for appending only is opened
    // without fetching a single existing row.
    enum class Openwijze { Lezen, Toevoegen };
    int DoeDbQuery(int nr, QStringList lijst, Openwijze wijze = Openwijze::Lezen);
    void Sluitquery(int slot);
    void ZetSQL(int slot, const QStringList &regels);
    // Empty on success, else the server's message (the slot then stays in use).
    QString VoerUitEnSluit(int slot);
    bool ConnectDetail(int masterSlot, int detailSlot, int nr);
    void DisconnectDetail(int detailSlot, int koppeling);
    void SaveChanges();
    int PostIndienChanged(int slot);
    // A row the server would not store: `fout` to the trace, a message to the user with `reden`
    // (the reason in words, empty when only the server's own text is known).
    void MeldMislukteWijziging(const QString &fout, const QString &reden = {});
    // A delete that found no row (or could not tell it from another): likewise.
    void MeldMislukteVerwijdering(const QString &reden);
    bool CancelIndienChanged(int slot);

    // Runs a booking of several statements in one transaction on the program's connection and
    // commits it when the work answers true. When a statement met a row that another workstation
    // held and could not get it, the whole transaction is rolled back and run again, up to
    // TransactiePogingen times; only then the runner's failure message is shown. The work must
    // leave nothing behind but its statements (it may run more than once) and must not start a
    // transaction itself.
    bool VoerUitInTransactie(const std::function<bool()> &werk);
    static constexpr int TransactiePogingen = 5;
    // The last VoerUitInTransactie sent its commit and no answer came: whether the work was made
    // only its own rows can tell. It was not run again and no message was shown.
    bool CommitOnbekend() const { return m_commitOnbekend; }

    // Runs the work with the failure messages of the statements it runs held back (they still go
    // to the trace) and gives the first of them; empty when none failed. For a caller that says a
    // failure that repeats only once.
    QString MetFoutmeldingTerug(const std::function<void()> &werk);
    // Housekeeping (presence, clean-ups, what closing saves), which nobody asked for: held back as
    // above, and without a beep either. The caller puts the failure in the log
    // (meldingen().inLogboek), never in a box.
    QString AlsHuishouding(const std::function<void()> &werk);
    // The same, with the failure put in the log and the status bar after `wat`.
    void Huishouding(const QString &wat, const std::function<void()> &werk);
    // A failure the work itself reports (a row it could not store): a box, or held back like the
    // statements' own inside the two above.
    void MeldFout(const QString &tekst);

    // The dataset of slot 1..20 (or 21..22), nullptr outside the pool or when not connected.
    ZelkDataset *Dataset(int slot) const;
    bool InGebruik(int slot) const;

    // Services.
    void ZetInLog(const QString &betreft, const QString &actie);
    QString GeefBedrijfsdata(const QString &veldnaam);
    QString VulVeldenIn(const QString &tekst);
    // A company-data value by its name (without regard to case); nullopt when BDATA has no such
    // field or it could not be read.
    std::optional<QString> Bedrijfsveld(const QString &naam);
    // A LIKE pattern for a column of `breedte` characters: whole while its text fits the column,
    // so it finds exactly the values that hold the text; a text longer than the column finds
    // nothing. At most 2 × breedte + 4 characters (the catalogue's ZoekPatroonRuimte).
    static QString PasZoektekstAan(const QString &patroon, int breedte);
    // Search texts for LIKE, the same on both servers: "%", "_" and the escape character stand
    // for themselves (the catalogue's LIKEs declare ESCAPE '!').
    static QString LikeLetterlijk(const QString &tekst);
    // "%" + the upper-cased search text, escaped + "%": contains the text.
    static QString ZoekPatroon(const QString &zoektekst);
    // A search text in capitals as the servers' upper() makes them, letter for letter: "ß" and
    // "ﬁ", whose capitals are two letters, stay as they are ("Großmann" → "GROßMANN").
    static QString ZoekHoofdletters(const QString &tekst);
    // The search text as the value of an integer parameter: the number when it is one that an
    // integer column can hold, else "0".
    static QString ZoekNummer(const QString &zoektekst);
    void ZetValutaFormaat(int slot, const QString &veldnaam);
    void ZetDecimalen(int slot, const QString &veldnaam, int n);
    void ZetPrijsInclFormaat(int slot, const QString &veldnaam);
    void ZetDatumFormaat(int slot, const QString &veldnaam, const QString &formaat);
    bool GeefTabelnamen(QStringList &lijst);
    int GeefVeldnamen(const QString &tabel, QStringList &lijst);
    int TelActieveQueries() const;
    int TelActieveTabellen() const;
    int TelLiveQueries() const;

    // Debug monitor and trace.
    void ToonDebugMonitor();
    void DebugRegel(const QString &tekst);
    Tdlgsqlmonitor *DebugMonitor();

    bool DebugAan = false;
    bool Verbonden = false;
    // Why the last connection attempt failed, as the server or the client library said it.
    QString VerbindFout;
    QPointer<QObject> Hoofdvenster; // set by the main window after login
    int HoogsteSlot = 0;
    int MaxPogingen = 0;
    // The hourglass while a statement runs, from the user's SQLZandloper setting.
    bool Zandloper = false;
    // Pause after a failed try; tests make it short.
    int PauzeTussenPogingenMs = 2000;
    // How long the server may take to answer a probe or a new connection (see servertimeout.h),
    // taken when the connection opens; tests make it short.
    int ServerTimeoutSeconden = zelkServerTimeoutSeconds;

private:
    // Opens the lost connection again; the pool's datasets read their rows anew on their next use.
    bool HerVerbind();
    int GeefVrijeQuery();
    void GeefSlotTerug(int slot);
    void Meld(QEvent::Type soort);
    bool BindParameters(ZelkDataset &ds, int aantal, const QStringList &lijst);
    void ZSQLMonitor1Trace(const QString &regel);
    void ZetFormaat(int slot, const QString &veldnaam, const QString &formaat);
    void MeldServerfout(int nr);
    // A list that could not be read on (or again, for its master) while the connection is lost.
    void MeldLeesfout(int nr);
    void Piep(); // a failed try or statement; silent in housekeeping

    QString m_verbindingsnaam;
    std::array<ZelkDataset *, AantalDatasets + 1> m_datasets{}; // index 0 unused
    std::array<bool, AantalSlots + 1> m_inGebruik{};
    std::unique_ptr<Tdlgsqlmonitor> m_monitor;
    QMetaObject::Connection m_traceVerbinding;
    std::array<int, AantalSlots + 1> m_slotQuery{}; // the statement each slot last ran
    bool m_herhaalbareTransactie = false;           // inside VoerUitInTransactie
    bool m_commitOnbekend = false;
    bool m_leesfoutGemeld = false; // a list's read failure was said since the connection was lost
    int m_conflictQuery = -1;               // the statement that gave up on a lock conflict
    QString *m_teruggehoudenFout = nullptr; // inside MetFoutmeldingTerug: the first failure
    bool m_huishouding = false;             // inside AlsHuishouding
};

// The single instance; set by the first module created.
extern TdmZelkDatabase *dmZelkDatabase;

#include "core/database/zelkdatabase.h"

#include "core/admin/info/debugmonitor.h"
#include "core/algemeen/bezigpomp.h"
#include "core/algemeen/klok.h"
#include "core/algemeen/meldingen.h"
#include "core/algemeen/zelktekst.h"
#include "core/database/boekingsmerk.h"
#include "core/database/querycatalogus.h"
#include "core/database/werktabellenbij.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/lockconflict.h"
#include "platform/db/sqltrace.h"
#include "platform/db/transaction.h"
#include "platform/db/zelkconnection.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/editreports.h"
#include "platform/text/daynumber.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScopedValueRollback>
#include <QSqlDatabase>
#include <QThread>

QStringList ParameterLijst;
bool QueryBezig = false;
TdmZelkDatabase *dmZelkDatabase = nullptr;

namespace {

// Old statement numbers that still reach the runner under their new number.
int NieuwQuerynr(int nr)
{
    static const std::pair<int, int> aliassen[] = {
        {900, 252}, {910, 253},  {920, 254},  {921, 255},   {922, 256},   {930, 257},
        {931, 258}, {9998, 259}, {9999, 260}, {10000, 261}, {10001, 262}, {10002, 263},
    };
    for (const auto &[oud, nieuw] : aliassen) {
        if (nr == oud)
            return nieuw;
    }
    return nr;
}

// Statements started from event handlers while another one waits nest; QueryBezig stays set
// until the outermost one ends.
class BezigMarkering
{
public:
    BezigMarkering()
    {
        ++diepte();
        QueryBezig = true;
    }
    ~BezigMarkering()
    {
        --diepte();
        QueryBezig = diepte() > 0;
    }
    BezigMarkering(const BezigMarkering &) = delete;
    BezigMarkering &operator=(const BezigMarkering &) = delete;

private:
    static int &diepte()
    {
        static int d = 0;
        return d;
    }
};

// The hourglass for the duration of a statement, when the user wants it.
class ZandloperCursor
{
public:
    explicit ZandloperCursor(bool aan)
        : m_aan(aan && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
    {
        if (m_aan)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~ZandloperCursor()
    {
        if (m_aan)
            QGuiApplication::restoreOverrideCursor();
    }
    ZandloperCursor(const ZandloperCursor &) = delete;
    ZandloperCursor &operator=(const ZandloperCursor &) = delete;

private:
    bool m_aan;
};

QString UniekeVerbindingsnaam()
{
    static QAtomicInt teller;
    const int n = teller.fetchAndAddRelaxed(1);
    return n == 0 ? QStringLiteral("zelk") : QStringLiteral("zelk_%1").arg(n);
}

} // namespace

TdmZelkDatabase::TdmZelkDatabase(QObject *parent)
    : QObject(parent)
    , m_verbindingsnaam(UniekeVerbindingsnaam())
{
    if (!dmZelkDatabase)
        dmZelkDatabase = this;
    // Grids, bound controls and navigators say what they refused through the program's messages.
    setEditReporter([](EditReport soort, const QString &detail, const QString &reden) {
        if (soort == EditReport::RefusedValue)
            meldingen().toon(detail, MeldingSoort::Fout);
        else if (soort == EditReport::FailedDelete && dmZelkDatabase)
            dmZelkDatabase->MeldMislukteVerwijdering(detail);
        else if (dmZelkDatabase)
            dmZelkDatabase->MeldMislukteWijziging(detail, reden);
    });
}

TdmZelkDatabase::~TdmZelkDatabase()
{
    if (Verbonden)
        SaveChanges();
    // Marks queued for removal would otherwise wait for the start-up sweep of a week later.
    if (Verbonden && dmZelkDatabase == this)
        RuimMerkenOp();
    for (ZelkDataset *&ds : m_datasets) {
        delete ds;
        ds = nullptr;
    }
    closeZelkConnection(m_verbindingsnaam);
    if (m_monitor)
        SqlTrace::instance().setActive(false);
    if (dmZelkDatabase == this)
        dmZelkDatabase = nullptr;
}

// ---- connection and pool

int TdmZelkDatabase::Verbind()
{
    Verbonden = true;
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // A new connection starts with a new pool; the old datasets would hold the old connection.
    m_inGebruik.fill(false);
    for (ZelkDataset *&ds : m_datasets) {
        delete ds;
        ds = nullptr;
    }
    ZelkConnectionParams instellingen{Verbinding.Protocol,     Verbinding.Host,
                                      Verbinding.Port.toInt(), Verbinding.Database,
                                      Verbinding.Login,        Verbinding.Password};
    instellingen.timeoutSeconds = ServerTimeoutSeconden;
    const QString fout = openZelkConnection(instellingen, m_verbindingsnaam);
    if (!m_traceVerbinding) {
        m_traceVerbinding = connect(&SqlTrace::instance(), &SqlTrace::traced, this,
                                    &TdmZelkDatabase::ZSQLMonitor1Trace);
        connect(&ZelkConnections::instance(), &ZelkConnections::reopened, this,
                [this](const QString &naam) {
                    if (naam == m_verbindingsnaam)
                        m_leesfoutGemeld = false;
                });
    }
    VerbindFout = fout;
    if (!fout.isEmpty()) {
        Verbonden = false;
        DebugRegel(QStringLiteral("Verbinden mislukt: ") + fout);
        return 4;
    }
    for (int i = 1; i <= AantalDatasets; ++i) {
        m_datasets[i] = new ZelkDataset(m_verbindingsnaam);
        // Rows read after the statement opened: a failure is the runner's to report.
        connect(m_datasets[i], &ZelkDataset::readFailed, this, [this, i] {
            if (i <= AantalSlots)
                MeldLeesfout(m_slotQuery[i]);
        });
    }
    WerkTabellenBij();
    return 0;
}

bool TdmZelkDatabase::HerVerbind()
{
    const QString fout = reopenZelkConnection(m_verbindingsnaam);
    DebugRegel(fout.isEmpty() ? QStringLiteral("Opnieuw verbonden")
                              : QStringLiteral("Opnieuw verbinden mislukt: ") + fout);
    return fout.isEmpty();
}

int TdmZelkDatabase::ControleerTabellen()
{
    QStringList namen;
    GeefTabelnamen(namen);
    for (QString &naam : namen)
        naam = naam.toUpper();
    for (const char *nodig : {"USERS", "BDATA", "USERINST"}) {
        if (!namen.contains(QLatin1String(nodig)))
            return 8;
    }
    return 0;
}

ZelkDataset *TdmZelkDatabase::Dataset(int slot) const
{
    return slot >= 1 && slot <= AantalDatasets ? m_datasets[slot] : nullptr;
}

bool TdmZelkDatabase::InGebruik(int slot) const
{
    return slot >= 1 && slot <= AantalSlots && m_inGebruik[slot];
}

int TdmZelkDatabase::GeefVrijeQuery()
{
    for (int slot = 1; slot <= AantalSlots; ++slot) {
        if (!m_inGebruik[slot] && m_datasets[slot]) {
            m_inGebruik[slot] = true;
            HoogsteSlot = std::max(HoogsteSlot, slot);
            return slot;
        }
    }
    return 0;
}

void TdmZelkDatabase::GeefSlotTerug(int slot)
{
    if (slot >= 1 && slot <= AantalSlots)
        m_inGebruik[slot] = false;
}

void TdmZelkDatabase::Meld(QEvent::Type soort)
{
    if (Hoofdvenster) {
        QEvent melding(soort);
        QCoreApplication::sendEvent(Hoofdvenster, &melding);
    }
}

// ---- the runner

bool TdmZelkDatabase::BindParameters(ZelkDataset &ds, int aantal, const QStringList &lijst)
{
    if (aantal <= 0)
        return true;
    if (DebugAan)
        DebugRegel(lijst.join(QLatin1Char('\n')));
    if (aantal > ds.paramCount() || aantal > lijst.size())
        return false;
    for (int i = 0; i < aantal; ++i) {
        const QString tekst = lijst.at(i);
        bool ok = true;
        switch (ds.paramName(i).left(1).toUpper().at(0).unicode()) {
        case 'A':
            ds.setParamValue(i, tekst);
            break;
        case 'N': {
            const int n = tekst.trimmed().toInt(&ok);
            ds.setParamValue(i, n);
            break;
        }
        case 'D': {
            const QDateTime moment = fromDayNumber(tekst.trimmed().toDouble(&ok));
            ok = ok && moment.isValid();
            ds.setParamValue(i, moment);
            break;
        }
        case 'F': {
            const double f =
                QString(tekst).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
            ds.setParamValue(i, f);
            break;
        }
        default:
            break; // left unbound
        }
        if (!ok)
            return false;
    }
    return true;
}

int TdmZelkDatabase::DoeDbQuery(int nr, QStringList lijst, Openwijze wijze)
{
    nr = NieuwQuerynr(nr);
    const QString nummer = QString::number(nr);
    // Trace texts are only composed while someone reads them: this path runs for every statement.
    if (DebugAan)
        DebugRegel(QStringLiteral("DoeDbQuery start nr:") + nummer);
    if (!Verbonden)
        return 0;
    if (nr < 0 || nr > MaxQueryNr || nr >= QueryCatalogusGrootte) {
        meldingen().toon(QStringLiteral("Onjuist querynr: ") + nummer);
        return 0;
    }
    const int slot = GeefVrijeQuery();
    if (DebugAan)
        DebugRegel(QString(slot, QLatin1Char('>')) + QStringLiteral("DbQuery nr= ") + nummer +
                   QStringLiteral(" qnr=") + QString::number(slot));
    if (slot == 0) {
        Piep();
        DebugRegel(QStringLiteral("DoeDbQuery geen vrije query beschikbaar"));
        return 0;
    }

    int resultaat = slot;
    {
        BezigMarkering bezig;
        Meld(WM_ZELK_BEZIG);
        LaatWachtendeBerichtenToe();

        // A copy: a handler run meanwhile may rewrite a catalogue entry.
        const TZelkSQL opdracht = QueryCatalogus[nr];
        ZelkDataset &ds = *m_datasets[slot];
        QString sql = opdracht.SQL;
        if (opdracht.Begrens > 0)
            sql += QStringLiteral("\nLimit 0,") + QString::number(opdracht.Begrens);
        ds.setSql(sql);
        if (opdracht.Begrens <= 0)
            ds.setReverseSql(opdracht.SQLVanAchteren);
        ds.setReadOnly(opdracht.Soort != 2 && opdracht.Soort != 5);
        const ZandloperCursor zandloper(Zandloper);

        if (!BindParameters(ds, opdracht.Params, lijst)) {
            Piep();
            DebugRegel(QStringLiteral("Error in query ") + nummer);
            GeefSlotTerug(slot);
            resultaat = 0;
        } else {
            m_slotQuery[slot] = nr;
            int pogingen = 1;
            bool gelukt = false;
            bool conflict = false;
            const bool inTransactie = Transaction::isOpenOn(m_verbindingsnaam);
            while (pogingen <= 5) {
                // A connection lost by an earlier statement or try is opened again first; the
                // transaction of an open one went with it, and is its owner's to fail.
                const bool verbonden =
                    zelkConnectionLost(m_verbindingsnaam) ? !inTransactie && HerVerbind() : true;
                if (!verbonden)
                    gelukt = false;
                else if (opdracht.Soort == 1 || opdracht.Soort == 2)
                    gelukt = wijze == Openwijze::Toevoegen ? ds.openForAppend() : ds.open();
                else if (opdracht.Soort == 3)
                    gelukt = ds.execSql();
                else
                    gelukt = true;
                if (gelukt)
                    break;
                ++pogingen;
                if (inTransactie && zelkConnectionLost(m_verbindingsnaam))
                    break;
                // A server that has stopped answering has had its wait: the action answers now.
                if (serverGivenUp(m_verbindingsnaam))
                    break;
                // A statement that changes data and got no answer may have been carried out:
                // running it again on a new connection could book it twice.
                if (verbonden && opdracht.Soort == 3 && ds.failedInExecution() &&
                    zelkConnectionLost(m_verbindingsnaam))
                    break;
                // A row held by another workstation: the statement is tried again at once,
                // unless the server ended the transaction it belonged to; then the whole
                // transaction has to be tried again, by its owner.
                const LockConflict soort =
                    verbonden ? lockConflictOf(ds.lastSqlError()) : LockConflict::None;
                conflict = soort != LockConflict::None;
                if (soort == LockConflict::Transaction && inTransactie)
                    break;
                if (conflict)
                    continue;
                Piep();
                QThread::msleep(std::max(0, PauzeTussenPogingenMs));
            }
            MaxPogingen = std::max(MaxPogingen, pogingen);
            if (!gelukt) {
                GeefSlotTerug(slot);
                resultaat = 0;
                if (conflict && m_herhaalbareTransactie)
                    m_conflictQuery = nr; // the transaction is tried again; it reports at the end
                else
                    MeldServerfout(nr);
            } else if (opdracht.Soort == 3) {
                GeefSlotTerug(slot);
            }
        }
    }
    Meld(WM_ZELK_GEREED);
    LaatWachtendeBerichtenToe();
    if (DebugAan)
        DebugRegel(QStringLiteral("DbQuery einde: ") + nummer);
    return resultaat;
}

void TdmZelkDatabase::MeldServerfout(int nr)
{
    if (!m_teruggehoudenFout)
        meldingen().piep();
    MeldFout(QStringLiteral("Fout in verbinding met server bij query ") + QString::number(nr));
}

void TdmZelkDatabase::MeldFout(const QString &tekst)
{
    if (m_teruggehoudenFout) {
        DebugRegel(tekst);
        if (m_teruggehoudenFout->isEmpty())
            *m_teruggehoudenFout = tekst;
        return;
    }
    meldingen().toon(tekst, MeldingSoort::Fout);
}

void TdmZelkDatabase::MeldLeesfout(int nr)
{
    // The lists read again on one move (a project's lines, remarks and customer) all fail while
    // the server is away: said once, until the connection is back.
    if (zelkConnectionLost(m_verbindingsnaam)) {
        if (m_leesfoutGemeld) {
            DebugRegel(QStringLiteral("Fout in verbinding met server bij query ") +
                       QString::number(nr));
            return;
        }
        m_leesfoutGemeld = true;
    }
    MeldServerfout(nr);
}

void TdmZelkDatabase::Piep()
{
    if (!m_huishouding)
        meldingen().piep();
}

QString TdmZelkDatabase::AlsHuishouding(const std::function<void()> &werk)
{
    const QScopedValueRollback stil(m_huishouding, true);
    return MetFoutmeldingTerug(werk);
}

void TdmZelkDatabase::Huishouding(const QString &wat, const std::function<void()> &werk)
{
    if (const QString fout = AlsHuishouding(werk); !fout.isEmpty())
        meldingen().inLogboek(wat + QStringLiteral(": ") + fout);
}

QString TdmZelkDatabase::MetFoutmeldingTerug(const std::function<void()> &werk)
{
    QString eerste;
    {
        const QScopedValueRollback terug(m_teruggehoudenFout, &eerste);
        werk();
    }
    return eerste;
}

bool TdmZelkDatabase::VoerUitInTransactie(const std::function<bool()> &werk)
{
    const QSqlDatabase db = QSqlDatabase::database(m_verbindingsnaam, false);
    m_commitOnbekend = false;
    for (int poging = 1;; ++poging) {
        m_conflictQuery = -1;
        bool gelukt = false;
        {
            const QScopedValueRollback herhaalbaar(m_herhaalbareTransactie, true);
            Transaction transactie(db);
            gelukt = transactie.ok() && werk() && transactie.commit();
            // Made or not, only the booking's own rows can tell now: nothing is run again.
            m_commitOnbekend = transactie.outcome() == CommitOutcome::Unknown;
        }
        if (gelukt)
            return true;
        if (m_commitOnbekend)
            return false;
        if (m_conflictQuery < 0)
            return false; // not a lock conflict: reported where it happened
        if (poging >= TransactiePogingen) {
            MeldServerfout(m_conflictQuery);
            return false;
        }
        // Workstations that met at one row start again a little apart.
        QThread::msleep(QRandomGenerator::global()->bounded(5U * poging + 1));
    }
}

void TdmZelkDatabase::Sluitquery(int slot)
{
    if (DebugAan)
        DebugRegel(QString(std::clamp(slot, 0, AantalSlots), QLatin1Char('>')) +
                   QStringLiteral("Sluitquery ") + QString::number(slot));
    if (!InGebruik(slot))
        return;
    // Also a slot whose statement failed to open: otherwise it could never be used again.
    m_datasets[slot]->close();
    GeefSlotTerug(slot);
}

void TdmZelkDatabase::ZetSQL(int slot, const QStringList &regels)
{
    if (ZelkDataset *ds = Dataset(slot))
        ds->setSql(regels.join(QLatin1Char('\n')));
}

QString TdmZelkDatabase::VoerUitEnSluit(int slot)
{
    ZelkDataset *ds = Dataset(slot);
    if (!ds)
        return QStringLiteral("Onjuist slot %1").arg(slot);
    if (!ds->execSql())
        return ds->lastError();
    GeefSlotTerug(slot);
    return {};
}

bool TdmZelkDatabase::ConnectDetail(int masterSlot, int detailSlot, int nr)
{
    ZelkDataset *master = Dataset(masterSlot);
    ZelkDataset *detail = Dataset(detailSlot);
    if (!master || !detail)
        return false;
    if (nr <= 0) {
        detail->setParamSource(master);
        master->beforeScroll = [this] { SaveChanges(); };
    } else if (nr < QueryCatalogusGrootte) {
        detail->setMasterSource(master, QueryCatalogus[nr].MasterVelden,
                                QueryCatalogus[nr].IndexVelden);
    }
    const bool geopend = detail->openDetail();
    DebugRegel(QStringLiteral("Connect:%1 aan %2").arg(detailSlot).arg(masterSlot));
    return geopend;
}

void TdmZelkDatabase::DisconnectDetail(int detailSlot, int koppeling)
{
    DebugRegel(QStringLiteral("Disconnect:") + QString::number(detailSlot));
    ZelkDataset *detail = Dataset(detailSlot);
    if (!detail)
        return;
    detail->close();
    if (koppeling < 1 && detail->linkedMaster())
        detail->linkedMaster()->beforeScroll = nullptr;
    detail->clearLinks();
    GeefSlotTerug(detailSlot);
}

void TdmZelkDatabase::SaveChanges()
{
    DebugRegel(QStringLiteral("SaveChanges"));
    for (int i = 1; i <= AantalDatasets; ++i)
        PostIndienChanged(i);
}

int TdmZelkDatabase::PostIndienChanged(int slot)
{
    DebugRegel(QStringLiteral("PostIndienChanged: ") + QString::number(slot));
    ZelkDataset *ds = Dataset(slot);
    if (!ds || !ds->isEditing())
        return 0;
    // A new row nobody typed in is no change to store.
    if (ds->dropIfUntouched()) {
        DebugRegel(QStringLiteral("Leeg nieuw record vervalt: ") + QString::number(slot));
        return 0;
    }
    DebugRegel(QStringLiteral("Posting...: ") + QString::number(slot));
    if (ds->post())
        return 1;
    if (ds->postRefused() || ds->postOutcomeOpen())
        return 0; // the page's own check, or the booking of the post, has said why
    // Said once: a grid that gets the focus back after the message posts again, and the same
    // refusal of the same unchanged row must not bring the message back for ever.
    if (ds->failedAsBefore()) {
        DebugRegel(QStringLiteral("Posting opnieuw mislukt: ") + QString::number(slot));
        return 0;
    }
    if (ds->valueMissing()) {
        meldingen().toon(ds->lastError(), MeldingSoort::Fout);
        return 0;
    }
    MeldMislukteWijziging(QString::number(slot) + QStringLiteral(": ") + ds->lastError(),
                          postFailureReason(*ds));
    return 0;
}

void TdmZelkDatabase::MeldMislukteWijziging(const QString &fout, const QString &reden)
{
    // The server's own text is for the trace; the user gets a message in Dutch, with the reason
    // where one is known in words (changed or removed by another workstation).
    DebugRegel(QStringLiteral("Posting mislukt: ") + fout);
    QString tekst = QStringLiteral("De wijziging kon niet worden opgeslagen.");
    if (const QString waarom = reden.trimmed(); !waarom.isEmpty())
        tekst += QLatin1Char('\n') + waarom +
                 (waarom.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
    meldingen().toon(tekst, MeldingSoort::Fout);
}

void TdmZelkDatabase::MeldMislukteVerwijdering(const QString &reden)
{
    DebugRegel(QStringLiteral("Verwijderen mislukt: ") + reden);
    meldingen().toon(QStringLiteral("Het record kon niet worden verwijderd."), MeldingSoort::Fout);
}

bool TdmZelkDatabase::CancelIndienChanged(int slot)
{
    DebugRegel(QStringLiteral("CancelIndienChanged: ") + QString::number(slot));
    ZelkDataset *ds = Dataset(slot);
    if (!ds || !ds->isEditing())
        return false;
    ds->cancel();
    return true;
}

// ---- services

void TdmZelkDatabase::ZetInLog(const QString &betreft, const QString &actie)
{
    const QString moment = QString::asprintf("%15.5f", toDayNumber(Nu()));
    DoeDbQuery(41, {moment, Loginnaam, PCNaam, betreft, actie});
}

QString TdmZelkDatabase::GeefBedrijfsdata(const QString &veldnaam)
{
    const int slot = DoeDbQuery(280, {veldnaam});
    if (slot <= 0)
        return veldnaam + QLatin1Char('?');
    ZelkDataset *ds = Dataset(slot);
    const QString waarde =
        ds->isEmpty() ? QString() : ds->fieldByName(QStringLiteral("waarde")).asString().trimmed();
    Sluitquery(slot);
    return waarde;
}

QString TdmZelkDatabase::VulVeldenIn(const QString &tekst)
{
    QString werk = tekst;
    if (VulPlaatshoudersIn(werk, [this](const QString &naam) { return Bedrijfsveld(naam); }))
        meldingen().toon(QStringLiteral("Fout in tekenreeks:\n\r") + tekst);
    return werk;
}

std::optional<QString> TdmZelkDatabase::Bedrijfsveld(const QString &naam)
{
    const int slot = DoeDbQuery(303, {naam.toUpper()});
    if (slot <= 0)
        return std::nullopt;
    std::optional<QString> waarde;
    if (ZelkDataset *ds = Dataset(slot); !ds->isEmpty())
        waarde = ds->fieldByName(QStringLiteral("waarde")).asString();
    Sluitquery(slot);
    return waarde;
}

namespace {

// The escape character every LIKE of the catalogue declares (ESCAPE '!'): one that means nothing
// to either server otherwise, so both read a pattern alike.
constexpr QChar LikeEscape = QLatin1Char('!');

// One unit of a LIKE pattern: a wildcard, a character, or an escaped character ("!%").
struct PatroonDeel
{
    QString tekst;
    bool joker = false; // an unescaped "%", which stands for no character or many
};

QList<PatroonDeel> PatroonDelen(const QString &patroon)
{
    QList<PatroonDeel> delen;
    for (qsizetype i = 0; i < patroon.size(); ++i) {
        PatroonDeel deel;
        const QChar c = patroon.at(i);
        const qsizetype lengte = c.isHighSurrogate() && i + 1 < patroon.size() ? 2 : 1;
        if (c == LikeEscape && i + 1 < patroon.size()) {
            const qsizetype volgende = patroon.at(i + 1).isHighSurrogate() ? 2 : 1;
            deel.tekst = patroon.mid(i, 1 + volgende);
            i += volgende;
        } else {
            deel.tekst = patroon.mid(i, lengte);
            deel.joker = c == QLatin1Char('%');
            i += lengte - 1;
        }
        delen << deel;
    }
    return delen;
}

} // namespace

QString TdmZelkDatabase::LikeLetterlijk(const QString &tekst)
{
    QString uit;
    uit.reserve(tekst.size() + 4);
    for (const QChar c : tekst) {
        if (c == LikeEscape || c == QLatin1Char('%') || c == QLatin1Char('_'))
            uit += LikeEscape;
        uit += c;
    }
    return uit;
}

QString TdmZelkDatabase::ZoekHoofdletters(const QString &tekst)
{
    QString uit;
    uit.reserve(tekst.size());
    for (const char32_t c : tekst.toUcs4()) {
        const char32_t hoofdletter = QChar::toUpper(c);
        uit += QString::fromUcs4(&hoofdletter, 1);
    }
    return uit;
}

QString TdmZelkDatabase::ZoekPatroon(const QString &zoektekst)
{
    return QLatin1Char('%') + LikeLetterlijk(ZoekHoofdletters(zoektekst)) + QLatin1Char('%');
}

QString TdmZelkDatabase::ZoekNummer(const QString &zoektekst)
{
    bool getal = false;
    const int nummer = zoektekst.trimmed().toInt(&getal);
    return getal ? QString::number(nummer) : QStringLiteral("0");
}

QString TdmZelkDatabase::PasZoektekstAan(const QString &patroon, int breedte)
{
    if (breedte <= 0)
        return patroon;
    // A pattern whose text fits the column is kept whole, wildcards and escapes included: a
    // shorter pattern would find rows that do not hold the text ("_" for an escaped character)
    // or miss rows that do ("contains" cut to "begins with"). A text longer than the column is
    // in none of its values; it is cut one character past the column, which no value matches.
    QString uit;
    int tekens = 0;
    for (const PatroonDeel &deel : PatroonDelen(patroon.trimmed())) {
        if (!deel.joker && ++tekens > breedte + 1)
            break;
        uit += deel.tekst;
    }
    return uit;
}

void TdmZelkDatabase::ZetFormaat(int slot, const QString &veldnaam, const QString &formaat)
{
    if (slot <= 0)
        return;
    if (ZelkDataset *ds = Dataset(slot))
        ds->setDisplayFormat(veldnaam, formaat);
}

void TdmZelkDatabase::ZetValutaFormaat(int slot, const QString &veldnaam)
{
    ZetFormaat(slot, veldnaam, QStringLiteral("#,##0.00"));
}

void TdmZelkDatabase::ZetDecimalen(int slot, const QString &veldnaam, int n)
{
    ZetFormaat(slot, veldnaam,
               n <= 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(n, QLatin1Char('0')));
}

void TdmZelkDatabase::ZetPrijsInclFormaat(int slot, const QString &veldnaam)
{
    ZetFormaat(slot, veldnaam, QStringLiteral("Prijs incl BTW: € #,##0.00"));
}

void TdmZelkDatabase::ZetDatumFormaat(int slot, const QString &veldnaam, const QString &formaat)
{
    ZetFormaat(slot, veldnaam, formaat);
}

bool TdmZelkDatabase::GeefTabelnamen(QStringList &lijst)
{
    if (!Verbonden)
        return false;
    const QSqlDatabase db = QSqlDatabase::database(m_verbindingsnaam, false);
    {
        const ServerWait wacht(db);
        lijst = db.tables(QSql::Tables);
    }
    lijst.removeIf([](const QString &naam) { return naam.startsWith(QLatin1String("RDB$")); });
    return true;
}

int TdmZelkDatabase::GeefVeldnamen(const QString &tabel, QStringList &lijst)
{
    if (!Verbonden)
        return 0;
    // The table name is data here: quoted as a literal or an identifier, never pasted raw.
    QString sql;
    if (IsFirebird) {
        sql = QStringLiteral("select RDB$FIELD_NAME as field from RDB$RELATION_FIELDS where "
                             "RDB$RELATION_NAME = '") +
              QString(tabel).replace(QLatin1Char('\''), QLatin1String("''")) +
              QStringLiteral("' order by RDB$FIELD_POSITION");
    }
    if (IsMySQL)
        sql = QStringLiteral("Show fields from `") +
              QString(tabel).replace(QLatin1Char('`'), QLatin1String("``")) + QLatin1Char('`');
    QueryCatalogus[269].SQL = sql;
    const int slot = DoeDbQuery(269, {});
    if (slot > 0) {
        ZelkDataset *ds = Dataset(slot);
        for (ds->first(); !ds->eof(); ds->next())
            lijst << ds->value(0).toString();
        Sluitquery(slot);
    }
    return 1;
}

int TdmZelkDatabase::TelActieveQueries() const
{
    if (!Verbonden)
        return 0;
    return int(std::count_if(m_datasets.begin() + 1, m_datasets.begin() + 1 + AantalSlots,
                             [](const ZelkDataset *ds) { return ds && ds->isOpen(); }));
}

int TdmZelkDatabase::TelActieveTabellen() const
{
    if (!Verbonden)
        return 0;
    return int(std::count_if(m_datasets.begin() + 1 + AantalSlots, m_datasets.end(),
                             [](const ZelkDataset *ds) { return ds && ds->isOpen(); }));
}

int TdmZelkDatabase::TelLiveQueries() const
{
    if (!Verbonden)
        return 0;
    return int(std::count_if(
        m_datasets.begin() + 1, m_datasets.begin() + 1 + AantalSlots,
        [](const ZelkDataset *ds) { return ds && ds->isOpen() && !ds->isReadOnly(); }));
}

// ---- debug monitor

Tdlgsqlmonitor *TdmZelkDatabase::DebugMonitor()
{
    if (!m_monitor)
        m_monitor = std::make_unique<Tdlgsqlmonitor>();
    return m_monitor.get();
}

void TdmZelkDatabase::ToonDebugMonitor()
{
    SqlTrace::instance().setActive(DebugAan);
    if (DebugAan)
        DebugMonitor()->ToonLinksOnder();
    else if (m_monitor)
        m_monitor->hide();
}

void TdmZelkDatabase::DebugRegel(const QString &tekst)
{
    if (DebugAan)
        DebugMonitor()->Memo3->appendPlainText(tekst);
}

void TdmZelkDatabase::ZSQLMonitor1Trace(const QString &regel)
{
    if (DebugAan)
        DebugMonitor()->Memo1->appendPlainText(regel);
}

#include "projects/project/projectvoorraad.h"

#include "core/algemeen/meldingen.h"
#include "core/database/nakijker.h"
#include "core/database/postboeking.h"
#include "core/database/queryslot.h"
#include "core/database/vasthouden.h"
#include "core/database/zelkdatabase.h"
#include "platform/db/transaction.h"
#include "platform/db/zelkdataset.h"
#include "trade/gedeeld/kaartwerk.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScopedValueRollback>

#include <cmath>
#include <optional>
#include <vector>

namespace {
constexpr int QryNeemVoorraad = 85;
constexpr int QryGeefVoorraad = 91;
constexpr int QrySetLeden = 217;
constexpr int QryVerplaatstNaarVerzamel = 378;
constexpr int QryVerplaatstNaarVerzamelHistory = 379;
constexpr int QryHoudProjectVast = 394;

// Stock is booked in hundredths.
double Honderdsten(double q)
{
    return std::round(q * 100.0) / 100.0;
}

QString Artnr(const ZelkDataset &regel)
{
    return regel.fieldByName(QStringLiteral("ARTNR")).asString().trimmed();
}

bool Geboekt(const ZelkDataset &regel)
{
    return regel.fieldByName(QStringLiteral("FAKTUURNR")).isNull();
}

void ZegUitkomst(BoekUitkomst uitkomst)
{
    const QString eerder = QStringLiteral("De wijziging van de projectregels waarvan niet bekend "
                                          "was of zij was opgeslagen, is ");
    if (uitkomst == BoekUitkomst::Gemaakt)
        meldingen().toon(eerder + QStringLiteral("toch opgeslagen."));
    else
        meldingen().toon(eerder + QStringLiteral("niet opgeslagen. Voer haar opnieuw in."),
                         MeldingSoort::Waarschuwing);
}

// A look-up waits behind a statement under way, or would run inside a booking's transaction.
bool KanNakijken()
{
    return !QueryBezig && dmZelkDatabase &&
           !Transaction::isOpenOn(dmZelkDatabase->Verbindingsnaam());
}

// Switches and deletions still not known when their lines were closed: still looked up, and the
// user told what became of them.
std::vector<BoekingsMerk> &Verweesd()
{
    static std::vector<BoekingsMerk> merken;
    return merken;
}

void KijkVerweesdNa()
{
    static bool bezig = false; // a look-up handles events meanwhile
    if (bezig || !KanNakijken())
        return;
    const QScopedValueRollback rollback(bezig, true);
    std::vector<BoekingsMerk> nogOpen;
    for (BoekingsMerk merk : std::exchange(Verweesd(), {})) {
        const BoekUitkomst uitkomst = ZoekUitkomstOp(merk);
        if (uitkomst == BoekUitkomst::Onbekend)
            nogOpen.push_back(merk);
        else
            ZegUitkomst(uitkomst);
    }
    Verweesd().insert(Verweesd().end(), nogOpen.begin(), nogOpen.end());
}

void VolgVerweesd(const BoekingsMerk &merk)
{
    Verweesd().push_back(merk);
    static QPointer<NaKijker> kijker;
    if (!kijker && QCoreApplication::instance())
        kijker = new NaKijker([] { return !Verweesd().empty(); }, [] { KijkVerweesdNa(); },
                              QCoreApplication::instance());
    if (kijker)
        kijker->volg();
}
} // namespace

bool BoekArtikelMetLeden(int nr, const QString &artnr, double q)
{
    const QString hoeveel = QStringLiteral("%1").arg(Honderdsten(q), 10, 'f', 2);
    if (!VoerUit(nr, {hoeveel, hoeveel, artnr}))
        return false;
    QStringList leden;
    {
        const QuerySlot set(QrySetLeden, {artnr});
        if (!set.ok())
            return false;
        for (set.ds().first(); !set.ds().eof(); set.ds().next())
            leden << set.ds().fieldByName(QStringLiteral("ARTIKEL")).asString().trimmed();
    }
    for (const QString &lid : std::as_const(leden))
        if (!lid.isEmpty() && !VoerUit(nr, {hoeveel, hoeveel, lid}))
            return false;
    return true;
}

std::optional<RegelBoeking> RegelBoekingVan(const ZelkDataset &regel, bool offerte)
{
    if (regel.isEmpty() || !Geboekt(regel))
        return std::nullopt;
    // A new line has taken nothing yet, whatever it holds.
    const bool opgeslagen = regel.state() != ZelkDataset::State::Insert;
    const QString geboektArtnr =
        opgeslagen ? regel.storedValue(QStringLiteral("ARTNR")).toString().trimmed() : QString();
    const double oud =
        opgeslagen ? Honderdsten(regel.storedValue(QStringLiteral("OUDAANTAL")).toDouble()) : 0.0;
    RegelBoeking boeking;
    boeking.neemArtnr = Artnr(regel);
    boeking.doel = offerte || boeking.neemArtnr.isEmpty()
                       ? 0.0
                       : Honderdsten(regel.fieldByName(QStringLiteral("AANTAL")).asFloat());
    if (!geboektArtnr.isEmpty() && geboektArtnr != boeking.neemArtnr && oud != 0.0) {
        boeking.geefArtnr = geboektArtnr;
        boeking.geef = oud;
        boeking.neem = boeking.doel;
    } else {
        boeking.neem = boeking.doel - oud;
    }
    return boeking;
}

bool WerkVoorraadBij(const RegelBoeking &boeking)
{
    if (boeking.geef != 0.0 &&
        !BoekArtikelMetLeden(QryGeefVoorraad, boeking.geefArtnr, boeking.geef))
        return false;
    return boeking.neem == 0.0 || boeking.neemArtnr.isEmpty() ||
           BoekArtikelMetLeden(QryNeemVoorraad, boeking.neemArtnr, boeking.neem);
}

BoekUitkomst ZetSoortOm(ZelkDataset &regels, bool offerte, const std::function<bool()> &metProject,
                        BoekingsMerk *onbekend)
{
    if (regels.isEditing() && !regels.post())
        return BoekUitkomst::NietGemaakt;
    // The lines are written here as booked: the hooks that book a typed line stay out.
    const auto voor = std::exchange(regels.beforePost, nullptr);
    const auto boek = std::exchange(regels.bookPost, nullptr);
    bool opnieuw = false;
    const BoekUitkomst uitkomst = BoekMetMerk(
        [&] {
            // A transaction tried again starts from the lines as the server holds them, and so
            // does a switch whose lines could not all be read (the server was away): lines not
            // read would be left booked as they were.
            if (std::exchange(opnieuw, true) || !regels.isOpen() || regels.incomplete()) {
                regels.cancel();
                if (!regels.refresh())
                    return false;
            }
            for (regels.first(); !regels.eof(); regels.next()) {
                const std::optional<RegelBoeking> boeking = RegelBoekingVan(regels, offerte);
                if (!boeking)
                    continue;
                if (!WerkVoorraadBij(*boeking))
                    return false;
                ZelkField &oud = regels.fieldByName(QStringLiteral("OUDAANTAL"));
                if (Honderdsten(oud.asFloat()) == boeking->doel && !oud.isNull())
                    continue;
                if (!regels.edit() || !oud.setValue(boeking->doel) || !regels.post())
                    return false;
            }
            return !metProject || metProject();
        },
        onbekend);
    regels.beforePost = voor;
    regels.bookPost = boek;
    // What the lines say after a failure is what the server kept.
    if (uitkomst == BoekUitkomst::NietGemaakt) {
        regels.cancel();
        regels.refresh();
    }
    return uitkomst;
}

// The line a collective project got for a moved project: no article, the moved project's
// number as description, and that project's lines (in the projects or the history) marked as
// moved into this one. Deleting it would lose their amount for good.
bool StaatVoorVerplaatstProject(const ZelkDataset &regel)
{
    if (regel.fieldByName(QStringLiteral("ARTNR")).asInteger() != 0)
        return false;
    bool getal = false;
    const qlonglong project =
        regel.fieldByName(QStringLiteral("OMSCHR")).asString().trimmed().toLongLong(&getal);
    if (!getal || project <= 0)
        return false;
    const QStringList par{
        QString::number(project),
        QString::number(regel.fieldByName(QStringLiteral("NUMMER")).value().toLongLong())};
    for (const int nr : {QryVerplaatstNaarVerzamel, QryVerplaatstNaarVerzamelHistory}) {
        const QuerySlot telling(nr, par);
        if (!telling.ok() || (!telling.ds().isEmpty() && telling.ds().value(0).toInt() > 0))
            return true; // a count that fails keeps the line rather than losing it
    }
    return false;
}

QString RegelVerwijderBezwaar(const ZelkDataset &regels)
{
    if (!Geboekt(regels))
        return QStringLiteral("Kan artikel met ingevuld faktuurnummer niet wissen.\n\r"
                              "Verwijder eventueel het faktuurnummer");
    if (StaatVoorVerplaatstProject(regels))
        return QStringLiteral("Deze regel staat voor een project dat naar dit verzamelproject is "
                              "verplaatst en kan niet worden verwijderd.");
    return {};
}

BoekUitkomst VerwijderRegel(ZelkDataset &regels, BoekingsMerk *onbekend)
{
    if (regels.isEmpty() || !RegelVerwijderBezwaar(regels).isEmpty())
        return BoekUitkomst::NietGemaakt;
    const QString artnr = Artnr(regels);
    const double oud = Honderdsten(regels.fieldByName(QStringLiteral("OUDAANTAL")).asFloat());
    bool verwijderd = false;
    const BoekUitkomst uitkomst = BoekMetMerk(
        [&] {
            // Once the line has left the list, another attempt would take the next one.
            if (verwijderd)
                return false;
            if (!artnr.isEmpty() && oud != 0.0 && !BoekArtikelMetLeden(QryGeefVoorraad, artnr, oud))
                return false;
            verwijderd = regels.deleteRecord();
            return verwijderd;
        },
        onbekend);
    // The line is still there, with its stock.
    if (uitkomst == BoekUitkomst::NietGemaakt && verwijderd)
        regels.refresh();
    return uitkomst;
}

ProjectRegelBoeker::ProjectRegelBoeker(ZelkDataset &regels, std::function<bool()> offerte)
    : m_regels(regels)
    , m_offerte(std::move(offerte))
{
    BoekPosts(m_regels);
    // OUDAANTAL is settled before the write, so the line is written with it; what is booked is
    // measured against the line as the server holds it, so a post that was not made is measured
    // the same way next time.
    m_regels.beforePost = [this] {
        m_boeking.reset();
        // What a line takes depends on the switch or deletion not known yet: it waits, and the
        // look-up waits for the line (it reads the lines again).
        if (m_open) {
            meldingen().toon(
                QStringLiteral("De regel kan nog niet worden opgeslagen: het is nog niet bekend "
                               "of de vorige wijziging van de projectregels is opgeslagen. Zelk "
                               "kijkt het na zodra de server antwoordt en er geen regel wordt "
                               "ingevoerd; annuleer de regel en voer haar daarna opnieuw in."),
                MeldingSoort::Fout);
            return false;
        }
        m_boeking = RegelBoekingVan(m_regels, m_offerte());
        return !m_boeking ||
               m_regels.fieldByName(QStringLiteral("OUDAANTAL")).setValue(m_boeking->doel);
    };
    m_regels.bookPost = [this] { return !m_boeking || WerkVoorraadBij(*m_boeking); };
    // A line is written only while its project exists: a project removed or moved to the history
    // on another workstation would otherwise get a stray line that takes stock, and that a later
    // project of the same number would show and invoice as its own.
    m_regels.beforeWrite = [this] {
        const QString project =
            QString::number(m_regels.fieldByName(QStringLiteral("NUMMER")).value().toLongLong());
        return SchrijfBijRecord(
            m_regels, QryHoudProjectVast, project,
            QStringLiteral("Project %1 bestaat niet meer: het is op een andere werkplek verwijderd "
                           "of naar de history gebracht. De regel is niet opgeslagen.")
                .arg(project));
    };
}

ProjectRegelBoeker::~ProjectRegelBoeker()
{
    if (m_open)
        VolgVerweesd(m_open->merk);
    m_regels.beforePost = nullptr;
    m_regels.bookPost = nullptr;
    m_regels.beforeWrite = nullptr;
    m_regels.postAsBooking = nullptr;
}

BoekUitkomst ProjectRegelBoeker::zetSoortOm(bool offerte, const std::function<bool()> &metProject,
                                            std::function<void(BoekUitkomst)> gevonden)
{
    if (m_regels.isEditing() && !m_regels.post())
        return BoekUitkomst::NietGemaakt;
    if (wacht())
        return BoekUitkomst::Onbekend;
    BoekingsMerk merk;
    return volg(ZetSoortOm(m_regels, offerte, metProject, &merk), merk,
                QStringLiteral("de soort van het project is omgezet"), std::move(gevonden));
}

BoekUitkomst ProjectRegelBoeker::verwijderRegel()
{
    if (wacht())
        return BoekUitkomst::Onbekend;
    BoekingsMerk merk;
    return volg(VerwijderRegel(m_regels, &merk), merk, QStringLiteral("de regel is verwijderd"),
                {});
}

BoekUitkomst ProjectRegelBoeker::volg(BoekUitkomst uitkomst, const BoekingsMerk &merk,
                                      const QString &wat,
                                      std::function<void(BoekUitkomst)> gevonden)
{
    if (uitkomst != BoekUitkomst::Onbekend)
        return uitkomst;
    m_open = Open{merk, std::move(gevonden)};
    meldingen().toon(QStringLiteral("Het is niet bekend of %1: de verbinding met de server werd "
                                    "verbroken voordat de server antwoordde. Zelk kijkt het na "
                                    "zodra de server weer antwoordt en meldt dan wat er is "
                                    "gebeurd; wijzig de projectregels tot dan niet.")
                         .arg(wat),
                     MeldingSoort::Fout);
    if (!m_nakijker)
        m_nakijker = std::make_unique<NaKijker>([this] { return m_open.has_value(); },
                                                [this] { kijkNa(); }, nullptr);
    m_nakijker->volg();
    return uitkomst;
}

bool ProjectRegelBoeker::wacht()
{
    if (!m_open)
        return false;
    kijkNa();
    if (!m_open)
        return false;
    meldingen().toon(QStringLiteral("Het is nog niet bekend of de vorige wijziging van de "
                                    "projectregels is opgeslagen: de server antwoordt nog niet. "
                                    "Zelk kijkt het na zodra de server weer antwoordt."),
                     MeldingSoort::Fout);
    return true;
}

void ProjectRegelBoeker::kijkNa()
{
    // Not inside a statement or a booking: the look-up would wait behind it, or run inside it.
    if (!m_open || !KanNakijken() || m_regels.isEditing())
        return;
    const BoekUitkomst uitkomst = ZoekUitkomstOp(m_open->merk);
    if (uitkomst == BoekUitkomst::Onbekend)
        return;
    const Open open = *std::exchange(m_open, std::nullopt);
    m_regels.refresh();
    if (open.gevonden)
        open.gevonden(uitkomst);
    ZegUitkomst(uitkomst);
}

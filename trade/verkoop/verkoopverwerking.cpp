#include "trade/verkoop/verkoopverwerking.h"

#include "core/algemeen/klok.h"
#include "core/algemeen/meldingen.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/zelkdataset.h"
#include "platform/text/dutchnumbers.h"
#include "platform/text/rounding.h"
#include "trade/kassa/kassa.h"

namespace {
constexpr int QryOpenVerkoop = 112;
constexpr int QryBoekArtikel = 113;
constexpr int QryOpenDebiteur = 114;
constexpr int QryOpenFaktuurRegels = 115;
constexpr int QryFaktuurnummer = 116;
constexpr int QryArtikel = 211;
constexpr int QrySetLeden = 217;
constexpr int QryVerhoogFaktuurnummer = 339;

// Widths of the columns written from free text; a longer text would make the insert fail.
constexpr int VerkoperBreedte = 20;
constexpr int NaamBreedte = 30;
constexpr int OrdernrBreedte = 80;

// A slot of the pool, given back when the holder goes.
class Slot
{
public:
    explicit Slot(int nr, QStringList parameters = {},
                  TdmZelkDatabase::Openwijze wijze = TdmZelkDatabase::Openwijze::Lezen)
        : m_slot(dmZelkDatabase ? dmZelkDatabase->DoeDbQuery(nr, std::move(parameters), wijze) : 0)
    {}
    ~Slot()
    {
        if (m_slot > 0)
            dmZelkDatabase->Sluitquery(m_slot);
    }
    Slot(const Slot &) = delete;
    Slot &operator=(const Slot &) = delete;

    bool ok() const { return m_slot > 0; }
    ZelkDataset &ds() const { return *dmZelkDatabase->Dataset(m_slot); }

private:
    int m_slot;
};

// Sets the fields of a record being appended and posts it; cancels it when anything is refused.
bool voegToe(ZelkDataset &ds, std::initializer_list<std::pair<const char *, QVariant>> velden)
{
    if (!ds.append())
        return false;
    for (const auto &[naam, waarde] : velden) {
        if (!ds.fieldByName(QLatin1String(naam)).setValue(waarde)) {
            ds.cancel();
            return false;
        }
    }
    if (ds.post())
        return true;
    ds.cancel();
    return false;
}

// A text fitted into a fixed column: a longer one keeps its last characters.
QString rechts(const QString &tekst, int breedte)
{
    return tekst.size() > breedte ? tekst.right(breedte) : tekst.rightJustified(breedte);
}
QString links(const QString &tekst, int breedte)
{
    return tekst.size() > breedte ? tekst.right(breedte) : tekst.leftJustified(breedte);
}

QString getalTekst(double waarde)
{
    return QString::number(waarde, 'g', 17);
}

// A text column gets '' for an empty text, never NULL.
QString tekstWaarde(const QString &tekst)
{
    return tekst.isNull() ? QString(QLatin1String("")) : tekst;
}

qint64 artikelNr(const VerkoopRegel &regel)
{
    return regel.handmatig() ? 0 : regel.artNr.toLongLong();
}

const char *const meldingRegels[][2] = {
    {"Kassabon niet afgedrukt", "Kassabon afgedrukt"},
    {"Kassabestand niet bijgewerkt", "Kassabestand reeds bijgewerkt"},
    {"Verkoopbestand niet bijgewerkt", "Verkoopbestand reeds bijgewerkt"},
    {"Artikelbestand niet bijgewerkt", "Artikelbestand reeds bijgewerkt"},
    {"Debiteurenbestand niet bijgewerkt", "Debiteurenbestand reeds bijgewerkt"},
    {"Faktuur niet afgedrukt", "Faktuur afgedrukt"},
    {"Pakbon niet afgedrukt", "Pakbon afgedrukt"},
};
} // namespace

VerkoopVerwerking::VerkoopVerwerking(QList<VerkoopRegel> regels, VerkoopAfdrukken &afdrukken)
    : m_regels(std::move(regels))
    , m_afdrukken(afdrukken)
{}

bool VerkoopVerwerking::WerkVerkoopBestandBij(bool contant, bool pin)
{
    if (!dmZelkDatabase)
        return false;
    const QString verkoper = Loginnaam.left(VerkoperBreedte);
    const QString contantTekst = QLatin1String(contant ? "T" : "F");
    const QString pinTekst = QLatin1String(contant && pin ? "T" : "F");
    return dmZelkDatabase->VoerUitInTransactie([&] {
        // Only appends: the sales list, however long, is not read.
        const Slot verkoop(QryOpenVerkoop, {}, TdmZelkDatabase::Openwijze::Toevoegen);
        if (!verkoop.ok())
            return false;
        for (const VerkoopRegel &r : std::as_const(m_regels)) {
            const QDateTime nu = Nu();
            if (!voegToe(verkoop.ds(), {{"DATUM", nu.toString(QStringLiteral("yy-MM-dd"))},
                                        {"TIJD", nu.toString(QStringLiteral("hh:mm"))},
                                        {"VERKOPER", verkoper},
                                        {"CONTANT", contantTekst},
                                        {"PIN", pinTekst},
                                        {"ARTNR", artikelNr(r)},
                                        {"GROEP", r.groep},
                                        {"AANTAL", r.aantal},
                                        {"INKOOP", r.inkoop},
                                        {"VERKOOP", r.verkoop * (1 - r.korting / 100)},
                                        {"VERKOOPINC", r.verkoopInc}}))
                return false;
        }
        return true;
    });
}

bool VerkoopVerwerking::WerkArtikelBestandBij()
{
    bool gelukt = true;
    for (const VerkoopRegel &r : m_regels) {
        if (r.handmatig())
            continue;
        QStringList nummers;
        {
            // A lookup that failed would leave the members of a set unbooked without a word.
            const Slot artikel(QryArtikel, {r.artNr});
            if (!artikel.ok()) {
                gelukt = false;
            } else if (!artikel.ds().isEmpty() &&
                       artikel.ds().fieldByName(QStringLiteral("NR")).asString().toLongLong() ==
                           r.artNr.toLongLong() &&
                       artikel.ds().fieldByName(QStringLiteral("MULTIART")).asString() ==
                           QLatin1String("T")) {
                const Slot leden(QrySetLeden, {r.artNr});
                if (!leden.ok()) {
                    gelukt = false;
                } else {
                    ZelkDataset &ds = leden.ds();
                    const int kolom = ds.fieldByName(QStringLiteral("ARTIKEL")).index();
                    for (int rij = 0; rij < ds.recordCount(); ++rij)
                        nummers << ds.valueAt(rij, kolom).toString().trimmed();
                }
            }
        }
        nummers << r.artNr;
        const QString aantal = getalTekst(r.aantal);
        for (const QString &nummer : std::as_const(nummers)) {
            bool geheel = false;
            nummer.toLongLong(&geheel);
            if (!geheel)
                continue;
            if (!dmZelkDatabase ||
                dmZelkDatabase->DoeDbQuery(QryBoekArtikel, {aantal, aantal, nummer}) <= 0)
                gelukt = false;
        }
    }
    return gelukt;
}

bool VerkoopVerwerking::WerkDebiteurenBestandBij(int &faktNr, int klantNr, const QString &ordernr,
                                                 const QString &naam, bool betaald)
{
    faktNr = 0;
    if (!dmZelkDatabase)
        return false;
    // The raise locks the number until the invoice is written, so that no other workstation
    // draws it, and a failed invoice gives its number back.
    int nummer = 0;
    const bool gelukt = dmZelkDatabase->VoerUitInTransactie([&] {
        nummer = 0;
        return dmZelkDatabase->DoeDbQuery(QryVerhoogFaktuurnummer, {}) > 0 &&
               schrijfFactuur(nummer, klantNr, ordernr, naam, betaald);
    });
    if (!gelukt)
        return false;
    faktNr = nummer;
    return true;
}

bool VerkoopVerwerking::schrijfFactuur(int &nummer, int klantNr, const QString &ordernr,
                                       const QString &naam, bool betaald) const
{
    {
        const Slot nummers(QryFaktuurnummer);
        if (!nummers.ok() || nummers.ds().isEmpty())
            return false;
        nummer = nummers.ds().fieldByName(QStringLiteral("WAARDE")).asInteger();
    }
    if (nummer <= 0)
        return false;
    const QString nummerTekst = QString::number(nummer);
    {
        // A new number has no rows yet: both are opened for appending only.
        const Slot debiteur(QryOpenDebiteur, {nummerTekst}, TdmZelkDatabase::Openwijze::Toevoegen);
        if (!debiteur.ok())
            return false;
        const Slot regels(QryOpenFaktuurRegels, {nummerTekst},
                          TdmZelkDatabase::Openwijze::Toevoegen);
        if (!regels.ok())
            return false;

        double bedragEx = 0;
        double bedragInc = 0;
        for (const VerkoopRegel &r : std::as_const(m_regels)) {
            bedragEx += roundToCents(r.verkTotEx);
            bedragInc += roundToCents(r.verkTotEx * (r.btw / 100 + 1));
        }
        if (!voegToe(debiteur.ds(), {{"FAKTNR", nummer},
                                     {"DATUM", Nu().date()},
                                     {"KLANTNR", klantNr},
                                     {"NAAM", tekstWaarde(naam.left(NaamBreedte))},
                                     {"BEDRAGEX", bedragEx},
                                     {"BEDRAGINC", bedragInc},
                                     {"GEPRINT", QStringLiteral("F")},
                                     {"BETAALD", QLatin1String(betaald ? "T" : "F")},
                                     {"ORDERNR", tekstWaarde(ordernr.left(OrdernrBreedte))},
                                     {"AANMANING", 0},
                                     {"VERWERKT", QStringLiteral("F")},
                                     {"FAKTUUR", FaktuurTekstbeeld(m_regels)}}))
            return false;

        for (const VerkoopRegel &r : std::as_const(m_regels)) {
            const double btwPerc = double(roundHalfEven(r.btw));
            const double btw = r.verkTotEx * btwPerc / 100;
            if (!voegToe(regels.ds(), {{"FAKTNR", nummer},
                                       {"DATUM", QStringLiteral("     ")},
                                       {"ARTNR", QString::number(artikelNr(r))},
                                       {"OMSCHR", r.omschr},
                                       {"OMSCHR2", tekstWaarde({})},
                                       {"AANTAL", r.aantal},
                                       {"STUKPR", r.verkoop},
                                       {"BTWPERC", btwPerc},
                                       {"TOTAAL", r.verkTotEx},
                                       {"BTW", btw},
                                       {"TOTAALINC", r.verkTotEx + btw},
                                       {"KORTING", r.korting}}))
                return false;
        }
    }
    return true;
}

bool VerkoopVerwerking::WerkKassabij(const QString &wegens)
{
    return BoekKassaMutatie(Loginnaam, QStringLiteral("Contant"), wegens,
                            BerekenVerkoopTotalen(m_regels).inc);
}

void VerkoopVerwerking::factuurBlok(const VerwerkInvoer &invoer, bool betaald, int &fouten)
{
    if (!WerkArtikelBestandBij())
        fouten |= FoutArtikel;
    if (!WerkDebiteurenBestandBij(m_faktNr, invoer.klantNr, invoer.ordernr, invoer.naam, betaald))
        fouten |= FoutDebiteur;
    // Without a number there is no record to print: nothing goes out under number 0.
    if (m_faktNr <= 0 || !m_afdrukken.PrintFactuur(m_faktNr, invoer))
        fouten |= FoutFaktuur;
    if (invoer.pakbon && (m_faktNr <= 0 || !m_afdrukken.PrintPakbon(m_faktNr, invoer)))
        fouten |= FoutPakbon;
}

int VerkoopVerwerking::Verwerk(const VerwerkInvoer &invoer)
{
    m_faktNr = 0;
    if (!VerwerkbaarOpRekening(invoer))
        return -1;
    int fouten = 0;
    const auto stap = [&fouten](bool gelukt, VerwerkFout vlag) {
        if (!gelukt)
            fouten |= vlag;
    };
    switch (invoer.betaalwijze) {
    case Betaalwijze::ContantKassabon:
        stap(m_afdrukken.PrintKassaBon(m_regels), FoutKassabon);
        if (!invoer.pin)
            stap(WerkKassabij(QStringLiteral("Contant")), FoutKassa);
        stap(WerkVerkoopBestandBij(true, invoer.pin), FoutVerkoop);
        stap(WerkArtikelBestandBij(), FoutArtikel);
        break;
    case Betaalwijze::ContantFaktuur:
        stap(m_afdrukken.PrintKassaBon(m_regels), FoutKassabon);
        stap(WerkVerkoopBestandBij(true, invoer.pin), FoutVerkoop);
        factuurBlok(invoer, true, fouten);
        if (!invoer.pin)
            stap(WerkKassabij(QStringLiteral("Faktuur ") + QString::number(m_faktNr)), FoutKassa);
        break;
    case Betaalwijze::Debiteur:
        stap(WerkVerkoopBestandBij(false, false), FoutVerkoop);
        factuurBlok(invoer, false, fouten);
        break;
    }
    return fouten;
}

bool VerwerkbaarOpRekening(const VerwerkInvoer &invoer)
{
    return invoer.betaalwijze != Betaalwijze::Debiteur || invoer.klantNr > 0;
}

QString VerwerkMelding(int fouten)
{
    QString tekst;
    for (int i = 0; i < 7; ++i)
        tekst +=
            QLatin1String(meldingRegels[i][(fouten & (1 << i)) ? 0 : 1]) + QLatin1String("\n\r");
    return tekst + QLatin1String("\n\rVerkooptransactie moet handmatig worden gewist.");
}

QString FaktuurTekstRegel(const VerkoopRegel &regel)
{
    const QString korting = regel.korting > 0
                                ? QLatin1String("(-") +
                                      formatSpec(QStringLiteral("%2.0f"), regel.korting) +
                                      QLatin1String("%)")
                                : QString();
    return QString(6, QLatin1Char(' ')) + rechts(regel.artNr, 8) + QLatin1Char(' ') +
           links(regel.omschr, 20) + rechts(formatSpec(QStringLiteral("%g"), regel.aantal), 5) +
           QLatin1Char(' ') + rechts(formatSpec(QStringLiteral("%10.2n"), regel.verkoop), 10) +
           rechts(korting, 9) + rechts(formatSpec(QStringLiteral("%2.1f"), regel.btw), 4) +
           QLatin1Char(' ') + rechts(formatSpec(QStringLiteral("%12.2n"), regel.verkTotEx), 13) +
           QLatin1String("\r\n");
}

QString FaktuurTekstbeeld(const QList<VerkoopRegel> &regels)
{
    QString beeld;
    for (const VerkoopRegel &r : regels)
        beeld += FaktuurTekstRegel(r);
    return beeld;
}

int VerwerkVerkoop(const QList<VerkoopRegel> &regels, const VerwerkInvoer &invoer,
                   VerkoopAfdrukken &afdrukken)
{
    if (regels.isEmpty())
        return -1;
    if (!VerwerkbaarOpRekening(invoer)) {
        meldingen().toon(QStringLiteral("Klant eerst invoeren in klantenbestand!"));
        return -1;
    }
    VerkoopVerwerking verwerking(regels, afdrukken);
    const int fouten = verwerking.Verwerk(invoer);
    if (fouten > 0)
        meldingen().toon(VerwerkMelding(fouten));
    return fouten;
}

/*
 * Writes a sale's records through append-only slots: the sales rows, a drawn invoice number, the
 * debtor row and its invoice lines, each appended and posted by voegToe with free text cut to its
 * column. The rest lays out the fields of an invoice text image and, through BeeldBezwaar, refuses
 * a line whose quantity, unit price, VAT or total the image cannot show whole.
 */
#include "trade/verkoop/verkoopboeking.h"

#include "core/algemeen/klok.h"
#include "core/database/nummers.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/zelkdataset.h"
#include "platform/text/dutchnumbers.h"
#include "platform/text/rounding.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int QryOpenVerkoop = 112;
constexpr int QryOpenDebiteur = 114;
constexpr int QryOpenFaktuurRegels = 115;
constexpr int QryFaktuurnummer = 187; // its first column is the value
constexpr int QryVerhoogFaktuurnummer = 339;

// Widths of the columns written from free text; a longer text would make the insert fail.
constexpr int VerkoperBreedte = 20;
constexpr int NaamBreedte = 30;
constexpr int OrdernrBreedte = 80;
constexpr int ArtnrBreedte = 8;
constexpr int OmschrBreedte = 30;
constexpr int Omschr2Breedte = 50;

// A slot opened for appending only, given back when the holder goes.
class ToevoegSlot
{
public:
    // Without a database the slot is 0, so ok() answers false and the destructor closes nothing.
    ToevoegSlot(int nr, QStringList parameters)
        : m_slot(dmZelkDatabase ? dmZelkDatabase->DoeDbQuery(nr, std::move(parameters),
                                                             TdmZelkDatabase::Openwijze::Toevoegen)
                                : 0)
    {}
    ~ToevoegSlot()
    {
        if (m_slot > 0)
            dmZelkDatabase->Sluitquery(m_slot);
    }
    // Not copyable, so each opened slot is closed exactly once.
    ToevoegSlot(const ToevoegSlot &) = delete;
    ToevoegSlot &operator=(const ToevoegSlot &) = delete;

    bool ok() const { return m_slot > 0; }
    ZelkDataset &ds() const { return *dmZelkDatabase->Dataset(m_slot); }

private:
    int m_slot;
};

// Sets the fields of a record being appended and posts it; cancels it when anything is refused.
// A field given no value keeps the column's default.
bool voegToe(ZelkDataset &ds, std::initializer_list<std::pair<const char *, QVariant>> velden)
{
    if (!ds.append())
        return false;
    for (const auto &[naam, waarde] : velden) {
        // The first refused field cancels the whole record, so no half-filled row is posted.
        if (waarde.isValid() && !ds.fieldByName(QLatin1String(naam)).setValue(waarde)) {
            ds.cancel();
            return false;
        }
    }
    if (ds.post())
        return true;
    // A refused post is cancelled too, leaving the dataset out of its insert state for the next
    // record.
    ds.cancel();
    return false;
}

// A text column gets '' for an empty text, never NULL; a longer text is cut to the column.
QString tekstWaarde(const QString &tekst, int breedte)
{
    // A null text becomes an empty one and a long one keeps its first characters, e.g. width 3
    // turns 'abcd' into 'abc'.
    return tekst.isNull() ? QString(QLatin1String("")) : tekst.left(breedte);
}
} // namespace

bool SchrijfVerkoopRijen(const QList<VerkoopBoekRij> &rijen, bool contant, bool pin)
{
    const QString verkoper = Loginnaam.left(VerkoperBreedte);
    const QString contantTekst = QLatin1String(contant ? "T" : "F");
    // PIN is 'T' only together with cash, so pin without cash writes 'F'.
    const QString pinTekst = QLatin1String(contant && pin ? "T" : "F");
    // Only appends: the sales list, however long, is not read.
    const ToevoegSlot verkoop(QryOpenVerkoop, {});
    if (!verkoop.ok())
        return false;
    for (const VerkoopBoekRij &r : rijen) {
        // The clock is read per row, so rows of one sale may differ in time when a minute passes
        // during the loop.
        const QDateTime nu = Nu();
        // A refused row stops the loop; rows posted before it are not removed here.
        if (!voegToe(verkoop.ds(), {{"DATUM", nu.toString(QStringLiteral("yy-MM-dd"))},
                                    {"TIJD", nu.toString(QStringLiteral("hh:mm"))},
                                    {"VERKOPER", verkoper},
                                    {"CONTANT", contantTekst},
                                    {"PIN", pinTekst},
                                    {"ARTNR", r.artNr},
                                    {"GROEP", r.groep},
                                    {"AANTAL", r.aantal},
                                    {"INKOOP", r.inkoop},
                                    {"VERKOOP", r.verkoop},
                                    {"VERKOOPINC", r.verkoopInc}}))
            return false;
    }
    return true;
}

int TrekFaktuurnummer()
{
    return VerhoogEnLeesNummer(QryVerhoogFaktuurnummer, QryFaktuurnummer);
}

bool SchrijfFaktuurRecord(const DebiteurRij &d, const QList<FaktuurRegelRij> &regels)
{
    const QString nummerTekst = QString::number(d.faktNr);
    // A new number has no rows yet: both are opened for appending only.
    const ToevoegSlot debiteur(QryOpenDebiteur, {nummerTekst});
    if (!debiteur.ok())
        return false;
    // When this fails the debtor slot is still closed by its destructor on return.
    const ToevoegSlot faktuur(QryOpenFaktuurRegels, {nummerTekst});
    if (!faktuur.ok())
        return false;
    // The debtor row is posted before any line; a failed line leaves it posted as far as this
    // function goes.
    if (!voegToe(debiteur.ds(),
                 {{"FAKTNR", d.faktNr},
                  {"DATUM", Nu().date()},
                  {"KLANTNR", d.klantNr},
                  {"NAAM", tekstWaarde(d.naam, NaamBreedte)},
                  {"BEDRAGEX", d.bedragEx},
                  {"BEDRAGINC", d.bedragInc},
                  {"GEPRINT", QStringLiteral("F")},
                  {"BETAALD", QLatin1String(d.betaald ? "T" : "F")},
                  {"ORDERNR", tekstWaarde(d.ordernr, OrdernrBreedte)},
                  {"AANMANING", 0},
                  {"VERWERKT", QStringLiteral("F")},
                  {"PROJECTNUMMER", d.projectNr > 0 ? QVariant(d.projectNr) : QVariant()},
                  {"FAKTUUR", d.faktuur}}))
        return false;
    for (const FaktuurRegelRij &r : regels) {
        if (!voegToe(faktuur.ds(), {{"FAKTNR", d.faktNr},
                                    {"DATUM", r.datum},
                                    {"ARTNR", FaktuurArtNr(r.artNr)},
                                    {"OMSCHR", tekstWaarde(r.omschr, OmschrBreedte)},
                                    {"OMSCHR2", tekstWaarde(r.omschr2, Omschr2Breedte)},
                                    {"AANTAL", r.aantal},
                                    {"STUKPR", r.stukpr},
                                    {"BTWPERC", r.btwPerc},
                                    {"TOTAAL", r.totaal},
                                    {"BTW", r.btw},
                                    {"TOTAALINC", r.totaalInc},
                                    {"KORTING", r.korting}}))
            return false;
    }
    return true;
}

QString VeldRechts(const QString &tekst, int breedte)
{
    // E.g. width 4: '12' becomes '  12', and '123456' keeps its last characters as '3456';
    // VeldLinks cuts the same way but pads on the right.
    return tekst.size() > breedte ? tekst.right(breedte) : tekst.rightJustified(breedte);
}

QString VeldLinks(const QString &tekst, int breedte)
{
    return tekst.size() > breedte ? tekst.right(breedte) : tekst.leftJustified(breedte);
}

QString FaktuurArtNr(const QString &artNr)
{
    // The right-hand cut comes first, so tekstWaarde only turns a null text into an empty one:
    // '1234567890' gives '34567890'.
    return tekstWaarde(artNr.size() > ArtnrBreedte ? artNr.right(ArtnrBreedte) : artNr,
                       ArtnrBreedte);
}

std::optional<QString> BeeldAantal(double aantal)
{
    if (!std::isfinite(aantal))
        return std::nullopt;
    // A relative margin of one billionth, never less than 1e-9, so a value like 0.1 + 0.2 still
    // matches the text '0.3'.
    const double marge = 1e-9 * std::max(1.0, std::abs(aantal));
    // Decimals are tried from 0 up, so the first accepted text is the shortest; 2.5 gives '2,5' at
    // 1 decimal.
    for (int decimalen = 0; decimalen <= 4; ++decimalen) {
        QString tekst = QString::number(aantal, 'f', decimalen);
        if (std::abs(tekst.toDouble() - aantal) > marge)
            continue;
        // A value within the margin of zero, such as 1e-10, shows as a plain '0'.
        if (tekst.toDouble() == 0)
            tekst = QStringLiteral("0");
        tekst.replace(QLatin1Char('.'), QLatin1Char(','));
        // A form with more decimals would be longer still, so a text over five characters ends the
        // search: 1234.5 gives '1234,5' and nullopt.
        if (tekst.size() > BeeldAantalBreedte)
            return std::nullopt;
        return tekst;
    }
    return std::nullopt;
}

QString BeeldAantalMelding(const QString &omschr, double aantal)
{
    // The quantity is shown with up to 15 significant digits and a decimal comma, so the clerk
    // sees the value that did not fit.
    return QStringLiteral("Het aantal ") +
           QString::number(aantal, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')) +
           QStringLiteral(" van \"") + omschr.trimmed() +
           QStringLiteral("\" past niet in het faktuurbeeld (hoogstens 5 tekens).\n\r"
                          "De faktuur is niet gemaakt; pas het aantal aan of verdeel het over "
                          "meer regels.");
}

QString BeeldPrijs(double stukpr)
{
    return formatSpec(QStringLiteral("%10.2n"), stukpr);
}

QString BeeldBtw(double btwPerc)
{
    return formatSpec(QStringLiteral("%2.1f"), btwPerc);
}

QString BeeldTotaal(double totaal)
{
    // The cent the line is booked with, not the format's rounding of a half away from zero.
    return formatSpec(QStringLiteral("%12.2n"), roundToCents(totaal));
}

QString BeeldGetal(const QString &tekst, int breedte)
{
    // E.g. width 4: '12' becomes '  12', while '12345' becomes '####' rather than a cut number.
    return tekst.size() > breedte ? QString(breedte, QLatin1Char('#'))
                                  : tekst.rightJustified(breedte);
}

QString BeeldBezwaar(const BeeldGetallen &regel)
{
    // The quantity is checked first and through BeeldAantal, since its width depends on the
    // decimals it needs.
    if (!BeeldAantal(regel.aantal))
        return BeeldAantalMelding(regel.omschr, regel.aantal);
    const struct
    {
        const char *wat;
        QString tekst;
        int breedte;
    } getallen[] = {
        {"De stukprijs ", BeeldPrijs(regel.stukpr).trimmed(), BeeldPrijsBreedte},
        {"Het BTW-percentage ", BeeldBtw(regel.btwPerc).trimmed(), BeeldBtwBreedte},
        {"Het regeltotaal ", BeeldTotaal(regel.totaal).trimmed(), BeeldTotaalBreedte},
    };
    // Texts are trimmed before comparing, so only the number's own characters count against the
    // width; the first one too wide decides the message.
    for (const auto &g : getallen)
        if (g.tekst.size() > g.breedte)
            return QLatin1String(g.wat) + g.tekst + QStringLiteral(" van \"") +
                   regel.omschr.trimmed() + QStringLiteral("\" past niet in het faktuurbeeld (hoogstens ") +
                   QString::number(g.breedte) +
                   QStringLiteral(" tekens).\n\rDe faktuur is niet gemaakt; pas de regel aan of "
                                  "verdeel hem over meer regels.");
    return {};
}

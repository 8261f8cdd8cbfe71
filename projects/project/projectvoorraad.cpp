#include "projects/project/projectvoorraad.h"

#include "core/database/nummers.h"
#include "core/database/queryslot.h"
#include "platform/db/transaction.h"
#include "platform/db/zelkdataset.h"
#include "trade/gedeeld/kaartwerk.h"

#include <QScopedValueRollback>

#include <cmath>
#include <optional>

namespace {
constexpr int QryNeemVoorraad = 85;
constexpr int QryGeefVoorraad = 91;
constexpr int QrySetLeden = 217;
constexpr int QryVerplaatstNaarVerzamel = 378;
constexpr int QryVerplaatstNaarVerzamelHistory = 379;

// Stock is booked in hundredths.
double Honderdsten(double q)
{
    return std::round(q * 100.0) / 100.0;
}

// A transaction of its own, or none when the caller's booking already holds one: the bookings
// of one line run inside the quotation switch's transaction.
class Boeking
{
public:
    Boeking()
    {
        const QSqlDatabase db = ModuleVerbinding();
        if (!Transaction::isOpenOn(db.connectionName()))
            m_eigen.emplace(db);
    }
    bool ok() const { return !m_eigen || m_eigen->ok(); }
    bool commit() { return !m_eigen || m_eigen->commit(); }

private:
    std::optional<Transaction> m_eigen;
};

QString Artnr(const ZelkDataset &regel)
{
    return regel.fieldByName(QStringLiteral("ARTNR")).asString().trimmed();
}

bool Geboekt(const ZelkDataset &regel)
{
    return regel.fieldByName(QStringLiteral("FAKTUURNR")).isNull();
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

bool WerkVoorraadBij(ZelkDataset &regel, bool offerte, const QString &geboektArtnr)
{
    if (regel.isEmpty() || !Geboekt(regel))
        return true;
    const QString artnr = Artnr(regel);
    const double oud = Honderdsten(regel.fieldByName(QStringLiteral("OUDAANTAL")).asFloat());
    const bool anderArtikel = !geboektArtnr.isEmpty() && geboektArtnr != artnr && oud != 0.0;
    const double doel = offerte || artnr.isEmpty()
                            ? 0.0
                            : Honderdsten(regel.fieldByName(QStringLiteral("AANTAL")).asFloat());
    const double q = anderArtikel ? doel : doel - oud;
    if (!anderArtikel && q == 0.0)
        return true;

    Boeking boeking;
    if (!boeking.ok())
        return false;
    if (anderArtikel && !BoekArtikelMetLeden(QryGeefVoorraad, geboektArtnr, oud))
        return false;
    if (q != 0.0 && !artnr.isEmpty() && !BoekArtikelMetLeden(QryNeemVoorraad, artnr, q))
        return false;
    if (!regel.fieldByName(QStringLiteral("OUDAANTAL")).setValue(doel) || !regel.post()) {
        // The stock goes back with the transaction, and so does the line: a booked quantity
        // left in it would be written by its next post, and that stock never taken.
        regel.cancel();
        return false;
    }
    if (boeking.commit())
        return true;
    // The server kept the line as it was before the booking; so must the page.
    regel.refresh();
    return false;
}

bool ZetSoortOm(ZelkDataset &regels, bool offerte)
{
    if (regels.isEditing() && !regels.post())
        return false;
    const auto boeking = std::exchange(regels.bookPost, nullptr);
    bool gelukt = false;
    {
        Transaction transactie(ModuleVerbinding());
        if (transactie.ok()) {
            gelukt = true;
            for (regels.first(); gelukt && !regels.eof(); regels.next())
                gelukt = WerkVoorraadBij(regels, offerte);
            gelukt = gelukt && transactie.commit();
        }
    }
    regels.bookPost = boeking;
    // What the lines say after a failure is what the server kept.
    if (!gelukt)
        regels.refresh();
    return gelukt;
}

// The line a collective project got for a moved project: no article, the moved project's
// number as description, and that project's lines (in the projects or the history) marked as
// moved into this one. Deleting it would lose their amount for good.
bool StaatVoorVerplaatstProject(const ZelkDataset &regel)
{
    if (regel.fieldByName(QStringLiteral("ARTNR")).asInteger() != 0)
        return false;
    bool getal = false;
    const qlonglong project = regel.fieldByName(QStringLiteral("OMSCHR")).asString().trimmed().toLongLong(&getal);
    if (!getal || project <= 0)
        return false;
    const QStringList par{QString::number(project),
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

bool VerwijderRegel(ZelkDataset &regels)
{
    if (regels.isEmpty() || !RegelVerwijderBezwaar(regels).isEmpty())
        return false;
    Transaction transactie(ModuleVerbinding());
    if (!transactie.ok())
        return false;
    const QString artnr = Artnr(regels);
    const double oud = Honderdsten(regels.fieldByName(QStringLiteral("OUDAANTAL")).asFloat());
    if (!artnr.isEmpty() && oud != 0.0 && !BoekArtikelMetLeden(QryGeefVoorraad, artnr, oud))
        return false;
    if (!regels.deleteRecord())
        return false;
    if (transactie.commit())
        return true;
    // The line is still there, with its stock.
    regels.refresh();
    return false;
}

ProjectRegelBoeker::ProjectRegelBoeker(ZelkDataset &regels, std::function<bool()> offerte)
    : m_regels(regels)
    , m_offerte(std::move(offerte))
{
    m_verbinding = QObject::connect(&m_regels, &ZelkDataset::stateChanged, [this] {
        if (m_regels.state() == ZelkDataset::State::Edit)
            m_geboektArtnr = std::exchange(m_nogGeboektArtnr, std::nullopt).value_or(Artnr(m_regels));
        else if (m_regels.state() == ZelkDataset::State::Insert)
            m_geboektArtnr.clear();
    });
    // The line and its stock are written together: a booking that fails leaves the line as it
    // was typed, not stored, and its post fails with it.
    m_regels.bookPost = [this] {
        const QString geboekt = std::exchange(m_geboektArtnr, QString());
        // The booking posts the line itself, with everything booked: that post books nothing,
        // so a booking that does not settle stops at once instead of running out of stack.
        if (m_boekt)
            return true;
        const QScopedValueRollback boekt(m_boekt, true);
        if (WerkVoorraadBij(m_regels, m_offerte(), geboekt))
            return true;
        // Still being edited: the article booked is still the one the line had.
        m_nogGeboektArtnr = geboekt;
        return false;
    };
}

ProjectRegelBoeker::~ProjectRegelBoeker()
{
    QObject::disconnect(m_verbinding);
    m_regels.bookPost = nullptr;
}

#include "core/instellingen/userinst.h"

#include "core/database/zelkdatabase.h"
#include "platform/db/zelkdataset.h"

#include <cmath>

void IniKoppeling::tekst(const QString &sectie, const QString &sleutel, QString &waarde,
                         int maxLengte)
{
    if (m_lezen)
        waarde = m_ini.readString(sectie, sleutel, waarde).left(maxLengte);
    else
        m_ini.writeString(sectie, sleutel, waarde);
}

void IniKoppeling::geheel(const QString &sectie, const QString &sleutel, int &waarde)
{
    if (m_lezen)
        waarde = m_ini.readInteger(sectie, sleutel, waarde);
    else
        m_ini.writeInteger(sectie, sleutel, waarde);
}

void IniKoppeling::kleur(const QString &sectie, const QString &sleutel, std::int32_t &waarde)
{
    int w = waarde;
    geheel(sectie, sleutel, w);
    waarde = w;
}

void IniKoppeling::vlag(const QString &sectie, const QString &sleutel, bool &waarde)
{
    if (m_lezen)
        waarde = m_ini.readBool(sectie, sleutel, waarde);
    else
        m_ini.writeString(sectie, sleutel, waarde ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniKoppeling::kommagetal(const QString &sectie, const QString &sleutel, double &waarde,
                              double schaal)
{
    if (m_lezen) {
        const double gelezen = m_ini.readFloat(sectie, sleutel, std::nan(""));
        if (!std::isnan(gelezen))
            waarde = gelezen / schaal;
    } else
        m_ini.writeFloat(sectie, sleutel, waarde * schaal);
}

void IniKoppeling::teksten(const QString &sectie, Sleutels<QString> sleutels)
{
    for (const auto &[sleutel, waarde] : sleutels)
        tekst(sectie, QLatin1String(sleutel), *waarde);
}

void IniKoppeling::gehelen(const QString &sectie, Sleutels<int> sleutels)
{
    for (const auto &[sleutel, waarde] : sleutels)
        geheel(sectie, QLatin1String(sleutel), *waarde);
}

void IniKoppeling::kleuren(const QString &sectie, Sleutels<std::int32_t> sleutels)
{
    for (const auto &[sleutel, waarde] : sleutels)
        kleur(sectie, QLatin1String(sleutel), *waarde);
}

void IniKoppeling::vlaggen(const QString &sectie, Sleutels<bool> sleutels)
{
    for (const auto &[sleutel, waarde] : sleutels)
        vlag(sectie, QLatin1String(sleutel), *waarde);
}

bool PostOfHerstel(ZelkDataset &ds, bool klaar)
{
    if (klaar && ds.post())
        return true;
    if (dmZelkDatabase)
        dmZelkDatabase->DebugRegel(ds.lastError());
    ds.cancel();
    return false;
}

namespace {
constexpr int QuerySelectUserinst = 284;
constexpr int QueryUserinstLive = 285;

// The row of the dataset whose FUSER equals the key exactly (the server may compare without
// case or trailing blanks); -1 when there is none.
int rijVan(ZelkDataset &ds, const QString &fuser)
{
    for (int rij = 0; rij < ds.recordCount(); ++rij)
        if (ds.setRecNo(rij) && ds.fieldByName(QStringLiteral("FUSER")).asString() == fuser)
            return rij;
    return -1;
}

int openUserinst(int nr, const QString &fuser)
{
    if (!dmZelkDatabase || fuser.isEmpty())
        return 0;
    ParameterLijst.clear();
    ParameterLijst << fuser;
    return dmZelkDatabase->DoeDbQuery(nr, ParameterLijst);
}
} // namespace

std::optional<QString> LeesUserinst(const QString &fuser)
{
    const int slot = openUserinst(QuerySelectUserinst, fuser);
    if (slot <= 0)
        return std::nullopt;
    std::optional<QString> tekst;
    if (ZelkDataset *ds = dmZelkDatabase->Dataset(slot); ds && rijVan(*ds, fuser) >= 0)
        tekst = ds->fieldByName(QStringLiteral("FDATA")).asString();
    dmZelkDatabase->Sluitquery(slot);
    return tekst;
}

namespace {
// One try: the row as the server holds it now, rewritten whole, or appended when there is none.
// 0 stored, -1 the statement failed (the runner has said why), 1 the row could not be written.
int schrijfUserinst(const QString &fuser, const QString &iniTekst)
{
    const int slot = openUserinst(QueryUserinstLive, fuser);
    if (slot <= 0)
        return -1;
    ZelkDataset *ds = dmZelkDatabase->Dataset(slot);
    bool ok = false;
    if (ds) {
        if (rijVan(*ds, fuser) >= 0) {
            ok = ds->edit();
        } else {
            ok = ds->append() && ds->fieldByName(QStringLiteral("FUSER")).setValue(fuser);
        }
        ok = PostOfHerstel(*ds, ok && ds->fieldByName(QStringLiteral("FDATA")).setValue(iniTekst));
    }
    dmZelkDatabase->Sluitquery(slot);
    return ok ? 0 : 1;
}
} // namespace

bool BewaarUserinst(const QString &fuser, const QString &iniTekst)
{
    // The whole text is rewritten, so what another workstation stored in the row meanwhile (the
    // same login elsewhere) is no reason to fail: the row is read again and the last save wins.
    constexpr int pogingen = 3;
    int uitkomst = 1;
    for (int poging = 0; poging < pogingen && uitkomst > 0; ++poging)
        uitkomst = schrijfUserinst(fuser, iniTekst);
    if (uitkomst > 0)
        dmZelkDatabase->MeldFout(
            QStringLiteral("Instellingen van \"%1\" niet opgeslagen").arg(fuser));
    return uitkomst == 0;
}

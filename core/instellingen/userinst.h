#pragma once

#include <QString>

#include <optional>

#include "platform/ini/inidocument.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

// The settings rows of table USERINST: one INI text per user and one for the company, whose
// row is keyed by the pseudo-user "Zelk".

inline const QString BedrijfsGebruiker = QStringLiteral("Zelk");

// The INI text of the row whose FUSER equals the key exactly; nothing when no slot came back or
// no such row exists.
std::optional<QString> LeesUserinst(const QString &fuser);
// Rewrites that row's text, appending the row when there is none; false when nothing was stored.
bool BewaarUserinst(const QString &fuser, const QString &iniTekst);

class ZelkDataset;
// Posts the edit of a settings row when preparing it succeeded (`klaar`); a failure goes to the
// trace with the server's text and the edit is undone. Whether the row was stored.
bool PostOfHerstel(ZelkDataset &ds, bool klaar);

// Binds values in memory to keys of an INI text in one direction: reading (every value keeps what
// it holds when its key is missing or unreadable) or writing. One list of bindings thus serves
// both the read and the save of a settings text.
class IniKoppeling
{
public:
    IniKoppeling(IniDocument &ini, bool lezen) : m_ini(ini), m_lezen(lezen) {}
    bool lezen() const { return m_lezen; }

    void tekst(const QString &sectie, const QString &sleutel, QString &waarde, int maxLengte = -1);
    void geheel(const QString &sectie, const QString &sleutel, int &waarde);
    void kleur(const QString &sectie, const QString &sleutel, std::int32_t &waarde);
    void vlag(const QString &sectie, const QString &sleutel, bool &waarde);
    // Stored as the value times `schaal`, held divided by it; read with a decimal comma or point.
    void kommagetal(const QString &sectie, const QString &sleutel, double &waarde,
                    double schaal = 1);

    // Several keys of one section at once.
    template<typename T>
    using Sleutels = std::initializer_list<std::pair<const char *, T *>>;
    void teksten(const QString &sectie, Sleutels<QString> sleutels);
    void gehelen(const QString &sectie, Sleutels<int> sleutels);
    void kleuren(const QString &sectie, Sleutels<std::int32_t> sleutels);
    void vlaggen(const QString &sectie, Sleutels<bool> sleutels);

private:
    IniDocument &m_ini;
    bool m_lezen;
};

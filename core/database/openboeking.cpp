/*
 * Settles the steps of an open booking one at a time, stopping at the first still unknown, and
 * removes the marks of abandoned steps unless a replacing booking still holds them.
 */
#include "core/database/openboeking.h"

#include <algorithm>

bool OpenStappen::kijkNa()
{
    while (!m_stappen.isEmpty()) {
        OnbekendeStap &stap = m_stappen.first();
        const BoekUitkomst uitkomst = ZoekUitkomstOp(stap.merk);
        if (uitkomst == BoekUitkomst::Onbekend)
            return false;
        if (uitkomst == BoekUitkomst::Gemaakt)
            m_gemaakt |= stap.stap;
        m_stappen.removeFirst();
    }
    return true;
}

void OpenStappen::geefOp(const QList<OnbekendeStap> &nogNodig)
{
    for (OnbekendeStap &stap : m_stappen) {
        const bool nodig = std::any_of(nogNodig.begin(), nogNodig.end(), [&](const auto &ander) {
            // Two steps are the same when their marks name the same NUMMERS row.
            return ander.merk.naam() == stap.merk.naam();
        });
        if (!nodig)
            stap.merk.ruimOp();
    }
    m_stappen.clear();
}

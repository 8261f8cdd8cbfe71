#include "core/database/openboeking.h"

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

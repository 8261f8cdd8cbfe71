#pragma once

#include "core/algemeen/meldingen.h"
#include "core/database/querycatalogus.h"
#include "core/instellingen/zelkinstellingen.h"

#include <memory>

// The program-wide state a database test changes — the catalogue, the connection settings, the
// login name and the message boxes — kept on construction and given back on destruction. While
// it lives every message goes to a scripted answerer.
class BewaardeToestand
{
public:
    BewaardeToestand()
        : m_catalogus(QueryCatalogus)
        , m_max(MaxQueryNr)
        , m_verbinding(Verbinding)
        , m_login(Loginnaam)
    {
        auto gescript = std::make_unique<GescripteMeldingen>();
        meldingen = gescript.get();
        zetMeldingen(std::move(gescript));
    }
    ~BewaardeToestand()
    {
        zetMeldingen(nullptr);
        QueryCatalogus = m_catalogus;
        MaxQueryNr = m_max;
        Verbinding = m_verbinding;
        Loginnaam = m_login;
    }
    BewaardeToestand(const BewaardeToestand &) = delete;
    BewaardeToestand &operator=(const BewaardeToestand &) = delete;

    GescripteMeldingen *meldingen = nullptr;

private:
    std::array<TZelkSQL, QueryCatalogusGrootte> m_catalogus;
    int m_max;
    TVerbindingsInstellingen m_verbinding;
    QString m_login;
};

#pragma once

#include "core/database/boekingsmerk.h"

#include <QList>

#include <optional>
#include <utility>

// One step of a booking whose commit got no answer: the step's flag (a bit of its owner's
// choosing) and the mark of its transaction.
struct OnbekendeStap
{
    int stap = 0;
    BoekingsMerk merk;
};

// The steps of an open booking, looked up again until each one's outcome is known.
class OpenStappen
{
public:
    explicit OpenStappen(QList<OnbekendeStap> stappen)
        : m_stappen(std::move(stappen))
    {}
    // Looks the steps up in order; a step once known is dropped (its mark is gone by then), so
    // it is never asked again. False while one can't be known yet: the rest waits with it.
    bool kijkNa();
    // The flags of the steps found made.
    int gemaakt() const { return m_gemaakt; }
    // Its owner no longer asks: the marks of the steps not known yet are removed, but for those
    // named in `nogNodig` (held again by a booking that replaces this one).
    void geefOp(const QList<OnbekendeStap> &nogNodig = {});

private:
    QList<OnbekendeStap> m_stappen;
    int m_gemaakt = 0;
};

// A booking whose outcome was not known: the answer to its commit was lost and the server could
// not be asked since. Its owner keeps it here with what it needs to speak of it, looks it up again
// once the server answers, and hears the outcome once; from then on it is no longer open. Holding
// a new one replaces the one held before, whose marks are then removed, as when it is given up.
template<typename Gegevens>
class OpenBoeking
{
public:
    struct Uitkomst
    {
        Gegevens gegevens;
        int gemaakteStappen = 0; // the flags of the steps that were made
        // For a booking of one step: whether it was made.
        bool gemaakt() const { return gemaakteStappen != 0; }
    };

    void houd(Gegevens gegevens, QList<OnbekendeStap> stappen)
    {
        if (m_open)
            m_open->stappen.geefOp(stappen);
        m_open.emplace(Open{std::move(gegevens), OpenStappen(std::move(stappen))});
    }
    // A booking of one step.
    void houd(Gegevens gegevens, const BoekingsMerk &merk)
    {
        houd(std::move(gegevens), {OnbekendeStap{1, merk}});
    }
    bool open() const { return m_open.has_value(); }
    // What was kept with it; nullptr when none is open.
    const Gegevens *gegevens() const { return m_open ? &m_open->gegevens : nullptr; }
    // Its owner has seen to it otherwise: it is no longer looked up, and its marks are removed.
    void vergeet()
    {
        if (m_open)
            m_open->stappen.geefOp();
        m_open.reset();
    }
    // Looks it up again: its outcome once every step is known (it is then no longer open);
    // nullopt while one still can't be, or when none is open.
    std::optional<Uitkomst> kijkNa()
    {
        if (!m_open || !m_open->stappen.kijkNa())
            return std::nullopt;
        Uitkomst uitkomst{std::move(m_open->gegevens), m_open->stappen.gemaakt()};
        m_open.reset();
        return uitkomst;
    }

    // The same for a booking of one step, with what its owner makes of each outcome: the value
    // `gemaakt` or `nietGemaakt` gives for what was kept once the outcome is known, else an empty
    // value.
    template<typename Gemaakt, typename NietGemaakt>
    auto kijkNa(Gemaakt gemaakt, NietGemaakt nietGemaakt)
    {
        using Waarde = decltype(gemaakt(std::declval<const Gegevens &>()));
        const std::optional<Uitkomst> uitkomst = kijkNa();
        if (!uitkomst)
            return Waarde{};
        return uitkomst->gemaakt() ? gemaakt(uitkomst->gegevens) : nietGemaakt(uitkomst->gegevens);
    }

private:
    struct Open
    {
        Gegevens gegevens;
        OpenStappen stappen;
    };
    std::optional<Open> m_open;
};

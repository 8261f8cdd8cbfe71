#pragma once

#include <QString>

// Users online as counted by the last presence poll (999 until the first), and whether that
// poll was slow; the lamp turns orange instead of green after a slow one.
extern int AantalOnline;
extern bool TrageVerbinding;

// This copy's row in ONLINE. Every copy resets its own counter and raises every online counter
// once per poll, so a row's counter stays near the number of other copies online; a copy that
// stops polling sees its counter pass the number online plus one and is then marked offline by
// whichever copy polls next.
class TAanwezigheid
{
public:
    TAanwezigheid() = default;
    TAanwezigheid(const QString &naam, const QString &host) : m_naam(naam), m_host(host) {}

    void ZetGebruiker(const QString &naam, const QString &host);
    void Registreer();
    // A failing poll is said once; nothing more while the polls keep failing, and again once
    // one has succeeded in between.
    void Peil();
    void Verwijder();

    int aantalOnline() const { return m_aantalOnline; }
    bool traag() const { return m_traag; }

    // The counter above which a row is marked offline, as the statement takes it.
    static QString OfflineGrens(int aantalOnline);
    // A poll slower than 3e-6 day (259.2 ms) counts as slow.
    static bool IsTraag(double milliseconden);

private:
    QString m_naam;
    QString m_host;
    int m_aantalOnline = 999;
    bool m_traag = false;
    bool m_storingGemeld = false; // the polls fail, and the user has been told once
};

#pragma once

#include <QString>

// Users online as counted by the last presence poll (999 until the first), and whether that
// poll was slow; the lamp turns orange instead of green after a slow one.
extern int AantalOnline;
extern bool TrageVerbinding;

// This copy's row in ONLINE. Every copy resets its own counter and raises every online counter
// once per poll, so a row's counter stays near the number of other copies online; a copy that
// stops polling sees its counter pass the number online plus one and is then marked offline by
// whichever copy polls next. The row is this copy's alone: one login may run twice on one
// computer, and each copy keeps, and at its end removes, only its own (by its code).
class TAanwezigheid
{
public:
    TAanwezigheid();
    TAanwezigheid(const QString &naam, const QString &host);

    void ZetGebruiker(const QString &naam, const QString &host);
    void Registreer();
    // Housekeeping: a failing poll shows no box. It goes to the status bar, and to the log once
    // while the polls keep failing, and again once one has succeeded in between. False when the
    // poll failed.
    bool Peil();
    void Verwijder();

    int aantalOnline() const { return m_aantalOnline; }
    bool traag() const { return m_traag; }

    // The start of what a failed poll puts in the log and the status bar.
    static inline const QString StoringTekst = QStringLiteral("Aanwezigheid niet bijgewerkt: ");

    // The counter above which a row is marked offline, as the statement takes it.
    static QString OfflineGrens(int aantalOnline);
    // A poll slower than 3e-6 day (259.2 ms) counts as slow.
    static bool IsTraag(double milliseconden);

private:
    QString m_naam;
    QString m_host;
    int m_code; // this copy's row among those of the same login and computer
    int m_aantalOnline = 999;
    bool m_traag = false;
    bool m_storingGemeld = false; // the polls fail, and the log has it
};

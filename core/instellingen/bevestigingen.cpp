/*
 * Supplies the dialog texts of the confirmation positions and reads and sets the flags in the
 * user's Bevestigingen string, where character k-1 holds position k.
 */
#include "core/instellingen/bevestigingen.h"

#include "core/instellingen/gebruikersinstellingen.h"

const QStringList &BevestigingTeksten()
{
    // Order is position: entry 0 is position 1 (Bevestig::Afsluiten) and entry 23 is position 24
    // (Bevestig::NotitieVerwijderen).
    static const QStringList teksten = {
        QStringLiteral("Beëindiging programma"),
        QStringLiteral("Leverancier verwijderen"),
        QStringLiteral("Klant verwijderen"),
        QStringLiteral("Artikel verwijderen"),
        QStringLiteral("Verkoop nulstellen"),
        QStringLiteral("Verkoop regel  wissen"),
        QStringLiteral("Verkoop geheel wissen"),
        QStringLiteral("Kassa nulstellen"),
        QStringLiteral("Projectregel verwijderen"),
        QStringLiteral("Debiteuren week afsluiten"),
        QStringLiteral("Debiteuren verwijderen"),
        QStringLiteral("Acties week afsluiten"),
        QStringLiteral("Acties Nieuw jaar initialiseren"),
        QStringLiteral("SQL Execute"),
        QStringLiteral("SQL query verwijderen"),
        QStringLiteral("Onderhoud toepassen BTW"),
        QStringLiteral("Onderhoud toepassen Valuta"),
        QStringLiteral("Rechten user verwijderen"),
        QStringLiteral("Extra bestelling wissen"),
        QStringLiteral("Project wissen"),
        QStringLiteral("Project naar History"),
        QStringLiteral("Leveringen regel verwijderen"),
        QStringLiteral("Leveringen Bestelling verwijderen"),
        QStringLiteral("Notitie verwijderen"),
    };
    return teksten;
}

bool BevestigingGevraagd(int positie)
{
    // A position outside 1..length, or any character but '1', means no question: with "10", both
    // position 2 and position 30 give false.
    return positie >= 1 && positie <= Bevestigingen.size() &&
           Bevestigingen.at(positie - 1) == QLatin1Char('1');
}

QString ZetZichtbareBevestigingen(const QString &bevestigingen, const QList<bool> &aan)
{
    QString uit = bevestigingen;
    // A shorter string is first padded with '1' up to AantalBevestigingen: 30 characters get 20
    // more, so the added positions start out asked.
    if (uit.size() < AantalBevestigingen)
        uit += QString(AantalBevestigingen - uit.size(), QLatin1Char('1'));
    // Only positions that aan covers change: aan {true, false} on "0011" gives "1011".
    for (int k = 0; k < ZichtbareBevestigingen && k < aan.size(); ++k)
        uit[k] = aan.at(k) ? QLatin1Char('1') : QLatin1Char('0');
    return uit;
}

/*
 * Keeps the user name and host for presence, while Registreer, Peil and Verwijder do nothing. Two
 * helpers work without state: the offline limit is one above the count (5 gives "6"), and a
 * duration counts as slow above 259 ms.
 */
#include "core/aanwezigheid.h"

#include <QElapsedTimer>

int AantalOnline = 999;
bool TrageVerbinding = false;

namespace {
constexpr int NrAanmelden = 278;
constexpr int NrMarkeerOffline = 273;
constexpr int NrZelfOnline = 274;
constexpr int NrVerhoogTellers = 275;
constexpr int NrTelOnline = 276;
constexpr int NrAfmelden = 277;
} // namespace

void TAanwezigheid::ZetGebruiker(const QString &naam, const QString &host)
{
    m_naam = naam;
    m_host = host;
}

QString TAanwezigheid::OfflineGrens(int aantalOnline) { return QString::number(aantalOnline + 1); }

bool TAanwezigheid::IsTraag(qint64 milliseconden) { return milliseconden > 259; }

void TAanwezigheid::Registreer() {}
void TAanwezigheid::Peil() {}
void TAanwezigheid::Verwijder() {}

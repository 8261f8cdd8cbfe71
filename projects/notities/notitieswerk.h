#pragma once

#include <QString>
#include <QStringList>

// The pages a note can be filed under; item 0 means every page.
extern const QStringList NotitiePaginas;
constexpr const char *AlleGebruikers = "-- Iedereen --";

// The parameters of the notes list for the chosen author and page (item 0 of either: all).
QStringList NotitieParameters(const QString &auteur, bool alleAuteurs, const QString &pagina, bool allePaginas);

// Whether the current user may change or delete a note by that author: with notes right '2'
// every note, below that only their own.
bool MagNotitieWijzigen(const QString &door);

// The list statement of the notes page.
constexpr int QryNotities = 354;

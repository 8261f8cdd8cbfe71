#pragma once

#include <QString>
#include <QStringList>

// The history dialog's searches, callable without the dialog.

// The eight keys of the search, in the order the dialog offers them.
const QStringList &HistorySleutels();
constexpr int HistoryKlantNaam = 3;

struct HistoryZoekopdracht
{
    int nr = 0;
    QStringList parameters;
};
// The statement and its one parameter for a key and the text as typed. Texts compare upper-cased
// on both sides; the invoice and article keys take the trimmed text as a whole number (0 when
// it is none).
HistoryZoekopdracht HistoryZoek(int sleutel, const QString &tekst);

#pragma once

// The amount of a counter sale that was booked on an invoice is what its invoice was booked
// with (DEBIT's totals, under the rounding that made them), not what its sales rows add up to
// today: an invoice of an older version may have rounded its VAT per percentage.

#include <QHash>
#include <QString>

class ZelkDataset;

// The amount of each sale of the sales rows (keys as VerkoopSleutel): its rows in whole cents,
// or, for a sale whose lines are those of exactly one booked invoice of its day (article,
// quantity and amount ex VAT alike), the amount incl VAT that invoice was booked with. When
// the invoices cannot be read (the runner has said why) every sale keeps its rows' amount.
QHash<QString, double> GeboektBedragPerVerkoop(const ZelkDataset &verkoopRijen);

#pragma once

// A line's amount on screen is the cent it is booked with: rounded as the totals round it (a
// half to the even cent), not by the money mask (a half away from zero). A line of 3,825 shows
// 3,82, as its receipt, its invoice and the totals beside it count it.

#include <QString>

class ZelkDataset;

// Shows the field of every row of the dataset so, in the money format; an empty value stays
// empty. Forgotten with the dataset's statement, like its formats.
void ToonRegelBedragInCenten(ZelkDataset &ds, const QString &veld);

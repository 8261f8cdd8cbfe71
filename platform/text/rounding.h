#pragma once

// The one place where amounts are rounded. Halves go to the even neighbour, and a value that
// is a half only up to binary representation error (2,675 is stored as 2,67499999...) counts
// as a half: amounts are decimal quantities, and the user typed the half. Rounding never
// overflows: it works in floating point throughout.

#include <QtGlobal>

// The largest amount, in either direction, that the program books: far below the point where
// a double stops holding whole cents exactly (sums and VAT stay exact), and it fits the
// fixed-width amount texts of twelve characters.
constexpr double MaxBedrag = 999999999.99;

// Rounds to a whole number, halves to even: 0,5 -> 0; 1,5 -> 2; 2,5 -> 2; -2,5 -> -2. A value
// beyond the range of qint64 gives the nearest end of that range, not-a-number gives 0.
qint64 roundHalfEven(double value);
// Rounds an amount to whole cents, halves to the even cent: 0,125 -> 0,12; 0,375 -> 0,38.
// A value too large to carry cents comes back unchanged.
double roundToCents(double amount);
// True when the amount is a finite number within MaxBedrag.
bool isBookableAmount(double amount);

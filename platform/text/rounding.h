#pragma once

// The one place where amounts are rounded. Halves go to the even neighbour, and a value that
// is a half only up to binary representation error (2,675 is stored as 2,67499999...) counts
// as a half: amounts are decimal quantities, and the user typed the half.

#include <QtGlobal>

// Rounds to a whole number, halves to even: 0,5 -> 0; 1,5 -> 2; 2,5 -> 2; -2,5 -> -2.
qint64 roundHalfEven(double value);
// Rounds an amount to whole cents, halves to the even cent: 0,125 -> 0,12; 0,375 -> 0,38.
double roundToCents(double amount);

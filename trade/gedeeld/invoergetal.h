#pragma once

#include <QString>

#include <optional>

// Reads an amount typed on the counter-sale and cash pages: thousands points are dropped
// first (a price shown as 1.234,50 reads as 1234.5), then the text must be a number with a
// decimal comma within MaxBedrag. Empty, "12.50" (a point that is no thousands point), an
// amount too large to book or any other text: nullopt.
std::optional<double> LeesInvoerGetal(const QString &tekst);

// A quantity or percentage as typed: a number with a decimal comma and no thousands points.
// Empty or any other text: nullopt.
std::optional<double> LeesGetal(const QString &tekst);

// The text without its thousands points, as the page writes it back into the edit. A point
// counts as a thousands point only between groups of three digits ("1.234,50", "12.500");
// a text with any other point comes back unchanged, so that reading it fails.
QString ZonderDuizendtallen(const QString &tekst);

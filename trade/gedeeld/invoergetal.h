#pragma once

#include <QString>

#include <optional>

// Reads an amount typed on the counter-sale and cash pages: the
// thousands points are dropped first (a price shown as 1.234,50 reads as 1234.5), then the text
// must be a number with a decimal comma. Empty or any other text: nullopt.
std::optional<double> LeesInvoerGetal(const QString &tekst);

// A quantity or percentage as typed: a number with a decimal comma and no thousands points.
// Empty or any other text: nullopt.
std::optional<double> LeesGetal(const QString &tekst);

// The text without its thousands points, as the page writes it back into the edit.
QString ZonderDuizendtallen(const QString &tekst);

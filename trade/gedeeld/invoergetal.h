#pragma once

#include <QString>

#include <optional>

// An amount typed on the counter-sale and cash pages, read as every typed number is
// (readNumber: "1.234,50", "1.000" a thousand, "12.50" twelve and a half) and within MaxBedrag.
// Empty, no number or an amount too large to book: nullopt.
std::optional<double> LeesInvoerGetal(const QString &tekst);

/*
 * Parses with parseNumber and then drops any amount that isBookableAmount refuses.
 */
#include "trade/gedeeld/invoergetal.h"

#include "platform/text/dutchnumbers.h"
#include "platform/text/rounding.h"

std::optional<double> LeesInvoerGetal(const QString &tekst)
{
    const std::optional<double> bedrag = parseNumber(tekst);
    if (!bedrag || !isBookableAmount(*bedrag))
        return std::nullopt;
    return bedrag;
}

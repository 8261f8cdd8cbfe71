/*
 * Starting values of the VAT rates, currency codes, exchange rates and price-calculation method.
 */
#include "core/bedrijfsinstellingen.h"

std::array<double, AantalBTWTarieven> BTWTarieven = {0.0, 0.06, 0.19, 0.0};

std::array<QString, AantalValuta> Valuta = {QStringLiteral("\u20AC")};
std::array<double, AantalValuta> Koers = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

int PrijsberekeningMethode = 1;

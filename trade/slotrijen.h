#pragma once

#include <QList>
#include <QVariantMap>

// The rows of a query slot's dataset as field name -> value, from the first row on; the
// dataset ends up after its last row. Values of single-precision columns (Firebird FLOAT) are
// read as the decimal number they were stored as, so 10.03 stays 10.03 and not 10.0299997,
// and amounts rounded to cents round as the stored decimals do.
QList<QVariantMap> LeesSlotRijen(int slot);

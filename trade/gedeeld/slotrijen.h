#pragma once

#include <QList>
#include <QVariantMap>

// The rows of a query slot's dataset as field name -> value, from the first row on; the
// dataset ends up after its last row. Amounts kept in single precision are read as the decimal
// number that was written, so 10.03 stays 10.03 and not 10.0299997, and rounding to cents
// rounds the amounts as they were written.
QList<QVariantMap> LeesSlotRijen(int slot);
// Every row of the slot's result was read: none was lost to a read that failed halfway.
bool SlotGeheelGelezen(int slot);

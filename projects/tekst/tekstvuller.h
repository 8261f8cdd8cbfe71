#pragma once

// Filling placeholders (a company-data field name in square brackets, "[Firmanaam]") in the
// text of a document, the way VulVeldenIn fills a text: a name without a value becomes ?name?.
// The document's text itself is changed, not its RTF, so a value with "{", "}", "\" or accented
// letters arrives as typed, and a placeholder whose letters carry different formats is still
// found. A value takes the format of the first character it replaces.

#include "core/algemeen/zelktekst.h"

#include <QString>

class QTextDocument;

// True when brackets are left over; then `fout` is the paragraph where the first one stands.
bool VulPlaatshoudersIn(QTextDocument &document, const TVeldWaarde &waarde,
                        QString *fout = nullptr);

// Fills the company data in; brackets left over are reported with "Fout in tekenreeks".
void VulBedrijfsgegevensIn(QTextDocument &document);

#pragma once

// Filling placeholders (a company-data field name in square brackets, "[Firmanaam]") in the
// text of a document. The text itself is changed, not its RTF, so a value with "{", "}", "\" or
// accented letters arrives as typed, and a placeholder whose letters carry different formats is
// still found. The value takes the format of the placeholder's first character.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QTextDocument;

using TVeldWaarde = std::function<std::optional<QString>(const QString &naam)>;

// Returns the placeholders that had no value; they stay in the text.
QStringList VulPlaatshoudersIn(QTextDocument &document, const TVeldWaarde &waarde);

// A company-data value (table BDATA, the name without regard to case); nullopt when there is
// no such field.
std::optional<QString> Bedrijfsveld(const QString &naam);

// Fills the company data in and reports the placeholders it could not fill.
void VulBedrijfsgegevensIn(QTextDocument &document);

#pragma once

// The temporary debtor records (negative numbers) this workstation made for a document without
// an invoice number. A DEBIT row does not say which workstation wrote it, so each number is
// noted in a file of the settings folder before its record is written and forgotten when the
// record is gone; at the next start the records still noted are the ones a stopped run left
// behind, and only those are removed. Records of other workstations are never touched.

#include <QList>
#include <QString>

// Notes the number before its record is written; false when the file could not be written.
bool NoteerTijdelijkRecord(int faktNr);
void VergeetTijdelijkRecord(int faktNr);
// The numbers noted for this workstation.
QList<int> GenoteerdeTijdelijkeRecords();

// The file of those numbers: "zelk-tijdelijk.ini" in the settings folder. Tests set another
// (empty restores it).
QString TijdelijkeRecordsPad();
void ZetTijdelijkeRecordsPad(const QString &pad);

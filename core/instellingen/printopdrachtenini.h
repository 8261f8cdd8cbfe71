#pragma once

// The 50 print-job records in the local settings file, one section [printerinstellingenN] per
// job; the record itself is TPrinterInstelling (core/printerinstelling.h).

class IniDocument;

// Built-in defaults of all 50 records; jobs 2, 3, 5 and 22 print labels.
void ZetStandaardPrintopdrachten();
// Reads every one of the 50 sections; a missing key or section gives the file's read defaults
// (empty printer name, paper word and tray). etiket is never read.
void LeesPrintopdrachten(const IniDocument &ini);
// Writes the section of each job with a name; sections of jobs without one stay as they are.
void SchrijfPrintopdrachten(IniDocument &ini);

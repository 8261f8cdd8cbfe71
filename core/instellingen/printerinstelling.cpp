/*
 * Storage of the print-job table; each record starts with the struct's defaults.
 */
#include "core/instellingen/printerinstelling.h"

std::array<TPrinterInstelling, AantalPrintopdrachten + 1> PrinterInstellingen;

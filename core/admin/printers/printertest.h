#pragma once

#include "platform/report/report.h"

#include <memory>

// The printer test page of a print job: the job's settings printed with those settings.
class TdlgPrinterTest
{
public:
    static std::unique_ptr<Report> Maak(int RapportNr);
    // Prints the test page directly; true when it reached the printer.
    static bool Druk(int RapportNr);
};

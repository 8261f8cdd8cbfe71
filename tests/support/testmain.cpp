#include "platform/db/servertimeout.h"
#include "platform/print/pdfbestand.h"
#include "projects/facturering/tijdelijkerecords.h"
#include "trade/verkoop/verkoopregels.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Widget tests need a QApplication; the tests run under QT_QPA_PLATFORM=offscreen.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const ServerGuardsStop guardsStop; // before the application closes the connections
    // A test machine has no printer, so "PDF-bestand" is the default: never the user's documents.
    const QTemporaryDir testMap;
    PdfBestand::setDefaultFolder(testMap.path());
    // Nor the user's own marks of blocked sales.
    ZetVerwerkBlokPad(testMap.filePath(QStringLiteral("zelk-verwerken.ini")));
    ZetTijdelijkeRecordsPad(testMap.filePath(QStringLiteral("zelk-tijdelijk.ini")));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

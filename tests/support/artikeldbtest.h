#pragma once

#include "core/instellingen/bedrijfsinstellingen.h"
#include "core/instellingen/printerinstelling.h"
#include "platform/print/reportprinter.h"
#include "support/verkoopdbtest.h"

#include <QTemporaryDir>

// Articles, labels and their dialogs: the schema with a known user on a known workstation, the
// print jobs and company settings given back after each test, printing into a PDF file.
class ArtikelDbTest : public VerkoopDbTest
{
protected:
    void SetUp() override
    {
        opgeslagenPrinters = PrinterInstellingen;
        opgeslagenTarieven = BTWTarieven;
        opgeslagenValuta = Valuta;
        opgeslagenKoers = Koers;
        VerkoopDbTest::SetUp();
        ASSERT_TRUE(pdfMap.isValid());
        ReportPrinter::redirectToFile(pdfMap.filePath(QStringLiteral("afdruk.pdf")));
    }
    void TearDown() override
    {
        ReportPrinter::redirectToFile({});
        VerkoopDbTest::TearDown();
        PrinterInstellingen = opgeslagenPrinters;
        BTWTarieven = opgeslagenTarieven;
        Valuta = opgeslagenValuta;
        Koers = opgeslagenKoers;
    }

    void artikel(int nr, const QString &omschr, const QString &extra = {},
                 const QString &waarden = {})
    {
        voerUit(QStringLiteral("INSERT INTO ARTIKEL2 (NR, OMSCHR%1) VALUES (%2, '%3'%4)")
                    .arg(extra.isEmpty() ? QString() : QStringLiteral(", ") + extra)
                    .arg(nr)
                    .arg(omschr, waarden.isEmpty() ? QString() : QStringLiteral(", ") + waarden));
    }
    // A label sheet of 2 x 4 labels on a 100 x 160 mm page with 5 mm margins.
    void etiketVel(int job)
    {
        TPrinterInstelling &r = PrinterInstellingen[size_t(job)];
        r.PaginaBreedte = 100;
        r.PaginaHoogte = 160;
        r.margeLinks = r.margerechts = r.margeboven = r.margeOnder = 5;
        r.kolommen = 2;
        r.Rijen = 4;
        r.DialoogTonen = 0;
        r.Afdrukvoorbeeld = 0;
    }

    QTemporaryDir pdfMap;

private:
    decltype(PrinterInstellingen) opgeslagenPrinters;
    decltype(BTWTarieven) opgeslagenTarieven;
    decltype(Valuta) opgeslagenValuta;
    decltype(Koers) opgeslagenKoers;
};

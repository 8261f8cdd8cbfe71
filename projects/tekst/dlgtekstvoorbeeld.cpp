/*
 * Shows a print preview of a text document and lets the user print it. The preview widget asks for
 * its pages through paintRequested, which draws the document with printRichText onto the dialog's
 * own printer. The buttons page through and zoom the preview. Afdrukken hands the document to
 * KiesPrinterEnDrukAf and closes the dialog with accept only when that call returns true.
 */
#include "projects/tekst/dlgtekstvoorbeeld.h"

#include "platform/richtext/richtextprint.h"
#include "projects/tekst/tekstafdruk.h"

#include <QHBoxLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

TdlgTekstVoorbeeld::TdlgTekstVoorbeeld(const QTextDocument *document, QWidget *ouder)
    : QDialog(ouder)
    , m_document(document)
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setWindowTitle(QStringLiteral("Afdrukvoorbeeld"));
    // PDF output lets the preview lay out its pages without any system printer.
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    auto *hoofd = new QVBoxLayout(this);
    auto *balk = new QHBoxLayout;
    Voorbeeld = new QPrintPreviewWidget(m_printer.get(), this);
    connect(Voorbeeld, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter *p) { printRichText(m_document, *p); });
    const auto knop = [this, balk](const QString &tekst, auto slot) {
        auto *k = new QPushButton(tekst, this);
        // Keeps these buttons from becoming the dialog's default, so pressing Enter does not
        // trigger them.
        k->setAutoDefault(false);
        connect(k, &QPushButton::clicked, this, slot);
        balk->addWidget(k);
        return k;
    };
    knop(QStringLiteral("|<"), [this] { Voorbeeld->setCurrentPage(1); });
    knop(QStringLiteral("<"), [this] { Voorbeeld->setCurrentPage(Voorbeeld->currentPage() - 1); });
    knop(QStringLiteral(">"), [this] { Voorbeeld->setCurrentPage(Voorbeeld->currentPage() + 1); });
    knop(QStringLiteral(">|"), [this] { Voorbeeld->setCurrentPage(Voorbeeld->pageCount()); });
    knop(QStringLiteral("-"), [this] { Voorbeeld->zoomOut(); });
    knop(QStringLiteral("+"), [this] { Voorbeeld->zoomIn(); });
    balk->addStretch();
    btAfdrukken = knop(QStringLiteral("Afdrukken..."), [this] {
        if (KiesPrinterEnDrukAf(m_document, this))
            accept();
    });
    knop(QStringLiteral("Sluiten"), [this] { reject(); });
    hoofd->addLayout(balk);
    hoofd->addWidget(Voorbeeld, 1);
    resize(800, 700);
}

// Defined here, where QPrinter is a complete type, because the unique_ptr's deleter needs that
// full type.
TdlgTekstVoorbeeld::~TdlgTekstVoorbeeld() = default;

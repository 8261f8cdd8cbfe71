/*
 * Shows a modal preview of a report. The report is rendered once into a ReportDocument when the
 * dialog is built, so paging, zooming and printing all work on that same document. Toolbar buttons
 * move between pages and change the zoom. showPage paints the chosen page into an image shown in a
 * scrolling label. print passes the report and the kept document to ReportPrinter and records in
 * printed_ whether any attempt succeeded; run returns that value after the dialog closes.
 */
#include "platform/report/reportpreview.h"

#include "platform/print/reportprinter.h"
#include "platform/report/report.h"
#include "platform/report/reportpainter.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

ReportPreview::ReportPreview(Report &report, QWidget *parent)
    : QDialog(parent)
    , report_(report)
    , document_(report.render())
{
    setWindowTitle(QStringLiteral("Afdrukvoorbeeld - ") + report.title);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    // Each button is parented to the dialog, and its clicked signal is connected with the dialog
    // as context, so the connection ends when the dialog is destroyed.
    const auto tool = [this, bar](const QString &text, auto slot) {
        auto *b = new QToolButton(this);
        b->setText(text);
        connect(b, &QToolButton::clicked, this, slot);
        bar->addWidget(b);
    };
    tool(QStringLiteral("|<"), [this] { showPage(1); });
    // Stepping past either end is harmless because showPage clamps the page number.
    tool(QStringLiteral("<"), [this] { showPage(page_ - 1); });
    tool(QStringLiteral(">"), [this] { showPage(page_ + 1); });
    tool(QStringLiteral(">|"), [this] { showPage(int(document_.pages.size())); });
    // Each step divides or multiplies the zoom by 1.25; setZoom keeps the result between 0.25 and
    // 4.
    tool(QStringLiteral("-"), [this] { setZoom(zoom_ / 1.25); });
    tool(QStringLiteral("+"), [this] { setZoom(zoom_ * 1.25); });
    pageLabel_ = new QLabel(this);
    bar->addWidget(pageLabel_);
    bar->addStretch();
    status_ = new QLabel(this);
    bar->addWidget(status_);
    printButton_ = new QPushButton(QStringLiteral("Afdrukken"), this);
    connect(printButton_, &QPushButton::clicked, this, &ReportPreview::print);
    bar->addWidget(printButton_);
    auto *close = new QPushButton(QStringLiteral("Sluiten"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    bar->addWidget(close);
    layout->addLayout(bar);

    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    pageView_ = new QLabel;
    scroll_->setWidget(pageView_);
    layout->addWidget(scroll_);
    resize(900, 1000);
    // Showing the first page at once also fills in the page label.
    showPage(1);
}

bool ReportPreview::run(Report &report, QWidget *parent)
{
    ReportPreview preview(report, parent);
    preview.exec();
    return preview.printed();
}

void ReportPreview::showPage(int page)
{
    const int pages = int(document_.pages.size());
    // The page is clamped to 1 through the page count. With no pages it stays 1 and the label
    // reads "Pagina 1 van 0".
    page_ = std::clamp(page, 1, std::max(1, pages));
    pageLabel_->setText(QStringLiteral("Pagina %1 van %2").arg(page_).arg(pages));
    if (pages == 0) {
        pageView_->clear();
        return;
    }
    // Rendered at screen resolution times the zoom; fonts follow the image's resolution.
    const double dpi = 96.0 * zoom_;
    const QSizeF mm = document_.paperMm();
    // The image holds the whole paper: a paper 210 mm wide at zoom 1 becomes 210 / 25.4 * 96,
    // about 794 pixels.
    QImage image(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi),
                 QImage::Format_RGB32);
    // Setting dots per metre makes point-sized fonts draw at the size the zoom implies, not at the
    // image's default resolution.
    const int dpm = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintReportPage(painter, document_.pages[size_t(page_ - 1)], dpi / 25.4);
    painter.end();
    pageView_->setPixmap(QPixmap::fromImage(image));
    // The label is resized to the image so that the scroll area can scroll over the whole page.
    pageView_->resize(image.size());
}

void ReportPreview::setZoom(double zoom)
{
    zoom_ = std::clamp(zoom, 0.25, 4.0);
    showPage(page_);
}

void ReportPreview::print()
{
    const bool ok = ReportPrinter::print(report_, document_);
    // Once a print succeeds, printed_ stays true even if a later attempt fails.
    printed_ = printed_ || ok;
    if (!ok)
        status_->setText(QStringLiteral("Afdrukken is mislukt"));
    else if (const QString pdf = ReportPrinter::lastPdfFile(); !pdf.isEmpty()) {
        // The name only, so the window keeps its width; the whole path shows on hovering.
        status_->setText(QStringLiteral("Opgeslagen als ") + QFileInfo(pdf).fileName());
        status_->setToolTip(pdf);
    }
    else
        status_->setText(QStringLiteral("Afgedrukt"));
}

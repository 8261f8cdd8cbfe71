/*
 * Builds the shared layout of the sales documents in millimetres: a header band with letterhead,
 * frame, logo, title, address and page counter, a summary band for the free text, and a framed
 * footer. The dialogs set the texts through the zet methods. Before the header prints, the frame
 * is sized to the widest letterhead line and the derived layout's kopVoorPrinten runs.
 */
#include "trade/documenten/documentrapport.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>

namespace {

// The frame around the letterhead keeps 10 screen pixels (at 96 dpi) on either side.
constexpr double KaderMarge = 10 * 25.4 / 96;

// Measures on an image set to 1200 dots per inch, so the advance comes in 1200ths of an inch,
// apart from any screen. For example, 600 dots are 0.5 inch, or 12.7 mm.
double tekstBreedteMm(const QString &tekst, const QFont &font)
{
    // Built once on first use and shared by every later call.
    static const QImage meetvlak = [] {
        QImage img(1, 1, QImage::Format_Mono);
        img.setDotsPerMeterX(int(1200 / 0.0254));
        img.setDotsPerMeterY(int(1200 / 0.0254));
        return img;
    }();
    return QFontMetricsF(font, &meetvlak).horizontalAdvance(tekst) / 1200 * 25.4;
}

QFont arial(int punten, bool vet, bool cursief = false)
{
    QFont f(QStringLiteral("Arial"), punten);
    f.setBold(vet);
    f.setItalic(cursief);
    return f;
}

} // namespace

DocumentRapport::DocumentRapport(const QString &titel)
{
    m_rapport.title = titel;
    m_rapport.pageHeaderOnFirstPage = true;
    m_rapport.pageFooterOnLastPage = true;

    ReportBand &kop = m_rapport.pageHeader;
    kop.height = 72;
    kop.frame = ReportBand::FrameBottom;
    // The letterhead lines start one frame margin (about 2.65 mm, ten 96-dpi pixels) inside the
    // frame's left edge at 5, so at about 7.65.
    const double kopX = 5 + KaderMarge;
    QRLKop1 = &label(kop, {kopX, 4, 90, 6}, {}, 12, true);
    QRLKop2 = &label(kop, {kopX, 10, 90, 6}, {}, 12, true);
    QRLKop3 = &label(kop, {kopX, 16, 90, 6}, {}, 12, true);
    QRLKop4 = &label(kop, {kopX, 22, 90, 5}, {}, 10, true);
    QRShape1 = &kop.add<ReportShape>(QRectF(5, 2, 90, 27));
    QRImage1 = &kop.add<ReportImage>(QRectF(140, 2, 50, 30));
    QRLSoort = &label(kop, {5, 33, 90, 6}, QStringLiteral("Faktuur"), 12, true);
    lbNaam = &label(kop, {AdresX, 40, 85, 5}, {}, 10, true);
    lbtav = &label(kop, {AdresX, 45, 85, 5}, {}, 10, true);
    lbAdres = &label(kop, {AdresX, 50, 85, 5}, {}, 10, true);
    lbPCPlaats = &label(kop, {AdresX, 55, 85, 5}, {}, 10, true);
    QRLabel22 = &label(kop, {5, 66, 60, 4.5}, {}, 9);
    QRLabel22->onPrint = [this](QString &tekst) {
        // Filled at print time, when the page number and count are known.
        tekst = PaginaTekst(m_rapport.pageNumber(), m_rapport.pageCount());
    };
    kop.beforePrint = [this](ReportBand &, bool &) { QRBand1BeforePrint(); };

    ReportBand &samenvatting = m_rapport.summary;
    samenvatting.height = 6;
    QRLabel1 = &label(samenvatting, {5, 1, 180, 4.5}, {}, 9);
    QRLabel1->wordWrap = true;
    QRLabel1->autoStretch = true;

    ReportBand &voet = m_rapport.pageFooter;
    voet.height = 14;
    voet.frame = ReportBand::FrameAll;
    QRLFooter1 = &label(voet, {2, 1, 186, 5}, {}, 10, false, Qt::AlignHCenter);
    QRLFooter2 = &label(voet, {2, 6, 186, 4}, {}, 8, false, Qt::AlignHCenter);
    QRLFooter3 = &label(voet, {2, 10, 186, 4}, {}, 8, false, Qt::AlignHCenter);
    for (ReportLabel *l : {QRLFooter1, QRLFooter2, QRLFooter3})
        l->font->setItalic(true);
}

ReportLabel &DocumentRapport::label(ReportBand &band, QRectF mm, const QString &tekst, int punten,
                                    bool vet, Qt::Alignment uitlijning)
{
    auto &l = band.add<ReportLabel>(mm, tekst);
    l.font = arial(punten, vet);
    // Every label aligns to the top, whatever horizontal alignment it asks for.
    l.alignment = uitlijning | Qt::AlignTop;
    return l;
}

ReportLabel &DocumentRapport::kopVeld(int rij, const QString &titel, ReportLabel **waarde)
{
    ReportBand &kop = m_rapport.pageHeader;
    // Row 2 gives y = 40 + 2 × 5 = 50. The caption spans 22 mm from x 5, and the value spans 74 mm
    // from x 28, ending 3 mm before the address block.
    const double y = VeldenY + rij * RegelHoogte;
    ReportLabel &bijschrift = label(kop, {5, y, KolomWaarde - 6, RegelHoogte}, titel);
    *waarde = &label(kop, {KolomWaarde, y, AdresX - KolomWaarde - 3, RegelHoogte}, {});
    return bijschrift;
}

void DocumentRapport::zetKopRegels(const std::array<QString, 4> &regels)
{
    QRLKop1->text = regels[0];
    QRLKop2->text = regels[1];
    QRLKop3->text = regels[2];
    QRLKop4->text = regels[3];
}

void DocumentRapport::zetVoetRegels(const std::array<QString, 3> &regels)
{
    QRLFooter1->text = regels[0];
    QRLFooter2->text = regels[1];
    QRLFooter3->text = regels[2];
}

void DocumentRapport::zetAdres(const DocumentAdres &adres)
{
    lbNaam->text = adres.naam;
    lbtav->text = adres.tav;
    lbAdres->text = adres.adres;
    lbPCPlaats->text = adres.pcPlaats;
}

void DocumentRapport::QRBand1BeforePrint()
{
    // Without a logo the image keeps whatever it held before.
    if (!m_logo.isNull())
        QRImage1->image = m_logo;
    // The frame follows the longest letterhead line, however long the company made it.
    double breedste = 0;
    for (const ReportLabel *l : {QRLKop1, QRLKop2, QRLKop3, QRLKop4})
        breedste = std::max(breedste, tekstBreedteMm(l->text, *l->font));
    // The left edge sits one margin left of the letterhead, and the width adds a margin on each
    // side: a 60 mm line gives about 65.3 mm.
    QRShape1->geometry.setLeft(QRLKop1->geometry.left() - KaderMarge);
    QRShape1->geometry.setWidth(breedste + 2 * KaderMarge);
    // Without letterhead lines the frame would be an empty box: it prints only around text.
    QRShape1->enabled = breedste > 0;
    // The derived layout's own work runs after the frame is sized.
    kopVoorPrinten();
}

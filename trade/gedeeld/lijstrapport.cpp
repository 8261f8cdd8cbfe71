/*
 * Lays out the simple printed lists on a Report. BouwLijstRapport fills the page header with the
 * company line, title, user, print date and a page number set as each header prints, sizes and
 * optionally frames the bands, and hands the columns to VoegLijstKolommenToe. That function puts
 * each column's caption and its field at the same x and width; a flag column gets an empty label
 * instead, filled with "Ja" or "Nee" from the ReportSource before each detail line prints.
 */
#include "trade/gedeeld/lijstrapport.h"

#include "core/algemeen/klok.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/report/reportsource.h"
#include "trade/kassa/kassalijst.h"

namespace {
// The money mask used by every amount column in place of its own masker.
const QString Geld = QStringLiteral("#,##0.00");
} // namespace

QFont VetLettertype(const QFont &basis)
{
    QFont f = basis;
    f.setBold(true);
    return f;
}

QString JaNee(const QVariant &vlag)
{
    // Only "T" after trimming gives "Ja": "t", an empty or a null value gives "Nee".
    return vlag.toString().trimmed() == QLatin1String("T") ? QStringLiteral("Ja")
                                                           : QStringLiteral("Nee");
}

void BouwLijstRapport(Report &r, const QString &titel, std::initializer_list<LijstKolom> kolommen,
                      const ReportSource *bron, LijstOpmaak opmaak)
{
    r.page.orientation = QPageLayout::Portrait;
    ReportBand &kop = r.pageHeader;
    kop.height = 20;
    auto &bedrijf = kop.add<ReportLabel>(QRectF(0, 0, 120, 6), TdlgKassalijst::Bedrijfsregel());
    bedrijf.font = VetLettertype(r.font);
    auto &kopTitel = kop.add<ReportLabel>(QRectF(0, 8, 90, 5), titel);
    kopTitel.font = VetLettertype(r.font);
    kop.add<ReportLabel>(QRectF(100, 8, 30, 5), QStringLiteral("Afgedrukt door:"));
    kop.add<ReportLabel>(QRectF(130, 8, 30, 5), Loginnaam);
    auto &datum = kop.add<ReportLabel>(
        QRectF(155, 8, 35, 5),
        Nu().toString(opmaak.tijd ? QStringLiteral("dd-MM-yyyy hh:mm") : QStringLiteral("dd-MM-yyyy")));
    // The page number starts empty; the header's beforePrint writes "pag. " and the current page
    // number each time the header prints.
    auto &pagina = kop.add<ReportLabel>(QRectF(155, 0, 35, 5), QString());
    // Date and page number end at the same right edge, 155 + 35 = 190.
    datum.alignment = pagina.alignment = Qt::AlignRight | Qt::AlignTop;
    // The lambda holds the report and the label by reference, so both must outlive the printing.
    kop.beforePrint = [&r, &pagina](ReportBand &, bool &) {
        pagina.text = QStringLiteral("pag. ") + QString::number(r.pageNumber());
    };
    r.columnHeader.height = 6;
    // Without kaders no band gets a line.
    if (opmaak.kaders) {
        kop.frame = ReportBand::FrameTop | ReportBand::FrameBottom;
        r.columnHeader.frame = ReportBand::FrameBottom;
    }
    r.detail.height = 5;
    VoegLijstKolommenToe(r.font, r.columnHeader, r.detail, kolommen, bron);
}

void VoegLijstKolommenToe(const QFont &basis, ReportBand &kop, ReportBand &regel,
                          std::initializer_list<LijstKolom> kolommen, const ReportSource *bron)
{
    QList<std::pair<ReportLabel *, QString>> vlaggen;
    for (const LijstKolom &k : kolommen) {
        // Amounts and rechts columns are right-aligned, and the caption takes the same alignment,
        // so a heading stands over its values.
        const Qt::Alignment uitlijning =
            (k.bedrag || k.rechts ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
        auto &t = kop.add<ReportLabel>(QRectF(k.x, 0.5, k.breedte, 5), QString::fromLatin1(k.titel));
        t.font = VetLettertype(basis);
        t.alignment = uitlijning;
        // A flag is shown as a label rather than a field because its value is translated; continue
        // skips the field.
        if (k.vlag) {
            auto &vlag = regel.add<ReportLabel>(QRectF(k.x, 0, k.breedte, 5), QString());
            vlag.alignment = uitlijning; // "Ja" and "Nee" stand under their heading
            vlaggen.append({&vlag, QString::fromLatin1(k.veld)});
            continue;
        }
        // A column that is no amount and has no masker gets an empty mask, since fromLatin1 of a
        // null pointer gives an empty string.
        auto &v = regel.add<ReportField>(QRectF(k.x, 0, k.breedte, 5),
                                         QString::fromLatin1(k.veld),
                                         k.bedrag ? Geld : QString::fromLatin1(k.masker));
        v.alignment = uitlijning;
    }
    // Without a source no beforePrint is set and the flag labels stay empty; the lambda keeps its
    // own copy of the label pointers and field names.
    if (!vlaggen.isEmpty() && bron)
        regel.beforePrint = [vlaggen, bron](ReportBand &, bool &) {
            for (const auto &[label, veld] : vlaggen)
                label->text = JaNee(bron->value(veld));
        };
}

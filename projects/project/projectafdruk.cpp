/*
 * Lays out and fills two printouts and prints them: the project sheet or notes, and the list of
 * all projects. The constructors build the bands. `TdlgProjectAfdruk::Vul` then writes the header
 * texts and attaches the lines as a row source, and the free functions create, fill and print in
 * that order. The list opens its query slot when constructed and closes it when destroyed, after
 * the report no longer points at its rows.
 */
#include "projects/project/projectafdruk.h"

#include "core/algemeen/klok.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/printopdrachten.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/report/reportitem.h"
#include "platform/report/reportmetrics.h"
#include "platform/report/reportpreview.h"
#include "trade/gedeeld/datasetbron.h"
#include "trade/verkoop/verkoopinstellingen.h"

#include <QGuiApplication>
#include <QPalette>

namespace {
// Query number passed to `DoeDbQuery` to fetch the list's rows.
constexpr int QryProjectenLijst = 233;
constexpr double Breedte = 190; // A4 portrait within the margins

// Converts at 96 pixels per inch with 25.4 mm per inch, so 10 pixels become about 2.65 mm.
double PixelsNaarMm(double pixels)
{
    return pixels * 25.4 / 96.0;
}

// Works on a copy, so the report's base font stays unchanged.
QFont Punten(const QFont &basis, int punten, bool vet = false)
{
    QFont f = basis;
    f.setPointSize(punten);
    f.setBold(vet);
    return f;
}

// One caption with its value beside it; the value label is returned.
ReportLabel *Veld(ReportBand &band, double x, double y, const QString &titel)
{
    // The caption is 22 mm wide and the value starts right after it. At x = 0 the value covers 22
    // to 92 mm.
    band.add<ReportLabel>(QRectF(x, y, 22, 5), titel);
    return &band.add<ReportLabel>(QRectF(x + 22, y, 70, 5), QString());
}
} // namespace

// The notes use A5 with a usable width of 128 mm; the sheet uses A4 with 190 mm.
TdlgProjectAfdruk::TdlgProjectAfdruk(bool notities)
{
    Report &r = m_rapport;
    r.title = notities ? QStringLiteral("Project - notities") : QStringLiteral("Project");
    r.page.paper = notities ? ReportPageSetup::Paper::A5 : ReportPageSetup::Paper::A4;
    const double breedte = notities ? 128 : Breedte;

    ReportBand &titel = r.titleBand;
    titel.height = 62;
    // The logo sits against the right edge: at x = 150 on A4 and 88 on A5.
    m_logo = &titel.add<ReportImage>(QRectF(breedte - 40, 0, 40, 25));
    // Placeholder geometry only; `Vul` sizes the frame from the header texts.
    m_kader = &titel.add<ReportShape>(QRectF(0, 0, 60, 24));
    // Header lines are 5.5 mm apart (y = 1, 6.5, 12, 17.5). The first is bold 12 pt, the next two
    // are 12 pt and the fourth is 10 pt.
    for (int i = 0; i < 4; ++i) {
        m_kop[size_t(i)] = &titel.add<ReportLabel>(QRectF(3, 1 + i * 5.5, 90, 5), QString());
        m_kop[size_t(i)]->font = Punten(r.font, i < 3 ? 12 : 10, i == 0);
    }
    const double rechts = breedte / 2;
    m_nr = Veld(titel, 0, 30, QStringLiteral("Nr:"));
    m_datum = Veld(titel, 0, 36, QStringLiteral("Datum:"));
    m_door = Veld(titel, 0, 42, QStringLiteral("Door:"));
    // In notes mode `m_status` stays null, and `Vul` relies on that to skip the status and the
    // lines.
    if (!notities)
        m_status = Veld(titel, 0, 48, QStringLiteral("Status:"));
    m_omschr = Veld(titel, 0, 55, QStringLiteral("Omschr:"));
    m_ordernr = Veld(titel, rechts, 30, QStringLiteral("Ordernr:"));
    m_klantnr = Veld(titel, rechts, 36, QStringLiteral("Klantnr:"));
    m_naam = Veld(titel, rechts, 42, QStringLiteral("Naam:"));
    m_telnr = Veld(titel, rechts, 48, QStringLiteral("Telnr:"));

    // Only the sheet has column headers and a detail band; the notes print just the header and the
    // remarks.
    if (!notities) {
        ReportBand &kolommen = r.columnHeader;
        kolommen.height = 6;
        kolommen.frame = ReportBand::FrameBottom;
        ReportBand &detail = r.detail;
        detail.height = 5;
        struct Kolom
        {
            const char *titel, *veld, *masker;
            double x, b;
            Qt::Alignment uitlijning;
        };
        const Kolom kolom[] = {
            {"Datum", "DATUM", "dd-mm", 0, 14, Qt::AlignLeft},
            {"Artnr", "ARTNR", "", 14, 18, Qt::AlignLeft},
            {"Omschr", "OMSCHR", "", 33, 62, Qt::AlignLeft},
            {"Aantal", "AANTAL", "", 95, 16, Qt::AlignRight},
            {"VerkPrijsEx", "VERKPREX", "#,##0.00", 112, 24, Qt::AlignRight},
            {"BTW", "BTWCODE", "", 137, 9, Qt::AlignRight},
            {"Extra", "EXTRA", "", 148, 42, Qt::AlignLeft},
        };
        // Each header label and its detail field share x and width, so titles line up with their
        // values.
        for (const Kolom &k : kolom) {
            kolommen.add<ReportLabel>(QRectF(k.x, 0.5, k.b, 5), QString::fromUtf8(k.titel))
                .alignment = k.uitlijning | Qt::AlignTop;
            auto &veld = detail.add<ReportField>(QRectF(k.x, 0, k.b, 5), QString::fromUtf8(k.veld),
                                                 QString::fromUtf8(k.masker));
            veld.alignment = k.uitlijning | Qt::AlignTop;
            // The `EXTRA` column prints at 7 pt.
            if (QByteArray(k.veld) == "EXTRA")
                veld.font = Punten(r.font, 7);
        }
    }

    // Word wrap and auto-stretch let the remarks label grow beyond its 5 mm height.
    ReportBand &samen = r.summary;
    samen.height = 8;
    m_opm = &samen.add<ReportLabel>(QRectF(0, 2, breedte, 5), QString());
    m_opm->wordWrap = true;
    m_opm->autoStretch = true;
}

TdlgProjectAfdruk::~TdlgProjectAfdruk() = default;

void TdlgProjectAfdruk::Vul(const ProjectKop &kop, const ZelkDataset *regels)
{
    // Fields are filled in only when a database exists and the text is non-empty; otherwise the
    // text passes through unchanged.
    const auto vulIn = [](const QString &tekst) {
        return dmZelkDatabase && !tekst.isEmpty() ? dmZelkDatabase->VulVeldenIn(tekst) : tekst;
    };
    // Measured with each label's own font; it stays 0 when all four header lines are empty.
    double breedste = 0;
    for (int i = 0; i < 4; ++i) {
        ReportLabel *l = m_kop[size_t(i)];
        l->text = vulIn(Kopregel(i + 1));
        breedste = std::max(breedste, ReportMetrics::textWidth(l->text, *l->font));
    }
    // The frame reaches 10 pixels left of the header lines and 20 beyond the widest of them.
    m_kader->geometry =
        QRectF(m_kop[0]->geometry.left() - PixelsNaarMm(10), 0, breedste + PixelsNaarMm(20), 24);
    // Without letterhead lines the frame would be an empty box: it prints only around text.
    m_kader->enabled = breedste > 0;
    // With no company logo the image element is disabled rather than printed blank.
    const QImage logo = Bedrijfslogo();
    m_logo->image = logo;
    m_logo->enabled = !logo.isNull();

    m_nr->text = kop.nummer;
    // The printed date is today's date, not a date taken from the project.
    m_datum->text = Nu().date().toString(QStringLiteral("dd-MM-yyyy"));
    m_door->text = Loginnaam;
    if (m_status)
        m_status->text = kop.status;
    m_omschr->text = kop.omschr;
    m_ordernr->text = kop.ordernr;
    m_klantnr->text = kop.klantnr;
    m_naam->text = kop.naam;
    m_telnr->text = kop.telnr;
    m_opm->text = kop.opm;
    // The old source is dropped and the rows cleared first, so a second `Vul` never leaves stale
    // lines attached.
    m_bron.reset();
    m_rapport.rows = nullptr;
    // Both conditions are needed: notes get no rows even when lines are passed.
    if (regels && m_status) {
        m_bron = std::make_unique<DatasetBron>(*regels);
        m_rapport.rows = m_bron.get();
    }
}

// A function-local static that starts as silver and is shared by every list in the process. This
// is how the turn carries over between lists.
bool &TdlgProjectenLijst::Kleurwissel()
{
    static bool zilver = true;
    return zilver;
}

TdlgProjectenLijst::TdlgProjectenLijst()
{
    Report &r = m_rapport;
    r.title = QStringLiteral("Projectenlijst");
    // Landscape gives room for the columns, the last of which ends at 228 + 49 = 277 mm.
    r.page.orientation = QPageLayout::Landscape;

    ReportBand &kop = r.pageHeader;
    kop.height = 16;
    kop.add<ReportLabel>(QRectF(0, 0, 100, 8), QStringLiteral("Projectenlijst")).font =
        Punten(r.font, 16, true);
    kop.add<ReportLabel>(QRectF(110, 1, 30, 5), QStringLiteral("Datum afdruk:"));
    kop.add<ReportLabel>(QRectF(140, 1, 30, 5), Nu().date().toString(QStringLiteral("dd-MM-yyyy")));
    // The company name comes from the company data and is empty without a database.
    kop.add<ReportLabel>(QRectF(180, 0, 97, 7), dmZelkDatabase ? dmZelkDatabase->GeefBedrijfsdata(
                                                                     QStringLiteral("Firmanaam"))
                                                               : QString())
        .font = Punten(r.font, 12);

    ReportBand &kolommen = r.columnHeader;
    kolommen.height = 6;
    kolommen.frame = ReportBand::FrameBottom;
    ReportBand &detail = r.detail;
    detail.height = 5;
    struct Kolom
    {
        const char *titel, *veld;
        double x, b;
    };
    const Kolom kolom[] = {
        {"Nummer", "NUMMER", 0, 24},     {"Soort", "SOORT", 25, 22},
        {"Door", "DOOR", 48, 22},        {"Omschr", "OMSCHR", 71, 60},
        {"KlantNr", "KLANTNR", 132, 16}, {"Klantnaam", "KLANTNAAM", 149, 55},
        {"Status", "STATUS", 205, 22},   {"OrderNr", "ORDERNR", 228, 49},
    };
    for (const Kolom &k : kolom) {
        kolommen.add<ReportLabel>(QRectF(k.x, 0.5, k.b, 5), QString::fromUtf8(k.titel));
        detail.add<ReportField>(QRectF(k.x, 0, k.b, 5), QString::fromUtf8(k.veld));
    }
    // The turn flips only in the pass that prints: the counting pass lays out the same rows.
    detail.beforePrint = [this](ReportBand &band, bool &) {
        // Returning here leaves the colour unchanged for the layout pass.
        if (m_rapport.countingPass())
            return;
        bool &zilver = Kleurwissel();
        // For example, with `zilver` true the row is filled C0C0C0 and the flag flips, so the next
        // row gets the palette's base colour.
        band.color =
            zilver ? QColor(0xC0, 0xC0, 0xC0) : QGuiApplication::palette().color(QPalette::Base);
        zilver = !zilver;
    };
    r.summary.height = 8;
    r.summary.add<ReportLabel>(QRectF(0, 2, 100, 5), QStringLiteral("Einde projectenlijst"));

    // The slot is 0 without a database. Only a positive slot gets a row source, and only that slot
    // is closed later.
    m_slot = dmZelkDatabase ? dmZelkDatabase->DoeDbQuery(QryProjectenLijst, {}) : 0;
    if (m_slot > 0) {
        m_bron = std::make_unique<DatasetBron>(*dmZelkDatabase->Dataset(m_slot));
        r.rows = m_bron.get();
    }
}

TdlgProjectenLijst::~TdlgProjectenLijst()
{
    // Rows are detached before the source is destroyed, and both happen before the query is
    // closed.
    m_rapport.rows = nullptr;
    m_bron.reset();
    if (m_slot > 0 && dmZelkDatabase)
        dmZelkDatabase->Sluitquery(m_slot);
}

// `DrukRapport` decides per job whether to ask first and whether to preview or print.
bool DrukProjectAf(const ProjectKop &kop, const ZelkDataset *regels, QWidget *ouder)
{
    TdlgProjectAfdruk afdruk(false);
    afdruk.Vul(kop, regels);
    return DrukRapport(JobProject, afdruk.Rapport(), ouder);
}

bool DrukProjectNotities(const ProjectKop &kop, QWidget *ouder)
{
    TdlgProjectAfdruk afdruk(true);
    afdruk.Vul(kop, nullptr);
    return DrukRapport(JobProjectNotities, afdruk.Rapport(), ouder);
}

bool DrukProjectenLijst(QWidget *ouder)
{
    // When the printer check fails, nothing is built. After the printer is set up, the list always
    // goes to the preview.
    if (!PrinterAkkoord(JobProjectenLijst))
        return false;
    TdlgProjectenLijst lijst;
    StelPrinterIn(JobProjectenLijst, lijst.Rapport());
    return ReportPreview::run(lijst.Rapport(), ouder);
}

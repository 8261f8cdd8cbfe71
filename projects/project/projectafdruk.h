#pragma once

#include "platform/report/report.h"

#include <QString>

#include <array>
#include <memory>

class QWidget;
class ReportImage;
class ReportLabel;
class ReportShape;
class ReportSource;
class ZelkDataset;

// The project data the page hands to its printouts, as its controls show them.
struct ProjectKop
{
    QString nummer, status, omschr, ordernr, klantnr, naam, telnr, opm;
};

constexpr int JobProject = 6;
constexpr int JobProjectNotities = 11;
constexpr int JobProjectenLijst = 21;

// The project sheet (with the project's lines) or the project notes (remarks only), with the
// letterhead; the remarks run over as many pages as they need.
class TdlgProjectAfdruk
{
public:
    explicit TdlgProjectAfdruk(bool notities);
    ~TdlgProjectAfdruk();
    // Fills the labels; `regels` (not owned, may be null) are the lines of the sheet.
    void Vul(const ProjectKop &kop, const ZelkDataset *regels);
    Report &Rapport() { return m_rapport; }

private:
    Report m_rapport;
    std::unique_ptr<ReportSource> m_bron;
    std::array<ReportLabel *, 4> m_kop{};
    ReportShape *m_kader = nullptr;
    ReportImage *m_logo = nullptr;
    ReportLabel *m_nr = nullptr, *m_datum = nullptr, *m_door = nullptr, *m_status = nullptr,
                *m_omschr = nullptr, *m_ordernr = nullptr, *m_klantnr = nullptr, *m_naam = nullptr,
                *m_telnr = nullptr, *m_opm = nullptr;
};

// Every project in one landscape table, rows in turn silver and window-coloured; the turn
// carries on from one list to the next in a run.
class TdlgProjectenLijst
{
public:
    TdlgProjectenLijst();
    ~TdlgProjectenLijst();
    Report &Rapport() { return m_rapport; }
    // The row colour the next list starts with: true is silver.
    static bool &Kleurwissel();

private:
    Report m_rapport;
    int m_slot = -1;
    std::unique_ptr<ReportSource> m_bron;
};

// The page's three print actions: ask first when the job says so, then preview or print (the
// list always previews). True when the pages reached a printer.
bool DrukProjectAf(const ProjectKop &kop, const ZelkDataset *regels, QWidget *ouder);
bool DrukProjectNotities(const ProjectKop &kop, QWidget *ouder);
bool DrukProjectenLijst(QWidget *ouder);

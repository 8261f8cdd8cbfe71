/*
 * Shows the service reports that belong to no project in a table with a tick box per row, and on
 * "Invoegen" claims the ticked ones for ProjectNr and keeps their text lines in Regels. Callers
 * set IniPad and ProjectNr before showing the dialog, and read Regels once it is accepted.
 * Preparation runs on the first show only: it fills the label, connects through the ini file and
 * loads the reports. m_storingen keeps the same order and count as the table rows, so ticked rows
 * are mapped back to reports by their row index.
 */
#include "projects/service/dlgservicedb.h"

#include "core/algemeen/meldingen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TdlgServiceDB::TdlgServiceDB(QWidget *ouder) : QDialog(ouder)
{
    setObjectName(QStringLiteral("TdlgServiceDB"));
    setWindowTitle(QStringLiteral("Invoegen data uit Service-database"));
    resize(900, 480);
    auto *layout = new QVBoxLayout(this);
    auto *kop = new QHBoxLayout;
    kop->addWidget(new QLabel(QStringLiteral("Invoegen in projectnummer: "), this));
    Label2 = new QLabel(this);
    kop->addWidget(Label2);
    kop->addStretch();
    layout->addLayout(kop);
    layout->addWidget(new QLabel(QStringLiteral("Check de regels die moeten worden overgenomen in het project."), this));
    // Nine columns: column 0 holds the tick box, and columns 1 to 8 hold the eight fields of a
    // report.
    TheGrid = new QTableWidget(0, 9, this);
    TheGrid->setObjectName(QStringLiteral("TheGrid"));
    TheGrid->setHorizontalHeaderLabels({QStringLiteral("Check"), QStringLiteral("ID"), QStringLiteral("Datum - Tijd"),
                                        QStringLiteral("Voertuig"), QStringLiteral("Klantnaam"), QStringLiteral("Gemeld"),
                                        QStringLiteral("Melding"), QStringLiteral("Aang."), QStringLiteral("Oplossing")});
    // Cells cannot be edited as text; a tick box can still be toggled because its check state is
    // separate from editing.
    TheGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TheGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    TheGrid->setStyleSheet(QStringLiteral("QTableWidget::item:selected { background: yellow; color: black; }"));
    layout->addWidget(TheGrid, 1);
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    auto *ok = new QPushButton(QStringLiteral("Invoegen"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    auto *annuleer = new QPushButton(QStringLiteral("Annuleren"), this);
    knoppen->addWidget(ok);
    knoppen->addWidget(annuleer);
    layout->addLayout(knoppen);
    connect(ok, &QPushButton::clicked, this, &TdlgServiceDB::OKBtnClick);
    connect(annuleer, &QPushButton::clicked, this, &QDialog::reject);
}

void TdlgServiceDB::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The base handler runs first; showing the dialog a second time reloads nothing, because of
    // the m_voorbereid flag.
    Voorbereiden();
}

void TdlgServiceDB::Voorbereiden()
{
    if (m_voorbereid)
        return;
    // The flag is set before connecting, so a connection that fails is not tried again on a later
    // show.
    m_voorbereid = true;
    Label2->setText(QString::number(ProjectNr));
    if (const QString fout = m_service.Verbind(IniPad); !fout.isEmpty()) {
        meldingen().toon(fout, MeldingSoort::Fout);
        // The table then stays empty, and "Invoegen" claims nothing.
        return;
    }
    QString fout;
    // After a failed read the list is empty, so the table gets zero rows.
    m_storingen = m_service.OpenStoringen(&fout);
    if (!fout.isEmpty())
        meldingen().toon(fout, MeldingSoort::Fout);
    TheGrid->setRowCount(int(m_storingen.size()));
    for (int rij = 0; rij < m_storingen.size(); ++rij) {
        const Storing &s = m_storingen.at(rij);
        auto *vink = new QTableWidgetItem;
        vink->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        vink->setCheckState(Qt::Unchecked);
        TheGrid->setItem(rij, 0, vink);
        // The id is the first value and lands in column 1; the time is shown to the minute.
        const QStringList waarden{s.id, s.tijdstip.toString(QStringLiteral("dd-MM-yyyy hh:mm")), s.voertuig,
                                  s.klantnaam, s.gemeldDoor, s.melding, s.aangenomenDoor, s.oplossing};
        for (int k = 0; k < waarden.size(); ++k)
            TheGrid->setItem(rij, k + 1, new QTableWidgetItem(waarden.at(k)));
    }
    TheGrid->resizeColumnsToContents();
}

void TdlgServiceDB::ZetAangevinkt(int rij, bool aan)
{
    // For a row out of range the item is null, and nothing happens.
    if (QTableWidgetItem *vink = TheGrid->item(rij, 0))
        vink->setCheckState(aan ? Qt::Checked : Qt::Unchecked);
}

void TdlgServiceDB::OKBtnClick()
{
    QList<Storing> gekozen;
    for (int rij = 0; rij < TheGrid->rowCount(); ++rij)
        if (TheGrid->item(rij, 0) && TheGrid->item(rij, 0)->checkState() == Qt::Checked)
            gekozen << m_storingen.at(rij);
    QStringList overgeslagen;
    QString fout;
    // Regels is replaced, not appended to; it holds only the lines of reports that were claimed.
    Regels = NeemStoringenOver(m_service, gekozen, ProjectNr, &overgeslagen, &fout);
    // Skipped reports are those another workstation linked to a project after the list was read.
    if (!overgeslagen.isEmpty())
        meldingen().toon(QStringLiteral("Deze meldingen zijn intussen al aan een project gekoppeld en zijn niet "
                                        "ingevoegd: ")
                         + overgeslagen.join(QStringLiteral(", ")));
    if (!fout.isEmpty())
        meldingen().toon(fout, MeldingSoort::Fout);
    // The dialog is accepted even after an error or when nothing was claimed; callers go by
    // Regels.
    accept();
}

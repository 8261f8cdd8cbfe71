/*
 * Shows AantalValuta rows of code and rate taken from Valuta and Koers. On OK every cell is read
 * as text and LeesValutaInvoer turns the rows into a TValutaTabel or a reason. Valuta and Koers
 * are only replaced and stored when the administrator check passes and the table parses.
 */
#include "core/admin/administratief/dlgvaluta.h"

#include "core/admin/administratief/bedrijfsinvoer.h"
#include "core/admin/administratief/dialoogknoppen.h"
#include "core/algemeen/meldingen.h"
#include "core/toegang/beheerder.h"
#include "core/venster/focuskleur.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

TDlgValuta::TDlgValuta(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Valuta-instellingen"));
    auto *hoofd = new QVBoxLayout(this);
    StringGrid1 = new QTableWidget(AantalValuta, 2, this);
    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("Valuta"), QStringLiteral("Koers")});
    // Moving the headers changes only the visual order. item(r, 0) and item(r, 1) use logical
    // columns, so column 0 is still read as the code.
    StringGrid1->horizontalHeader()->setSectionsMovable(true);
    StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    QStringList rijkoppen;
    for (int r = 0; r < AantalValuta; ++r) {
        // The row headings read Basis, 1, 2 and so on: with ten rows, Basis and then 1 to 9.
        rijkoppen << (r == 0 ? QStringLiteral("Basis") : QString::number(r));
        const QString code = Valuta[size_t(r)];
        StringGrid1->setItem(r, 0, new QTableWidgetItem(code));
        // A slot without a code shows an empty rate instead of a formatted Koers.
        StringGrid1->setItem(
            r, 1, new QTableWidgetItem(code.isEmpty() ? QString() : KoersTekst(Koers[size_t(r)])));
    }
    StringGrid1->setVerticalHeaderLabels(rijkoppen);
    ZetFocusKleur(StringGrid1);
    hoofd->addWidget(StringGrid1);
    resize(320, 380);
    VoegOkAnnulerenToe(this, hoofd);
}

void TDlgValuta::accept()
{
    if (!ControleerBeheerder())
        return;
    QList<TValutaRij> rijen;
    for (int r = 0; r < StringGrid1->rowCount(); ++r) {
        auto tekst = [this, r](int k) {
            const QTableWidgetItem *cel = StringGrid1->item(r, k);
            // A cell that has no item counts as empty text.
            return cel ? cel->text() : QString();
        };
        rijen.append({tekst(0), tekst(1)});
    }
    QString fout;
    const std::optional<TValutaTabel> tabel = LeesValutaInvoer(rijen, &fout);
    if (!tabel) {
        meldingen().toon(fout, MeldingSoort::Waarschuwing);
        return;
    }
    Valuta = tabel->codes;
    Koers = tabel->koersen;
    BewaarBedrijfsinstellingen();
    QDialog::accept();
}

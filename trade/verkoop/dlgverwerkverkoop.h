#pragma once

#include "trade/verkoop/verkoopverwerking.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class TdlgVerwerkVerkoop;
}
class QLineEdit;
class QLabel;
class QCheckBox;
class QGroupBox;
class QPushButton;

// The last customer lookup of the dialog: its pool slot and the texts searched (upper case).
extern int KlantZoekSlot;
extern QString KlantZoekNaam;
extern QString KlantZoekPostcode;

// "Verwerk Verkoop": the payment method of a counter sale and, for an invoice, the customer,
// looked up by name or postcode or typed by hand.
class TdlgVerwerkVerkoop : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgVerwerkVerkoop(QWidget *parent = nullptr);
    ~TdlgVerwerkVerkoop() override;

    // The choices after OK.
    VerwerkInvoer Invoer() const;

    int BetaalwijzeIndex() const;
    void ZetBetaalwijze(int index);

    void RgBetaalwijzeClick();
    void ZoekOpNaam();
    void ZoekOpPC();
    void VulHuidigeRecord();

    QLineEdit *EdNaam() const;
    QLineEdit *EdTAV() const;
    QLineEdit *EdAdres() const;
    QLineEdit *EdPostcode() const;
    QLineEdit *EdPlaats() const;
    QLineEdit *EdTel() const;
    QLineEdit *EdLand() const;
    QLineEdit *EdOrdernr() const;
    QLineEdit *EdBTWNr() const;
    QLabel *lbKlantNr() const;
    QCheckBox *cbPin() const;
    QCheckBox *cbPakbon() const;
    QGroupBox *GroupBox1() const;
    QPushButton *OKBtn() const;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
    void done(int resultaat) override;

private:
    void EdNaamChange(const QString &tekst);
    // Enter and Up/Down in a lookup edit; true when the key was consumed.
    bool zoekToets(QLineEdit *edit, int toets);

    std::unique_ptr<Ui::TdlgVerwerkVerkoop> ui;
};

// Shows the dialog; the choices after OK, nullopt when cancelled.
std::optional<VerwerkInvoer> VraagBetaalwijze(QWidget *ouder);

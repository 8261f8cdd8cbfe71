#pragma once

#include "projects/facturering/projectdocumenten.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The bits of the dialog's result, which the project page acts on.
enum FaktuurProjectResultaat {
    ResultaatGesloten = 2,      // always set, also by Cancel
    ResultaatGeprint = 4,       // the document reached a printer
    ResultaatVerzameld = 8,     // the project was moved into a collective project
    ResultaatGemaakt = 16,      // a document was made
    ResultaatZonderNummer = 64, // it has no number (pro forma, quotation, order confirmation)
};

// Turns a project's open lines into an invoice (cash, PIN, on account), a document without a
// number, or moves its open total into a collective project. The page sets the inputs, shows
// it modally and acts on the result's bits.
class TdlgFaktuurProject : public QDialog
{
    Q_OBJECT
public:
    explicit TdlgFaktuurProject(QWidget *ouder = nullptr);
    ~TdlgFaktuurProject() override;

    // Inputs.
    int ProjectNr = -1;
    int KlantSlot = -1; // the page's customer detail, whose name is shown
    bool IsVerzamelProject = false;
    bool IsOfferteProject = false;
    // Output: the invoice number, -1 for a document without a number, 0 when nothing was made.
    int Faktnr = 0;
    // How the document is shown for printing; tests put their own in its place.
    ToonAfdrukDialoog Toon = ToonModaal;

    // Shown the first time, it reads the project first (FormShow) and takes its size.
    void setVisible(bool visible) override;
    // Reads the project's amounts and the collective projects and sets the controls.
    void FormShow();
    void SetKnoppen();
    void OKBtnClick();

    // The chosen kind (the radio group's item index) and its choice.
    int Betaalwijze() const;
    void ZetBetaalwijze(int soort);

    QLabel *lbNummer = nullptr;
    QLabel *lbNaam = nullptr;
    QLabel *lbTotaal = nullptr;
    QLabel *lbReedsBetaald = nullptr;
    QLabel *lbNogTeBetalen = nullptr;
    QLabel *lbExBTW = nullptr;
    QGroupBox *rbBetaalwijze = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QComboBox *cbVerzamelprojecten = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

protected:
    void done(int resultaat) override;
    void reject() override { done(ResultaatGesloten); }

private:
    void GetFaktuurProjectData();
    void GetVerzamelProjecten();
    void CheckBox1Click();

    QButtonGroup *m_betaalwijzen = nullptr;
    double m_nogTeBetalen = 0;
    int m_aantalPosten = 0;
    int m_tijdelijkNr = 0; // the temporary record being printed, removed on closing
    bool m_getoond = false;
};

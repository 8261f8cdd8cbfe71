#pragma once

#include "core/venster/zelkframe.h"

class QAction;
class QMenu;
class QPushButton;
class QToolBar;
class RichTextEdit;

// The Tekst page: a word processor over the user's own document, which lives in memory for the
// whole run and in the database.
class TFrameEditor : public TZelkFrame
{
    Q_OBJECT

public:
    explicit TFrameEditor(QWidget *ouder = nullptr);
    ~TFrameEditor() override;

    void InitFrame() override;
    void Starten() override;
    void Sluiten() override;
    QMenu *PaginaMenu() override { return m_menu; }

    void WPRichText1HyperLinkEvent(const QString &doel);
    void VulInClick();
    void KnoppenbalkClick();
    void AfdrukkenClick();
    void AfdrukvoorbeeldClick();
    void PaginaInstellingClick();
    void PrinterInstellenClick();
    void FiguurInvoegenClick();
    void BookmarkInvoegenClick();
    void TabelInvoegenClick();
    void SymboolInvoegenClick();
    void OpsommingClick();
    void AlineaInstellingClick();
    void AlineastijlClick();
    void TabsClick();
    void NieuwClick();
    void OpenenClick();
    void OpslaanClick();
    void OpslaanAlsClick();
    void BestandInvoegenClick();
    void DocumentEigenschappenClick();

    RichTextEdit *WPRichText1 = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QToolBar *WPToolBar1 = nullptr;
    QPushButton *btVulIn = nullptr;
    QAction *Knoppenbalk = nullptr;

private:
    void maakMenu();
    void maakOpmaakbalk();
    bool slaOpIn(const QString &bestand);

    QMenu *m_menu = nullptr;
    QString m_bestand; // the file of "Opslaan"; empty until opened or saved as
};

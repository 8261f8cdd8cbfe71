#pragma once

#include <QDialog>

class QLabel;
class QStackedLayout;
class QTreeWidget;
class QTreeWidgetItem;
class TFrameInstellingen;
class TFrameOnderhoud;
class TFrameRechten;

// "Zelk opties": a tree of what can be set on the left, the chosen part on the right. Parts
// beyond the user's role show "Niet Beschikbaar". After a start-up error only the database
// settings can be reached.
class TdlgInstellingen : public QDialog
{
    Q_OBJECT
public:
    explicit TdlgInstellingen(QWidget *parent = nullptr);
    ~TdlgInstellingen() override;

    void FormShow();
    void RzTreeView1Click();
    // Selects the node with this text and handles it as a click.
    void KiesNode(const QString &tekst);
    void SluitFrames();

    QTreeWidget *RzTreeView1 = nullptr;
    QLabel *TitelPanel = nullptr;
    QWidget *InstPanel = nullptr;
    QLabel *PanelTekst = nullptr; // "Niet Beschikbaar" when the node is beyond the role

    // The hosted frame, at most one.
    TFrameRechten *Rechten = nullptr;
    TFrameOnderhoud *Onderhoud = nullptr;
    TFrameInstellingen *Instellingen = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void plaats(QWidget *frame);

    QString m_laatsteNode;
    bool m_bezig = false;
    bool m_getoond = false;
};

// Opens the options dialog modally.
void ToonOpties(QWidget *parent);

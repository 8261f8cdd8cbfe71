#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QTableView;
class QToolButton;
class ZelkDataset;
namespace Ui {
class TdlgSetArtikelen;
}

// Shows and edits the component articles of a set article (SETART rows), with the purchase and
// sales total of one piece of each. Read-only for users who may not change articles.
class TdlgSetArtikelen : public QDialog
{
    Q_OBJECT
public:
    explicit TdlgSetArtikelen(QWidget *parent = nullptr);
    ~TdlgSetArtikelen() override;

    QString SetArtikelNr; // input: the set article's number
    bool AlleenLezen = false;
    void ZetOmschrijving(const QString &tekst); // the caption line under "Behorende bij:"

    ZelkDataset *Regels() const; // nullptr while closed
    QTableView *DBGrid1() const;
    void SpeedButton1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int resultaat) override;
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void FormShow();
    void FormClose();

    std::unique_ptr<Ui::TdlgSetArtikelen> m_ui;
    int m_slot = -1;
};

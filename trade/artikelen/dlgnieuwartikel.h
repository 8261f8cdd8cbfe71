#pragma once

#include <QDialog>

#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
namespace Ui {
class TdlgNieuwArtikel;
}

// Asks the number and group of a new article. OK stays open while the number cannot be an
// article number or already exists; the page reads the number and group after OK.
class TdlgNieuwArtikel : public QDialog
{
    Q_OBJECT
public:
    explicit TdlgNieuwArtikel(QWidget *parent = nullptr);
    ~TdlgNieuwArtikel() override;

    QLineEdit *Edit1() const;
    QComboBox *ComboBox1() const;
    QPushButton *OKBtn() const;

    // What the page reads after OK: the typed number and the number before ":" of the group.
    std::optional<int> Nummer() const;
    std::optional<int> Groep() const;

    void OKBtnClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void vulGroepen();

    std::unique_ptr<Ui::TdlgNieuwArtikel> m_ui;
    bool m_gevuld = false;
};

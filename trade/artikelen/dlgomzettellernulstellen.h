#pragma once

#include <QDialog>

#include <memory>
#include <optional>

class QLineEdit;
class QRadioButton;
namespace Ui {
class TdlgOmzettellerNulStellen;
}

// Asks whether the turnover counters of all groups or of one group are to be zeroed; the page
// reads the choice after OK and does the work.
class TdlgOmzettellerNulStellen : public QDialog
{
    Q_OBJECT
public:
    explicit TdlgOmzettellerNulStellen(QWidget *parent = nullptr);
    ~TdlgOmzettellerNulStellen() override;

    QRadioButton *AlleenDeze() const;
    QLineEdit *Edit1() const;

    // -1 for all groups, else the typed group; nothing when the typed group is no whole number.
    std::optional<int> Groep() const;

private:
    std::unique_ptr<Ui::TdlgOmzettellerNulStellen> m_ui;
};

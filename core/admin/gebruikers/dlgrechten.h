#pragma once

#include "core/toegang/rechten.h"

#include <QDialog>

#include <array>
#include <memory>

namespace Ui {
class TdlgRechten;
}
class QComboBox;

// Edits one user's rights string as a drop-down list per area. The caller hands the string over
// with zetRechten before showing the dialog and reads it back with rechten() after OK.
class TdlgRechten : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgRechten(QWidget *parent = nullptr, bool ontwikkelmodus = false);
    ~TdlgRechten() override;

    void zetRechten(const QString &rechten);
    QString rechten() const { return m_rechten; }

    QComboBox *lijst(int positie) const;

private:
    void OKBtnClick();

    std::unique_ptr<Ui::TdlgRechten> ui;
    std::array<QComboBox *, AantalBewerkbareRechten + 1> m_lijsten{};
    std::array<int, AantalBewerkbareRechten + 1> m_keuzes{};
    std::array<int, AantalBewerkbareRechten + 1> m_getoond{}; // the choice shown at the start
    QString m_rechten;
};

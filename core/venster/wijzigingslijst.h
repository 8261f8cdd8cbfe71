#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TdlgLaatsteWijzigingen;
}

// The program's version history, newest version first.
QString MemoWijzigingen();

// True when the change list must be shown: the version whose list was last shown sorts below the
// current version text (compared as texts, as it was always stored).
bool NieuweVersie(const QString &laatstGetoond, const QString &huidig);

class TdlgLaatsteWijzigingen : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgLaatsteWijzigingen(QWidget *ouder = nullptr);
    ~TdlgLaatsteWijzigingen() override;

private:
    std::unique_ptr<Ui::TdlgLaatsteWijzigingen> ui;
};

#pragma once

#include "core/admin/administratief/nummerbasis.h"

#include <QDialog>

class QLineEdit;

// The base of one number series (invoice, order or customer): shows the stored value and stores
// a new one on OK. A refused or failed base keeps the dialog open with the reason.
class TdlgNummerbasis : public QDialog
{
    Q_OBJECT
public:
    TdlgNummerbasis(Nummerreeks reeks, QWidget *parent = nullptr);
    void accept() override;

    QLineEdit *Edit1 = nullptr;

private:
    Nummerreeks m_reeks;
};

// Opens the dialog for a series and, when a base was stored, says so.
void ToonNummerbasisDialoog(Nummerreeks reeks, QWidget *parent);

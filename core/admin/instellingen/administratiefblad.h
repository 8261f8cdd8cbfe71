#pragma once

#include <QWidget>

class QPushButton;

// The administrative sheet: a button per settings dialog of the company's administration.
class TAdministratiefBlad : public QWidget
{
    Q_OBJECT
public:
    explicit TAdministratiefBlad(QWidget *parent = nullptr);

    // The button with this caption ("BTW...", "Faktuurnummer...", ...); nullptr when none.
    QPushButton *Knop(const QString &tekst) const;
};

#pragma once

#include "core/venster/zelkframe.h"

class DateField;
class QPushButton;
class QTableView;
class ZelkDbNavigator;

// The expenses page: the expenses in one editable grid and the VAT return over a period.
class TFrameUitgaven : public TZelkFrame
{
    Q_OBJECT

public:
    explicit TFrameUitgaven(QWidget *ouder = nullptr);
    ~TFrameUitgaven() override;

    void InitFrame() override;
    void Starten() override;
    void Sluiten() override;
    void Openen();
    void Button1Click();

    QTableView *DBGrid8 = nullptr;
    ZelkDbNavigator *DBNavigator1 = nullptr;
    DateField *DateStart = nullptr;
    DateField *DateEnd = nullptr;
    QPushButton *Button1 = nullptr;
};

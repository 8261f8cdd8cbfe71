#pragma once

#include "core/venster/zelkframe.h"

class DateField;
class QPushButton;

// The Flow page (developer mode): a fixed diagram of how goods, work and money move through the
// business. The period and "Bereken" are there, but compute nothing yet.
class TflowFrame : public TZelkFrame
{
    Q_OBJECT

public:
    explicit TflowFrame(QWidget *ouder = nullptr);

    void InitFrame() override;

    DateField *DateStart = nullptr;
    DateField *DateEnd = nullptr;
    QPushButton *Bereken = nullptr;
};

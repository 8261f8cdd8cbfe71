#pragma once

#include "platform/dbwidgets/zelkceldelegate.h"

#include <QSet>

// A grid on an updatable list where only some columns may be typed in: those get an aqua
// background, the others open no editor.
class BewerkbareKolommen : public ZelkCelDelegate
{
public:
    BewerkbareKolommen(QSet<int> kolommen, QObject *ouder);
    QWidget *createEditor(QWidget *ouder, const QStyleOptionViewItem &optie,
                          const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *optie, const QModelIndex &index) const override;

private:
    QSet<int> m_kolommen;
};

#pragma once

#include "platform/dbwidgets/zelkceldelegate.h"

#include <QSet>
#include <QStringList>

// A grid on an updatable list where only some columns may be typed in: those get an aqua
// background, the others open no editor.
class BewerkbareKolommen : public ZelkCelDelegate
{
public:
    // The columns by their place in the grid.
    BewerkbareKolommen(QSet<int> kolommen, QObject *ouder);
    // The columns by their field, wherever a stored layout puts them.
    BewerkbareKolommen(const QStringList &velden, QObject *ouder);
    QWidget *createEditor(QWidget *ouder, const QStyleOptionViewItem &optie,
                          const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *optie, const QModelIndex &index) const override;

private:
    bool bewerkbaar(const QModelIndex &index) const;

    QSet<int> m_kolommen;
    QSet<QString> m_velden; // upper case
};

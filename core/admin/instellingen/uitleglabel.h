#pragma once

#include <QString>

class QLabel;
class QWidget;

// The explanatory text at the top of a settings sheet: blue, one point smaller, wrapped.
QLabel *UitlegLabel(const QString &naam, const QString &tekst, QWidget *ouder);

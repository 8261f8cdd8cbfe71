#pragma once

#include <QObject>
#include <QPointer>

class QDialog;
class QWidget;

// The one place where every dialog of the program gets its place and width as it is shown: it
// opens centred on the main window (a dialog without a parent, or one whose parent is not on
// screen, would open in a corner), and it is at least as wide as its caption needs, so the
// window system does not cut the caption.
class TDialoogPlaatsing : public QObject
{
    Q_OBJECT

public:
    // Installs the placement for the whole program, once; the main window it centres on is the
    // one given, else Form1.
    static void Installeer(QWidget *hoofdvenster = nullptr);

    // The width a window needs to show this caption whole, buttons of its title bar included.
    static int BreedteVoorTitel(const QString &titel);
    // Applies the width and the place to one dialog about to be shown.
    static void Plaats(QDialog *dialoog, QWidget *hoofdvenster);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    explicit TDialoogPlaatsing(QWidget *hoofdvenster);
    QPointer<QWidget> m_hoofdvenster;
};

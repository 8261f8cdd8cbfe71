#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>

class QDialog;
class QMessageBox;
class QWidget;

// The one place where every window of the program gets its place and size as it is shown, each
// time it is shown: a dialog opens centred on the main window (a dialog without a parent, or one
// whose parent is not on screen, would open in a corner), at least as wide as its caption needs
// so the window system does not cut the caption, and every window, title bar and frame included,
// lies whole within the screen's work area; a message box too tall for it scrolls its text.
class TDialoogPlaatsing : public QObject
{
    Q_OBJECT

public:
    // Installs the placement for the whole program, once; the main window it centres on is the
    // one given, else Form1.
    static void Installeer(QWidget *hoofdvenster = nullptr);
    // Takes the placement away again (tests that place windows of their own).
    static void Verwijder();

    // The width a window needs to show this caption whole, buttons of its title bar included.
    static int BreedteVoorTitel(const QString &titel);
    // Applies the width, the size and the place to one window about to be shown.
    static void Plaats(QWidget *venster, QWidget *hoofdvenster);
    // A message box once it has fixed its size: within the screen, and placed again.
    static void PasBerichtIn(QMessageBox *box, QWidget *hoofdvenster);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    explicit TDialoogPlaatsing(QWidget *hoofdvenster);
    QPointer<QWidget> m_hoofdvenster;
};

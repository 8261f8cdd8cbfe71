#pragma once

#include <QColor>
#include <QWidget>

// The LED on the toolbar: red while a statement runs, green when ready, orange after a slow poll.
class TStatusLamp : public QWidget
{
    Q_OBJECT

public:
    explicit TStatusLamp(QWidget *ouder = nullptr);

    void zetKleur(const QColor &kleur);
    QColor kleur() const { return m_kleur; }
    QSize sizeHint() const override { return {22, 22}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_kleur;
};

#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// Every message box, Yes/No question and beep of the program goes through here, so that tests
// can replace the dialogs with a scripted answerer (GescripteMeldingen).
enum class MeldingSoort { Informatie, Waarschuwing, Fout };

class Meldingen
{
public:
    virtual ~Meldingen() = default;
    virtual void toon(const QString &tekst, MeldingSoort soort = MeldingSoort::Informatie,
                      const QString &titel = {}) = 0;
    // A Yes/No question with the question icon; standaardJa false makes No the default button.
    virtual bool vraagJaNee(const QString &vraag, const QString &titel = QStringLiteral("Bevestig"),
                            bool standaardJa = false) = 0;
    virtual void piep() = 0;
    // A failure of work nobody asked for (presence, clean-ups, what closing saves): never a box or
    // a beep, but a line in the log and the text in the status bar.
    virtual void inLogboek(const QString &tekst);
};

// The messages of the program; once it is being ended from outside, those of the log alone.
Meldingen &meldingen();
// Where inLogboek shows its text besides the log (the main window's status bar); empty: nowhere.
void zetStatusbalk(std::function<void(const QString &)> toon);
// The program is being ended from outside (a signal): nobody is there to answer a box, so none is
// shown any more. Messages go to the log, questions get their default answer, and the boxes and
// dialogs open now are closed as if cancelled.
void EindigZonderVensters();
bool EindigtZonderVensters();

class QMessageBox;
class QWidget;
// A text as a message box shows it: each "\n\r" of the program's texts one line break.
QString SchermTekst(const QString &tekst);
// The box that shows a message (not yet shown).
std::unique_ptr<QMessageBox> MaakBerichtvenster(const QString &tekst, MeldingSoort soort,
                                                const QString &titel, QWidget *ouder = nullptr);
// Installs another implementation (tests); nullptr restores the message boxes. Either way boxes
// are shown again.
void zetMeldingen(std::unique_ptr<Meldingen> vervanger);

// Records what would have been shown and answers questions from a prepared list (No when empty).
class GescripteMeldingen : public Meldingen
{
public:
    void toon(const QString &tekst, MeldingSoort soort, const QString &titel) override;
    bool vraagJaNee(const QString &vraag, const QString &titel, bool standaardJa) override;
    void piep() override { ++piepjes; }
    void inLogboek(const QString &tekst) override;

    QStringList getoond;
    QStringList gelogd; // what went to the log and the status bar instead of a box
    QStringList gevraagd;
    QList<bool> antwoorden;
    int piepjes = 0;
};

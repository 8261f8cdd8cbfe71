/*
 * Every message, question and beep goes to one replaceable Meldingen object: message boxes by
 * default, whatever zetMeldingen installs, or a log-only implementation once EindigZonderVensters
 * has been called. meldingen() checks the zonderVensters flag on each call, so the switch to the
 * log takes effect at the next call. The state is shared in function-local statics and one flag.
 * inLogboek is common to all implementations: it writes a single line to the warning log and, when
 * a callback is set, to the status bar.
 */
#include "core/algemeen/meldingen.h"

#include "core/algemeen/voortypen.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

namespace {

class Berichtvensters : public Meldingen
{
public:
    void toon(const QString &tekst, MeldingSoort soort, const QString &titel) override
    {
        const auto box = MaakBerichtvenster(tekst, soort, titel, QApplication::activeWindow());
        // Created after the box is built and destroyed once exec returns, so input typed before
        // the box appeared waits instead of answering it.
        const VoorgetypteToetsenWachten wacht;
        box->exec();
    }
    bool vraagJaNee(const QString &vraag, const QString &titel, bool standaardJa) override
    {
        QMessageBox box(QMessageBox::Question, titel, SchermTekst(vraag),
                        QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
        // Enter picks the default button, so standaardJa decides what a bare Enter answers.
        box.setDefaultButton(standaardJa ? QMessageBox::Yes : QMessageBox::No);
        const VoorgetypteToetsenWachten wacht;
        return box.exec() == QMessageBox::Yes;
    }
    void piep() override { QApplication::beep(); }
};

// What is said while the program is being ended from outside: the log alone.
class Logboek : public Meldingen
{
public:
    void toon(const QString &tekst, MeldingSoort, const QString &) override { inLogboek(tekst); }
    bool vraagJaNee(const QString &vraag, const QString &, bool standaardJa) override
    {
        inLogboek(vraag);
        // With nobody to answer, the caller's default stands in for the answer.
        return standaardJa;
    }
    void piep() override {}
};

std::unique_ptr<Meldingen> &huidige()
{
    // The box implementation is created on first use; zetMeldingen replaces it.
    static std::unique_ptr<Meldingen> m = std::make_unique<Berichtvensters>();
    return m;
}

std::function<void(const QString &)> &statusbalk()
{
    static std::function<void(const QString &)> toon;
    return toon;
}

// Set only by EindigZonderVensters; zetMeldingen clears it again.
bool zonderVensters = false;

} // namespace

void Meldingen::inLogboek(const QString &tekst)
{
    // SchermTekst first turns each "\n\r" into one line feed, then every line feed becomes a
    // space: "a\n\rb" is logged as "a b".
    const QString regel = SchermTekst(tekst).replace(QLatin1Char('\n'), QLatin1Char(' '));
    qWarning("%s", qPrintable(regel));
    // An empty std::function means no status bar is set.
    if (statusbalk())
        statusbalk()(regel);
}

void zetStatusbalk(std::function<void(const QString &)> toon)
{
    statusbalk() = std::move(toon);
}

void EindigZonderVensters()
{
    // The flag is set before the dialogs are closed, so anything their closing reports already
    // goes to the log.
    zonderVensters = true;
    // done(Rejected) makes each pending exec return; a vraagJaNee box then yields a value other
    // than Yes, so its question answers false whatever its default.
    for (QWidget *venster : QApplication::topLevelWidgets()) {
        if (auto *dialoog = qobject_cast<QDialog *>(venster);
            dialoog && dialoog->isVisible() && dialoog->isModal())
            dialoog->done(QDialog::Rejected);
    }
}

bool EindigtZonderVensters()
{
    return zonderVensters;
}

QString SchermTekst(const QString &tekst)
{
    // The texts break their lines with line feed + carriage return; a message box would show
    // each of the two as a line break of its own.
    return QString(tekst).replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
}

std::unique_ptr<QMessageBox> MaakBerichtvenster(const QString &tekst, MeldingSoort soort,
                                                const QString &titel, QWidget *ouder)
{
    // Fout gives the critical icon, Waarschuwing the warning icon, any other kind the information
    // icon.
    const QMessageBox::Icon icoon = soort == MeldingSoort::Fout ? QMessageBox::Critical
                                    : soort == MeldingSoort::Waarschuwing
                                        ? QMessageBox::Warning
                                        : QMessageBox::Information;
    // An empty title is replaced by the program name.
    return std::make_unique<QMessageBox>(icoon, titel.isEmpty() ? QStringLiteral("Zelk") : titel,
                                         SchermTekst(tekst), QMessageBox::Ok, ouder);
}

Meldingen &meldingen()
{
    static Logboek logboek;
    // The log-only object is a single static, chosen on every call while the flag is set.
    return zonderVensters ? static_cast<Meldingen &>(logboek) : *huidige();
}

void zetMeldingen(std::unique_ptr<Meldingen> vervanger)
{
    // A null vervanger restores the message boxes; clearing the flag makes boxes show again even
    // after EindigZonderVensters.
    huidige() = vervanger ? std::move(vervanger) : std::make_unique<Berichtvensters>();
    zonderVensters = false;
}

void GescripteMeldingen::inLogboek(const QString &tekst)
{
    gelogd << tekst;
    // Recorded for the test and still passed to the base, so the log and status bar get the line
    // too.
    Meldingen::inLogboek(tekst);
}

void GescripteMeldingen::toon(const QString &tekst, MeldingSoort, const QString &)
{
    getoond << tekst;
}

bool GescripteMeldingen::vraagJaNee(const QString &vraag, const QString &, bool)
{
    gevraagd << vraag;
    // Answers are consumed in order; once the list runs out every question gets false, whatever
    // standaardJa says.
    return antwoorden.isEmpty() ? false : antwoorden.takeFirst();
}

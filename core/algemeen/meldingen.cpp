#include "core/algemeen/meldingen.h"

#include "core/algemeen/voortypen.h"

#include <QApplication>
#include <QMessageBox>

namespace {

class Berichtvensters : public Meldingen
{
public:
    void toon(const QString &tekst, MeldingSoort soort, const QString &titel) override
    {
        const auto box = MaakBerichtvenster(tekst, soort, titel, QApplication::activeWindow());
        const VoorgetypteToetsenWachten wacht;
        box->exec();
    }
    bool vraagJaNee(const QString &vraag, const QString &titel, bool standaardJa) override
    {
        QMessageBox box(QMessageBox::Question, titel, SchermTekst(vraag),
                        QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
        box.setDefaultButton(standaardJa ? QMessageBox::Yes : QMessageBox::No);
        const VoorgetypteToetsenWachten wacht;
        return box.exec() == QMessageBox::Yes;
    }
    void piep() override { QApplication::beep(); }
};

std::unique_ptr<Meldingen> &huidige()
{
    static std::unique_ptr<Meldingen> m = std::make_unique<Berichtvensters>();
    return m;
}

} // namespace

QString SchermTekst(const QString &tekst)
{
    // The texts break their lines with line feed + carriage return; a message box would show
    // each of the two as a line break of its own.
    return QString(tekst).replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
}

std::unique_ptr<QMessageBox> MaakBerichtvenster(const QString &tekst, MeldingSoort soort,
                                                const QString &titel, QWidget *ouder)
{
    const QMessageBox::Icon icoon = soort == MeldingSoort::Fout ? QMessageBox::Critical
                                    : soort == MeldingSoort::Waarschuwing
                                        ? QMessageBox::Warning
                                        : QMessageBox::Information;
    return std::make_unique<QMessageBox>(icoon, titel.isEmpty() ? QStringLiteral("Zelk") : titel,
                                         SchermTekst(tekst), QMessageBox::Ok, ouder);
}

Meldingen &meldingen() { return *huidige(); }

void zetMeldingen(std::unique_ptr<Meldingen> vervanger)
{
    huidige() = vervanger ? std::move(vervanger) : std::make_unique<Berichtvensters>();
}

void GescripteMeldingen::toon(const QString &tekst, MeldingSoort, const QString &)
{
    getoond << tekst;
}

bool GescripteMeldingen::vraagJaNee(const QString &vraag, const QString &, bool)
{
    gevraagd << vraag;
    return antwoorden.isEmpty() ? false : antwoorden.takeFirst();
}

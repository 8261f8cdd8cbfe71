#include "core/algemeen/meldingen.h"

#include <QApplication>
#include <QMessageBox>

namespace {

class Berichtvensters : public Meldingen
{
public:
    void toon(const QString &tekst, MeldingSoort soort, const QString &titel) override
    {
        const QString kop = titel.isEmpty() ? QStringLiteral("Zelk") : titel;
        QWidget *ouder = QApplication::activeWindow();
        switch (soort) {
        case MeldingSoort::Informatie: QMessageBox::information(ouder, kop, tekst); break;
        case MeldingSoort::Waarschuwing: QMessageBox::warning(ouder, kop, tekst); break;
        case MeldingSoort::Fout: QMessageBox::critical(ouder, kop, tekst); break;
        }
    }
    bool vraagJaNee(const QString &vraag, const QString &titel, bool standaardJa) override
    {
        QMessageBox box(QMessageBox::Question, titel, vraag, QMessageBox::Yes | QMessageBox::No,
                        QApplication::activeWindow());
        box.setDefaultButton(standaardJa ? QMessageBox::Yes : QMessageBox::No);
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

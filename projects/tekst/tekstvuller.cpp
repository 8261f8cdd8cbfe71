#include "projects/tekst/tekstvuller.h"

#include "core/algemeen/meldingen.h"
#include "core/database/zelkdatabase.h"
#include "platform/db/zelkdataset.h"

#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

namespace {
constexpr int QryBedrijfsveld = 303;
}

QStringList VulPlaatshoudersIn(QTextDocument &document, const TVeldWaarde &waarde)
{
    static const QRegularExpression plaatshouder(QStringLiteral("\\[([^\\[\\]\\n]{1,60})\\]"));
    QStringList onbekend;
    QTextCursor gevonden = document.find(plaatshouder);
    while (!gevonden.isNull()) {
        const QString tekst = gevonden.selectedText();
        const std::optional<QString> w = waarde(tekst.mid(1, tekst.size() - 2));
        if (w) {
            QTextCursor eerste(&document);
            eerste.setPosition(gevonden.selectionStart() + 1);
            gevonden.insertText(*w, eerste.charFormat());
        } else if (!onbekend.contains(tekst)) {
            onbekend << tekst;
        }
        gevonden = document.find(plaatshouder, gevonden.position());
    }
    return onbekend;
}

std::optional<QString> Bedrijfsveld(const QString &naam)
{
    if (!dmZelkDatabase)
        return std::nullopt;
    const int slot = dmZelkDatabase->DoeDbQuery(QryBedrijfsveld, {naam.toUpper()});
    if (slot <= 0)
        return std::nullopt;
    std::optional<QString> waarde;
    if (ZelkDataset *ds = dmZelkDatabase->Dataset(slot); ds && !ds->isEmpty())
        waarde = ds->fieldByName(QStringLiteral("waarde")).asString();
    dmZelkDatabase->Sluitquery(slot);
    return waarde;
}

void VulBedrijfsgegevensIn(QTextDocument &document)
{
    const QStringList onbekend = VulPlaatshoudersIn(document, Bedrijfsveld);
    if (!onbekend.isEmpty())
        meldingen().toon(QStringLiteral("Fout in tekenreeks:\n\r") +
                         onbekend.join(QLatin1Char(' ')));
}

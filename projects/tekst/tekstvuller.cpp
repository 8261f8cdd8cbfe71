#include "projects/tekst/tekstvuller.h"

#include "core/algemeen/meldingen.h"
#include "core/database/zelkdatabase.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

bool VulPlaatshoudersIn(QTextDocument &document, const TVeldWaarde &waarde, QString *fout)
{
    // The plain text has one character for every position of the document (paragraph ends,
    // table and picture marks included), so each change to it is made at the same place there.
    QString tekst = document.toPlainText();
    const bool over = VulPlaatshoudersIn(
        tekst, waarde, [&document](qsizetype positie, qsizetype lengte, const QString &nieuw) {
            QTextCursor eerste(&document);
            eerste.setPosition(int(positie) + 1);
            const QTextCharFormat formaat = eerste.charFormat();
            QTextCursor c(&document);
            c.setPosition(int(positie));
            c.setPosition(int(positie + lengte), QTextCursor::KeepAnchor);
            c.insertText(nieuw, formaat);
        });
    if (over && fout) {
        qsizetype haak = tekst.indexOf(QLatin1Char('['));
        const qsizetype sluit = tekst.indexOf(QLatin1Char(']'));
        if (haak < 0 || (sluit >= 0 && sluit < haak))
            haak = sluit;
        *fout = document.findBlock(int(haak)).text();
    }
    return over;
}

void VulBedrijfsgegevensIn(QTextDocument &document)
{
    if (!dmZelkDatabase)
        return;
    QString fout;
    if (VulPlaatshoudersIn(
            document, [](const QString &naam) { return dmZelkDatabase->Bedrijfsveld(naam); },
            &fout))
        meldingen().toon(QStringLiteral("Fout in tekenreeks:\n\r") + fout);
}

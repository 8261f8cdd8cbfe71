/*
 * Reads exported files back into rows of text cells, so tests can compare what an export wrote
 * with what another reader finds. LeesExportTerug picks a reader by format. Spreadsheet formats go
 * through ssconvert to a CSV and then Python's csv reader, RTF through unrtf's text output, HTML
 * through QTextDocument tables, and fixed-width text by splitting on runs of spaces. Outside
 * programs run through Draai, which puts the reason in fout and leaves the rows empty on failure.
 * LezerAanwezig lets tests skip a format whose program is not on the path.
 */
#include "exportlezer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

// An empty result means LezerAanwezig treats the format as always readable.
QString Programma(ExportFormat formaat)
{
    switch (formaat) {
    case ExportFormat::Excel:
    case ExportFormat::Dif:
    case ExportFormat::Sylk:
        return QStringLiteral("ssconvert");
    case ExportFormat::Rtf:
    case ExportFormat::Word:
        return QStringLiteral("unrtf");
    case ExportFormat::Csv:
    case ExportFormat::Tab:
        return QStringLiteral("python3");
    default:
        return {};
    }
}

bool Draai(const QString &programma, const QStringList &argumenten, QByteArray &uit, QString &fout)
{
    QProcess p;
    p.start(programma, argumenten);
    // Waits at most 60 seconds; a timeout, crash or nonzero exit all count as failure, with the
    // program's stderr as the reason and uit left untouched.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        fout = programma + QStringLiteral(": ") + QString::fromUtf8(p.readAllStandardError());
        return false;
    }
    uit = p.readAllStandardOutput();
    return true;
}

QList<QStringList> LeesCsv(const QString &pad, const QString &scheiding, QString &fout)
{
    // Path and separator are passed as arguments, so neither is quoted into the script; utf-8-sig
    // drops a leading byte order mark, and all rows come back as one JSON array of arrays.
    const QString script =
        QStringLiteral("import csv, json, sys\n"
                       "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                       "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2]))))\n");
    QByteArray uit;
    if (!Draai(QStringLiteral("python3"), {QStringLiteral("-c"), script, pad, scheiding}, uit,
               fout))
        return {};
    QList<QStringList> rijen;
    // Output that is not a JSON array yields no rows while fout stays empty.
    for (const QJsonValue &rij : QJsonDocument::fromJson(uit).array()) {
        QStringList cellen;
        for (const QJsonValue &cel : rij.toArray())
            cellen << cel.toString();
        rijen << cellen;
    }
    return rijen;
}

QList<QStringList> LeesSpreadsheet(const QString &pad, QString &fout)
{
    // The temporary folder and the CSV in it are removed on return, after the CSV has been read.
    QTemporaryDir map;
    const QString csv = map.filePath(QStringLiteral("terug.csv"));
    QByteArray uit;
    // The cells as the sheet shows them, through their number formats.
    if (!Draai(QStringLiteral("ssconvert"),
               {QStringLiteral("-T"), QStringLiteral("Gnumeric_stf:stf_assistant"),
                QStringLiteral("-O"),
                QStringLiteral("format=preserve separator=, quoting-mode=auto"), pad, csv},
               uit, fout))
        return {};
    // Read back as plain comma-separated CSV, as the -O options asked ssconvert to write it.
    QList<QStringList> rijen = LeesCsv(csv, QStringLiteral(","), fout);
    // Gnumeric writes its own minus sign, and shows a text that it reads as a date (DIF keeps
    // dates as text) in its d/m/yyyy form.
    static const QRegularExpression datum(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    for (QStringList &rij : rijen) {
        for (QString &cel : rij) {
            // U+2212 becomes an ASCII hyphen, so a minus three reads as "-3".
            cel.replace(QChar(0x2212), QLatin1Char('-'));
            // Day and month are padded to two digits and the year is kept, e.g. "5/3/2026" becomes
            // "05-03-2026".
            if (const QRegularExpressionMatch m = datum.match(cel); m.hasMatch())
                cel = QStringLiteral("%1-%2-%3")
                          .arg(m.captured(1).toInt(), 2, 10, QLatin1Char('0'))
                          .arg(m.captured(2).toInt(), 2, 10, QLatin1Char('0'))
                          .arg(m.captured(3));
        }
    }
    return rijen;
}

QList<QStringList> LeesHtml(const QString &pad, QString &fout)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly)) {
        fout = f.errorString();
        return {};
    }
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(f.readAll()));
    QList<QStringList> rijen;
    // Walks only the root frame's direct children: each table gives one row per table row, and
    // each non-empty block outside a table gives a one-cell row.
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto *tabel = qobject_cast<QTextTable *>(it.currentFrame())) {
            for (int r = 0; r < tabel->rows(); ++r) {
                QStringList cellen;
                for (int c = 0; c < tabel->columns(); ++c) {
                    // Selects from the cell's first to its last position so all of its text is
                    // taken, not just the first block.
                    QTextCursor cel = tabel->cellAt(r, c).firstCursorPosition();
                    cel.setPosition(tabel->cellAt(r, c).lastPosition(), QTextCursor::KeepAnchor);
                    cellen << cel.selectedText();
                }
                rijen << cellen;
            }
        } else if (!it.currentBlock().text().isEmpty()) {
            rijen << QStringList{it.currentBlock().text()};
        }
    }
    return rijen;
}

// unrtf's text output puts each table row on a line, its cells separated by tabs.
QList<QStringList> LeesRtf(const QString &pad, QString &fout)
{
    QByteArray uit;
    if (!Draai(QStringLiteral("unrtf"), {QStringLiteral("--text"), pad}, uit, fout))
        return {};
    QList<QStringList> rijen;
    for (const QString &regel : QString::fromUtf8(uit).split(QLatin1Char('\n'))) {
        // Lines beginning "###" or "-----", and blank lines, are not taken as rows.
        if (regel.startsWith(QLatin1String("###")) || regel.trimmed().isEmpty() ||
            regel.startsWith(QLatin1String("-----")))
            continue;
        // One leading tab is dropped so such a row gets no empty first cell.
        rijen << regel.mid(regel.startsWith(QLatin1Char('\t')) ? 1 : 0).split(QLatin1Char('\t'));
    }
    for (QStringList &rij : rijen)
        for (QString &cel : rij)
            cel = cel.trimmed();
    return rijen;
}

QList<QStringList> LeesTekst(const QString &pad, QString &fout)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly)) {
        fout = f.errorString();
        return {};
    }
    QList<QStringList> rijen;
    // Splits at runs of two or more whitespace characters, so a single space inside a cell, as in
    // "Schroef M6", stays in that cell.
    static const QRegularExpression kolommen(QStringLiteral("\\s{2,}"));
    // Lines are split on CR LF only; a file with bare LF endings would come back as one line.
    for (const QString &regel : QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"))) {
        if (!regel.trimmed().isEmpty())
            rijen << regel.trimmed().split(kolommen);
    }
    return rijen;
}

} // namespace

bool LezerAanwezig(ExportFormat formaat)
{
    const QString programma = Programma(formaat);
    // True when no outside program is needed, or when the one needed is found on the path.
    return programma.isEmpty() || !QStandardPaths::findExecutable(programma).isEmpty();
}

QList<QStringList> LeesExportTerug(ExportFormat formaat, const QString &pad, QString &fout)
{
    switch (formaat) {
    case ExportFormat::Excel:
    case ExportFormat::Dif:
    case ExportFormat::Sylk:
        return LeesSpreadsheet(pad, fout);
    case ExportFormat::Csv:
        return LeesCsv(pad, QStringLiteral(","), fout);
    case ExportFormat::Tab:
    case ExportFormat::Clipboard:
        return LeesCsv(pad, QStringLiteral("\t"), fout);
    case ExportFormat::Html:
        return LeesHtml(pad, fout);
    case ExportFormat::Rtf:
    case ExportFormat::Word:
        return LeesRtf(pad, fout);
    case ExportFormat::Text:
        return LeesTekst(pad, fout);
    }
    // Reached only for a value outside the cases listed.
    return {};
}

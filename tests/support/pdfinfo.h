#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>

// What pdfinfo says of a PDF file ("Page size: 420 x 595 pts (A5)" among the rest).
inline QString PdfInfo(const QString &pad)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pad});
    info.waitForFinished(30000);
    return QString::fromUtf8(info.readAllStandardOutput());
}

// True when the pages are A5 lying: 595 points wide, 420 high (Qt may round them).
inline bool IsA5Liggend(const QString &info)
{
    static const QRegularExpression maat(
        QStringLiteral("Page size:\\s+595(\\.\\d+)? x (419\\.5\\d*|420)\\b"));
    return maat.match(info).hasMatch();
}

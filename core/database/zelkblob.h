#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The named objects of table ZELKBLOB: the company logo and each user's text document.

extern QImage LogoBitmap;
extern QByteArray Tekstdocument; // the current user's rich-text document

// The row name of a user's text document.
QString TekstdocumentNaam(const QString &loginnaam);

// Loads LogoBitmap from the row "Logo"; an empty or unreadable picture leaves an empty logo.
void LeesLogo();
// Loads / stores the current user's document (Loginnaam); only while connected.
void LeesTekstdocument();
void BewaarTekstdocument();

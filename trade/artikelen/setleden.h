#pragma once

#include <QStringList>

// Whether the article is a set article (its number found and its set flag "T").
bool IsSetArtikel(qint64 artNr);

// The descriptions of the members of a set article, in the order the database gives them;
// none when the article is no set or cannot be read.
QStringList SetLedenOmschrijvingen(int artnr);

#pragma once

#include <QStringList>

// The descriptions of the members of a set article, in the order the database gives them;
// none when the article is no set or cannot be read.
QStringList SetLedenOmschrijvingen(int artnr);

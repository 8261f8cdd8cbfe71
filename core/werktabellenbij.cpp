/*
 * Defines WerkTabellenBij; as written, the call returns at once without touching the database.
 */
#include "core/werktabellenbij.h"

void WerkTabellenBij() {}

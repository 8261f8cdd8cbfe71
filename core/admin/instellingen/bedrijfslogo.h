#pragma once

#include <QString>

// Stores a picture file as the company logo (ZELKBLOB row "Logo", added when the database has
// none) and reads it back into LogoBitmap. False, with nothing stored, when the file is no
// picture or the row cannot be written.
bool BewaarLogo(const QString &bestand);

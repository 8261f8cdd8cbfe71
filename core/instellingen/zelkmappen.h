#pragma once

// Folders and names of the workstation.

#include <QString>

// Folder kinds as the program numbers them: 0 the settings folder (the user's configuration
// folder here), 4 the temporary folder. Kinds 5 to 16 (desktop, programs, personal, ...) give
// the nearest standard folder where there is one; every other kind, and a folder that cannot
// be found, gives an empty text. The result has no trailing separator.
QString GeefMap(int soort);
// Deletes every file (not the subfolders) in the folder; true only when every deletion
// succeeded. Symbolic links are removed themselves, never followed.
bool WisBestandenInMap(const QString &map);
// The account name of the effective user from the system's account database.
QString GeefWindowsGebruiker();
QString GeefComputernaam();

#pragma once

#include <QString>

// Program passwords are kept as a salted, slow hash in one text:
// "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>".
QString HashWachtwoord(const QString &wachtwoord);

// Iterations of every new hash; a stored hash with fewer is replaced at its next login.
constexpr int WachtwoordIteraties = 600000;

// True when the password matches a text made by HashWachtwoord. The comparison takes the same
// time wherever the first difference lies; a text of another form never matches.
bool ControleerWachtwoord(const QString &wachtwoord, const QString &opgeslagen);

// True when the stored text is a hash of the form above (and not an older checksum).
bool IsWachtwoordHash(const QString &opgeslagen);

// True for a hash of the form above made with fewer iterations than new hashes get.
bool IsZwakkeHash(const QString &opgeslagen);

#pragma once

// Brings the schema of the connected database up to date; runs at every connection.
void WerkTabellenBij();

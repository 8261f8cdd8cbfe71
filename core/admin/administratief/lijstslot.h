#pragma once

class ZelkDataset;

// The slot of an editable administration list: opened updatable through the runner, and given
// back after posting a pending edit. 0 when it could not be opened.
int OpenLijst(int query);
ZelkDataset *LijstDataset(int slot);
// Posts a pending edit, gives the slot back and sets it to 0.
void SluitLijst(int &slot);

// The grids' own question before a row is deleted.
bool VraagRecordVerwijderen();

#pragma once

class QBoxLayout;
class QDialog;
class QDialogButtonBox;

// The "OK" / "Annuleren" row of the settings dialogs, added at the bottom of `layout`. OK runs
// the dialog's accept(), which checks and stores; Annuleren closes without storing.
QDialogButtonBox *VoegOkAnnulerenToe(QDialog *dialoog, QBoxLayout *layout);

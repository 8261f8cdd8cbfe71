/*
 * Checks the print job, runs the label statement into a query slot, and gives that slot's number
 * and the job to the label dialog, which runs modally while the slot object is alive.
 */
#include "trade/gedeeld/adreslabel.h"

#include "core/database/queryslot.h"
#include "core/instellingen/printopdrachten.h"
#include "trade/etiketten/dlglabel.h"

void DrukAdreslabel(int statement, const QStringList &parameters, int printjob,
                    const QString &titel, QWidget *ouder)
{
    if (!PrinterAkkoord(printjob))
        return;
    const QuerySlot bron(statement, parameters);
    // A failed statement ends here, before any dialog is shown.
    if (!bron.ok())
        return;
    TdlgLabel dlg(ouder);
    if (!titel.isEmpty())
        dlg.setWindowTitle(titel);
    dlg.BronSlot = bron.nummer();
    dlg.RapportNr = printjob;
    dlg.exec();
}

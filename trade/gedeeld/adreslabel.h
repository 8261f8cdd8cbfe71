#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Prints address labels: asks the print job's settings first when the job says so, runs the
// label statement and shows its rows in the label dialog under the job.
void DrukAdreslabel(int statement, const QStringList &parameters, int printjob,
                    const QString &titel, QWidget *ouder);

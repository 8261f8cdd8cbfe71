#pragma once

#include "support/scratchdatabase.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Cash sales with an invoice processed at the same moment by several processes on one database,
// each through the program's own database module and booking code, as workstations would. The
// parent prepares the database and starts the processes; each process runs its sales and reports.

// The articles every sale touches: a plain article, a set with two members and a line typed by
// hand, so that all processes meet at the same stock rows and at the invoice number.
constexpr int GelijktijdigBeginvoorraad = 100000;

// Creates the tables and the articles on the scratch database; the invoice numbers start at 0.
bool MaakVerkoopDatabase(const ScratchDatabase &scratch);

// Starts one process running `verkopen` sales as workstation `nummer`: the program `programma`
// with `argumenten`, the database and its login handed over in the environment.
std::unique_ptr<QProcess> StartVerkoopKind(const ScratchDatabase &scratch, const QString &programma,
                                           const QStringList &argumenten, int nummer, int verkopen);

// In the started process: true when this process was started as one of the above.
bool IsVerkoopKind();
// In the started process: runs the sales and answers the number that did not book fully
// (every message shown counts as a failure and goes to stderr); -1 when it could not connect.
int DraaiVerkoopKind();

// After the runs: what is wrong with the database for `verkopen` sales in all, empty when every
// step of every sale was booked once, the invoice numbers run from 1 without gaps or doubles and
// the stock is exact.
QStringList ControleerVerkopen(const ScratchDatabase &scratch, int verkopen);

#pragma once

#include "platform/dbwidgets/zelkdbmemo.h"
#include "projects/project/frameproject.h"
#include "support/scratchdatabase.h"

#include <QAbstractItemModel>
#include <QTableView>

#include <gtest/gtest.h>

// Projects 1 to `aantal`: project p has p lines, at moments with fractions of a second, and the
// remark "Opmerking p " with its trailing blank. Empty on success, else the server's message.
inline QString MaakProjectenMetRegels(const ScratchDatabase &scratch, int aantal)
{
    for (int p = 1; p <= aantal; ++p) {
        QString fout =
            scratch.exec(QStringLiteral("insert into PROJECT (NUMMER, KLANTNR, OPM) values (%1, 0, "
                                        "'Opmerking %1 ')")
                             .arg(p));
        for (int i = 0; i < p && fout.isEmpty(); ++i)
            fout = scratch.exec(QStringLiteral("insert into PROJART (DATUM, NUMMER, OMSCHR, "
                                               "AANTAL) values ('2026-06-01 10:0%1:00.25', %2, "
                                               "'Regel %2.%1', 1)")
                                    .arg(i)
                                    .arg(p));
        if (!fout.isEmpty())
            return fout;
    }
    return {};
}

// The page shows project `project` of MaakProjectenMetRegels with its own lines and remark.
inline void ToontProjectMetRegels(const TFrameProject &pagina, int project)
{
    SCOPED_TRACE(project);
    EXPECT_EQ(pagina.HuidigNummer(), project);
    ASSERT_NE(pagina.DBGrid4->model(), nullptr);
    EXPECT_EQ(pagina.DBGrid4->model()->rowCount(), project) << "the project's lines";
    EXPECT_EQ(pagina.DBMemo5->toPlainText(), QStringLiteral("Opmerking %1 ").arg(project));
}

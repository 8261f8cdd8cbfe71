#include "core/database/nummers.h"
#include "core/database/querycatalogus.h"
#include "platform/db/tablewriter.h"
#include "platform/db/zelkdataset.h"
#include "support/moduletest.h"

#include <QSet>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Every table without a primary key that the program edits through a dataset (the tables of
// the catalogue's updatable selects, as the schema has them), written the way a shop writes:
// a clock with milliseconds, texts with accents and trailing blanks. Each row, once stored, is
// found again by its next change and by its delete.
class RijenZonderSleutelTest : public ModuleTest
{
protected:
    QStringList tabellenZonderSleutel()
    {
        QSet<QString> tabellen;
        for (const TZelkSQL &regel : QueryCatalogus) {
            if (regel.Soort != 2 && regel.Soort != 5)
                continue;
            QString tabel = TableWriter::tableOfSelect(regel.SQL);
            tabel.remove(QLatin1Char('`')).remove(QLatin1Char('"'));
            if (!tabel.isEmpty() && scratch->db().record(tabel).isEmpty())
                tabel = tabel.toUpper();
            if (tabel.isEmpty())
                continue;
            if (scratch->db().primaryIndex(tabel).isEmpty())
                tabellen.insert(scratch->isMySQL() ? tabel : tabel.toUpper());
        }
        QStringList lijst(tabellen.begin(), tabellen.end());
        lijst.sort(Qt::CaseInsensitive);
        return lijst;
    }
    // A value a user could type or the clock could give, fitting the column.
    static QVariant waardeVoor(const ZelkField &veld, int keer)
    {
        const QDateTime moment(QDate(2025, 3, 7), QTime(13, 14, 35, 762 + keer));
        switch (veld.type().id()) {
        case QMetaType::QDateTime:
            return moment;
        case QMetaType::QDate:
            return moment.date().addDays(keer);
        case QMetaType::QTime:
            return moment.time();
        case QMetaType::Double:
        case QMetaType::Float:
            return 1234.5678 + keer;
        case QMetaType::QByteArray:
            return QByteArray("\0\1zelk", 6) + QByteArray::number(keer);
        case QMetaType::QString: {
            const QString tekst = keer == 0 ? QStringLiteral("Café Straße ")
                                            : QStringLiteral("crème brûlée ");
            return veld.length() > 0 ? tekst.left(veld.length()) : tekst.repeated(20);
        }
        default:
            return ZelkField::isNumericType(veld.type()) ? QVariant(7 + keer) : QVariant();
        }
    }
    // The row as the server keeps it, column by column, read apart from the dataset.
    QList<QVariant> opgeslagen(const QString &tabel)
    {
        QSqlQuery q(scratch->db());
        EXPECT_TRUE(q.exec(QStringLiteral("select * from ") + tabel));
        QList<QVariant> rij;
        if (!q.next())
            return rij;
        for (int c = 0; c < q.record().count(); ++c)
            rij << q.value(c);
        EXPECT_FALSE(q.next()) << "one row";
        return rij;
    }
    static QString tekst(const QVariant &v)
    {
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().toString(Qt::ISODateWithMs);
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            return QString::number(v.toDouble(), 'g', 17);
        QString s = v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex())
                                                        : v.toString();
        while (s.endsWith(QLatin1Char(' ')) && v.typeId() != QMetaType::QString)
            s.chop(1);
        return v.isNull() ? QStringLiteral("null") : s;
    }
    // The dataset's row and the server's, side by side; Firebird pads its fixed-width texts.
    void vergelijk(ZelkDataset &ds, const QString &tabel)
    {
        const QList<QVariant> server = opgeslagen(tabel);
        ASSERT_EQ(server.size(), ds.fieldCount());
        for (int c = 0; c < ds.fieldCount(); ++c) {
            QString opServer = tekst(server.at(c));
            const QString inLijst = tekst(ds.value(c));
            if (opServer != inLijst && opServer.startsWith(inLijst) &&
                opServer.mid(inLijst.size()).trimmed().isEmpty() && !scratch->isMySQL())
                opServer = inLijst; // CHAR padding
            EXPECT_EQ(inLijst.toStdString(), opServer.toStdString()) << tabel.toStdString() << "." << ds.field(c)->name().toStdString();
        }
    }
};

TEST_P(RijenZonderSleutelTest, EveryRowWrittenIsFoundByItsNextChange)
{
    const QStringList tabellen = tabellenZonderSleutel();
    // The tables that hid the fault, at the least: the project lines and their history.
    ASSERT_TRUE(tabellen.contains(QStringLiteral("PROJART"), Qt::CaseInsensitive))
        << tabellen.join(' ').toStdString();
    RecordProperty("tabellen", tabellen.join(' ').toStdString());
    // Once with every column filled, once with the long texts and blobs left empty.
    for (const bool alles : {true, false}) {
        for (const QString &naam : tabellen) {
            SCOPED_TRACE(naam.toStdString() + (alles ? "" : ", long texts empty"));
            const QString tabel =
                scratch->db().driver()->escapeIdentifier(naam, QSqlDriver::TableName);
            ASSERT_EQ(scratch->exec(QStringLiteral("delete from ") + tabel).toStdString(), "");
            ZelkDataset ds(ModuleVerbinding().connectionName());
            ds.setSql(QStringLiteral("select * from ") + tabel);
            ds.setReadOnly(false);
            ASSERT_TRUE(ds.open()) << ds.lastError().toStdString();
            ASSERT_TRUE(ds.append()) << ds.lastError().toStdString();
            const auto lang = [&](int c) {
                return ds.field(c)->length() <= 0 ||
                       ds.field(c)->type().id() == QMetaType::QByteArray;
            };
            for (int c = 0; c < ds.fieldCount(); ++c)
                ds.field(c)->setValue(alles || !lang(c) ? waardeVoor(*ds.field(c), 0) : QVariant());
            ASSERT_TRUE(ds.post()) << ds.lastError().toStdString();
            vergelijk(ds, tabel);

            // Each column changed in turn, the moments with milliseconds again: each change
            // finds the row as the last one left it, halfway as read from the server anew.
            for (int c = 0; c < ds.fieldCount(); ++c) {
                const QVariant nieuw = waardeVoor(*ds.field(c), 1);
                if (nieuw.isNull() || (!alles && lang(c)))
                    continue;
                ASSERT_TRUE(ds.field(c)->setValue(nieuw));
                ASSERT_TRUE(ds.post()) << ds.field(c)->name().toStdString() << ": "
                                       << ds.lastError().toStdString();
                if (c == ds.fieldCount() / 2) {
                    ASSERT_TRUE(ds.refresh()) << ds.lastError().toStdString();
                }
            }
            vergelijk(ds, tabel);
            ASSERT_TRUE(ds.deleteRecord()) << ds.lastError().toStdString();
            EXPECT_TRUE(opgeslagen(tabel).isEmpty());
        }
    }
}

} // namespace

ZELK_ON_BOTH_SERVERS(RijenZonderSleutelTest);

#include "core/database/werktabellenbij.h"

#include "core/database/querycatalogus.h"
#include "core/database/queryslot.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/zelkinstellingen.h"
#include "platform/db/servertimeout.h"
#include "platform/db/zelkdataset.h"

#include <QMap>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <initializer_list>
#include <optional>

namespace {

// Catalogue entry whose text is written just before it runs (column lists).
constexpr int KolomlijstQuery = 269;
constexpr int QryContactNummeringAanwezig = 386;
constexpr int QryMaakContactNummering = 387;

struct Kolom
{
    QString type;   // lower case: "varchar", "char", "date", "datetime" (also a timestamp), ...
    int lengte = 0; // characters, for char and varchar
};
using Kolommen = QMap<QString, Kolom>; // by column name in upper case

QString alsLiteral(const QString &tekst)
{
    return QLatin1Char('\'') + QString(tekst).replace(QLatin1Char('\''), QLatin1String("''")) +
           QLatin1Char('\'');
}

Kolom mysqlKolom(const QString &typeTekst)
{
    static const QRegularExpression patroon(QStringLiteral(R"(^\s*(\w+)\s*(?:\((\d+)\))?)"));
    const QRegularExpressionMatch m = patroon.match(typeTekst.toLower());
    return {m.captured(1), m.captured(2).toInt()};
}

Kolom firebirdKolom(int veldtype, int lengte)
{
    switch (veldtype) {
    case 37:
        return {QStringLiteral("varchar"), lengte};
    case 14:
        return {QStringLiteral("char"), lengte};
    case 12:
        return {QStringLiteral("date"), 0};
    case 35:
        return {QStringLiteral("datetime"), 0};
    default:
        return {QStringLiteral("anders"), 0};
    }
}

// The columns of a table with type and length, read from the server's own catalogue.
Kolommen leesKolommen(TdmZelkDatabase &db, const QString &tabel)
{
    QueryCatalogus[KolomlijstQuery].SQL =
        IsMySQL
            ? QStringLiteral("Show fields from `%1`").arg(QString(tabel).remove(QLatin1Char('`')))
            : QStringLiteral("select rf.RDB$FIELD_NAME, f.RDB$FIELD_TYPE, f.RDB$CHARACTER_LENGTH "
                             "from RDB$RELATION_FIELDS rf join RDB$FIELDS f "
                             "on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                             "where rf.RDB$RELATION_NAME = %1")
                  .arg(alsLiteral(tabel.toUpper()));
    Kolommen kolommen;
    const int slot = db.DoeDbQuery(KolomlijstQuery, {});
    if (slot <= 0)
        return kolommen;
    ZelkDataset *ds = db.Dataset(slot);
    for (ds->first(); !ds->eof(); ds->next()) {
        const QString naam = ds->value(0).toString().trimmed().toUpper();
        kolommen.insert(naam, IsMySQL ? mysqlKolom(ds->value(1).toString())
                                      : firebirdKolom(ds->value(1).toInt(), ds->value(2).toInt()));
    }
    db.Sluitquery(slot);
    return kolommen;
}

// The column names of ARTIKEL2 as the dataset of entry 293 shows them; nothing when it fails.
std::optional<QStringList> artikelVelden(TdmZelkDatabase &db)
{
    const int slot = db.DoeDbQuery(293, {});
    if (slot <= 0)
        return std::nullopt;
    QStringList namen;
    ZelkDataset *ds = db.Dataset(slot);
    for (int i = 0; i < ds->fieldCount(); ++i)
        namen << ds->field(i)->name().trimmed().toUpper();
    db.Sluitquery(slot);
    return namen;
}

void voerUit(TdmZelkDatabase &db, std::initializer_list<int> nummers)
{
    for (const int nr : nummers)
        db.DoeDbQuery(nr, {});
}

struct Hernoeming
{
    const char *oudeNaam;
    const char *tabel;
    int query;
};
const Hernoeming Hernoemingen[] = {
    {"User", "AGENDA", 317},   {"Type", "SQL", 318},      {"blob", "ZELKBLOB", 319},
    {"User", "USERINST", 320}, {"Data", "USERINST", 321}, {"Password", "USERS", 322},
};

// Columns too short for what the program stores in them, widened in place. PROJECT and
// HPROJECT change together: the history copies whole rows by position.
struct Verbreding
{
    const char *tabel;
    const char *kolom;
    int lengte;
    const char *standaard; // MySQL redefines the whole column, default included
    const char *type = "varchar";
};
const Verbreding Verbredingen[] = {
    {"ZELKBLOB", "NAAM", 30, nullptr},     // login name + "_text"
    {"TEMPVERK", "VERKOPER", 20, "''"},    // login name
    {"VERKOOP2", "VERKOPER", 20, nullptr}, // login name
    {"PROJECT", "DOOR", 20, nullptr},      // login name
    {"HPROJECT", "DOOR", 20, nullptr},     {"USERS", "FPASSWORD", 128, nullptr}, // password hash
    {"ARTIKEL2", "INKVALUTA", 3, nullptr, "char"}, // a currency code of three characters
};

bool isTeKort(const Kolommen &kolommen, const QString &kolom, int lengte,
              QLatin1String type = QLatin1String("varchar"))
{
    const auto it = kolommen.constFind(kolom);
    return it != kolommen.cend() && it->type == type && it->lengte < lengte;
}

// Changes of column types are the schema's own and not in the catalogue; they run on the
// module's connection, each on its own, and a failure goes to the trace.
void voerUitSchema(TdmZelkDatabase &db, const QString &sql)
{
    const QSqlDatabase verbinding = QSqlDatabase::database(db.Verbindingsnaam(), false);
    QSqlQuery query(verbinding);
    const ServerWait wacht(verbinding);
    if (!query.exec(sql))
        db.DebugRegel(sql + QStringLiteral(": ") + query.lastError().text());
}

void verbreed(TdmZelkDatabase &db, const Verbreding &v)
{
    const QString tabel = QString::fromLatin1(v.tabel);
    const QString kolom = QString::fromLatin1(v.kolom);
    const QString type = QString::fromLatin1(v.type);
    if (!isTeKort(leesKolommen(db, tabel), kolom, v.lengte, QLatin1String(v.type)))
        return;
    QString sql;
    if (IsMySQL) {
        sql = QStringLiteral("ALTER TABLE %1 MODIFY %2 %3(%4)").arg(tabel, kolom, type).arg(v.lengte);
        if (v.standaard)
            sql += QStringLiteral(" DEFAULT ") + QString::fromLatin1(v.standaard);
    } else {
        sql = QStringLiteral("ALTER TABLE %1 ALTER %2 TYPE %3(%4)")
                  .arg(tabel, kolom, type)
                  .arg(v.lengte);
    }
    voerUitSchema(db, sql);
}

// Single-precision columns lose cents on larger amounts and minutes on the log's day numbers;
// every floating column of an older Firebird database becomes a double.
void maakFloatsDubbel(TdmZelkDatabase &db)
{
    QueryCatalogus[KolomlijstQuery].SQL = QStringLiteral(
        "select rf.RDB$RELATION_NAME, rf.RDB$FIELD_NAME from RDB$RELATION_FIELDS rf "
        "join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "join RDB$RELATIONS r on r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
        "where f.RDB$FIELD_TYPE = 10 and coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 "
        "and r.RDB$VIEW_BLR is null");
    QList<QPair<QString, QString>> kolommen;
    const int slot = db.DoeDbQuery(KolomlijstQuery, {});
    if (slot <= 0)
        return;
    ZelkDataset *ds = db.Dataset(slot);
    for (ds->first(); !ds->eof(); ds->next())
        kolommen.append({ds->value(0).toString().trimmed(), ds->value(1).toString().trimmed()});
    db.Sluitquery(slot);
    for (const auto &[tabel, kolom] : kolommen)
        voerUitSchema(db, QStringLiteral("ALTER TABLE \"%1\" ALTER \"%2\" TYPE DOUBLE PRECISION")
                              .arg(tabel, kolom));
}

// A primary key on SETART.SETARTIKEL allowed one component per set article; older Firebird
// databases lose that key and get a plain index, as MySQL has.
void staMeerSetledenToe(TdmZelkDatabase &db)
{
    QueryCatalogus[KolomlijstQuery].SQL = QStringLiteral(
        "select RDB$CONSTRAINT_NAME from RDB$RELATION_CONSTRAINTS "
        "where RDB$RELATION_NAME = 'SETART' and RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'");
    const int slot = db.DoeDbQuery(KolomlijstQuery, {});
    if (slot <= 0)
        return;
    ZelkDataset *ds = db.Dataset(slot);
    const QString sleutel = ds->recordCount() > 0 ? ds->value(0).toString().trimmed() : QString();
    db.Sluitquery(slot);
    if (sleutel.isEmpty())
        return;
    voerUitSchema(db, QStringLiteral("ALTER TABLE SETART DROP CONSTRAINT \"%1\"").arg(sleutel));
    voerUitSchema(db, QStringLiteral("CREATE INDEX ixSetArtikel ON SETART (SETARTIKEL)"));
}

// The numbering of new contacts (Firebird's generator) that a database of an older version
// lacks. Contacts it already holds keep their numbers: a draw never goes below the highest.
void maakContactNummering(TdmZelkDatabase &db)
{
    const QuerySlot aanwezig(QryContactNummeringAanwezig);
    if (aanwezig.ok() && aanwezig.eersteWaarde().toInt() == 0)
        voerUit(db, {QryMaakContactNummering});
}

// Indexes on the columns the lists sort and select by, so that a server sends a list's first rows
// without sorting the whole table first. On MariaDB a primary key where a column holds one row
// per value by design (a whole table is read in its primary key's order without sorting); on
// Firebird a descending index for the lists that are read from their end. Index names are unique
// in a Firebird database.
struct Lijstindex
{
    enum Soort { Oplopend, Aflopend, Primair };
    bool mysql; // else Firebird
    const char *tabel;
    const char *naam;
    const char *kolommen;
    Soort soort = Oplopend;
};
const Lijstindex Lijstindexen[] = {
    {true, "ARTIKEL2", "PRIMARY", "NR", Lijstindex::Primair},
    {true, "KLANTEN", "PRIMARY", "KLANTNR", Lijstindex::Primair},
    {true, "PROJECT", "PRIMARY", "NUMMER", Lijstindex::Primair},
    {true, "PROJART", "NUMMER", "NUMMER, DATUM"},
    {true, "DEBIT", "BETAALD", "BETAALD, FAKTNR"},
    {true, "VERKOOP2", "DATUMTIJD", "DATUM, TIJD"},
    {true, "HPROJECT", "KLANTNAAM", "KLANTNAAM, NUMMER"},
    {true, "HPROJECT", "KLANTNR", "KLANTNR, NUMMER"},
    {true, "HPROJECT", "OMSCHR", "OMSCHR, NUMMER"},
    {true, "HPROJECT", "ORDERNR", "ORDERNR, NUMMER"},
    {false, "PROJECT", "ixNummerprojectAf", "NUMMER", Lijstindex::Aflopend},
    {false, "LOG", "ixLogDatumTijd", "DATUMTIJD"},
    {false, "LOG", "ixLogDatumTijdAf", "DATUMTIJD", Lijstindex::Aflopend},
    {false, "AGENDA", "ixStartdatumAf", "STARTDATUM", Lijstindex::Aflopend},
    {false, "UITGAVEN", "ixUitgavenNr", "NR"},
    {false, "UITGAVEN", "ixUitgavenNrAf", "NR", Lijstindex::Aflopend},
    {false, "NOTITIES", "ixNotitiesDatum", "DATUM"},
};

// The first value of a statement's first row; -1 when it could not run.
int telling(const QString &sql)
{
    QueryCatalogus[KolomlijstQuery].SQL = sql;
    const QuerySlot slot(KolomlijstQuery);
    return slot.ok() ? slot.eersteWaarde().toInt() : -1;
}

void voegLijstindexToe(TdmZelkDatabase &db, const Lijstindex &index)
{
    const QString tabel = QString::fromLatin1(index.tabel);
    const QString naam = QString::fromLatin1(index.naam);
    const QString kolommen = QString::fromLatin1(index.kolommen);
    const int bestaat =
        IsMySQL ? telling(QStringLiteral("select count(*) from information_schema.statistics "
                                         "where table_schema = database() and "
                                         "upper(table_name) = %1 and upper(index_name) = %2")
                              .arg(alsLiteral(tabel), alsLiteral(naam.toUpper())))
                : telling(QStringLiteral("select count(*) from RDB$INDICES where "
                                         "RDB$INDEX_NAME = %1")
                              .arg(alsLiteral(naam.toUpper())));
    if (bestaat != 0)
        return;
    if (index.soort == Lijstindex::Primair) {
        // Rows that an older version let share a value keep the table as it is.
        if (telling(QStringLiteral("select count(*) - count(distinct %1) from %2")
                        .arg(kolommen, tabel)) != 0) {
            db.DebugRegel(tabel + QStringLiteral(": geen primaire sleutel, ") + kolommen +
                          QStringLiteral(" is niet uniek"));
            return;
        }
        voerUitSchema(db, QStringLiteral("ALTER TABLE %1 ADD PRIMARY KEY (%2)").arg(tabel, kolommen));
        return;
    }
    voerUitSchema(db, QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                          .arg(index.soort == Lijstindex::Aflopend ? QStringLiteral("DESCENDING ")
                                                                   : QString(),
                               naam, tabel, kolommen));
}

} // namespace

bool VeldBestaat(const QString &veldnaam, const QString &tabelnaam)
{
    if (!dmZelkDatabase)
        return false;
    QStringList namen;
    dmZelkDatabase->GeefVeldnamen(tabelnaam, namen);
    const QString gezocht = veldnaam.trimmed().toUpper();
    for (const QString &naam : namen) {
        if (naam.trimmed().toUpper() == gezocht)
            return true;
    }
    return false;
}

void WerkTabellenBij()
{
    if (!dmZelkDatabase || !dmZelkDatabase->Verbonden || dmZelkDatabase->ControleerTabellen() != 0)
        return;
    TdmZelkDatabase &db = *dmZelkDatabase;

    // Additions of old MySQL versions; their statements are written for MySQL only.
    if (IsMySQL) {
        const std::optional<QStringList> velden = artikelVelden(db);
        if (velden && !velden->contains(QLatin1String("BARCODE")))
            voerUit(db, {294, 295});

        QStringList tabellen;
        db.GeefTabelnamen(tabellen);
        for (QString &naam : tabellen)
            naam = naam.trimmed().toUpper();
        if (!tabellen.contains(QLatin1String("CONTACTS")))
            voerUit(db, {305, 306, 307, 308, 309, 310});

        const std::optional<QStringList> veldenNu = artikelVelden(db);
        if (veldenNu && !veldenNu->contains(QLatin1String("BESTELDIRECT")))
            voerUit(db, {316});

        // Columns named after reserved words get an F in front.
        for (const Hernoeming &h : Hernoemingen) {
            if (VeldBestaat(QString::fromLatin1(h.oudeNaam), QString::fromLatin1(h.tabel)))
                voerUit(db, {h.query});
        }

        // Project lines keep the time of day; a change to the same type would still rebuild
        // the table, so only a date column is changed.
        if (leesKolommen(db, QStringLiteral("PROJART")).value(QStringLiteral("DATUM")).type ==
            QLatin1String("date"))
            voerUit(db, {323});
        if (leesKolommen(db, QStringLiteral("HPROJART")).value(QStringLiteral("DATUM")).type ==
            QLatin1String("date"))
            voerUit(db, {324});
    }

    maakContactNummering(db);

    if (!VeldBestaat(QStringLiteral("PrijsBer"), QStringLiteral("GROEPEN")))
        voerUit(db, {325});
    if (!VeldBestaat(QStringLiteral("PrijsBer"), QStringLiteral("ARTIKEL2")))
        voerUit(db, {326});

    voerUit(db, {327, 328});

    if (!VeldBestaat(QStringLiteral("VPE"), QStringLiteral("ARTIKEL2")))
        voerUit(db, {329, 330});
    if (isTeKort(leesKolommen(db, QStringLiteral("BESTEL")), QStringLiteral("OMSCHR"), 40))
        voerUit(db, {331});

    if (!VeldBestaat(QStringLiteral("PROJECTNUMMER"), QStringLiteral("DEBIT")))
        voerUit(db, {338});

    for (const Verbreding &v : Verbredingen)
        verbreed(db, v);

    if (IsFirebird) {
        maakFloatsDubbel(db);
        staMeerSetledenToe(db);
    }

    for (const Lijstindex &index : Lijstindexen)
        if (index.mysql == IsMySQL)
            voegLijstindexToe(db, index);
}

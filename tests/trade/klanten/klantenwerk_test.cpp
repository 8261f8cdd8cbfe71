/*
 * Tests the customer and supplier functions against a scratch database, once on each of the two
 * servers. The covered functions are search queries and their parameters, customer-number drawing,
 * deletion checks and deletions, supplier codes, and two workstations working at once. Rows are
 * written directly through scratch->db(), and results are read back through the module's query
 * slots. Reading follows a fixed order: DoeDbQuery opens a slot, Dataset reads it and Sluitquery
 * frees it. Every helper closes what it opens, so a test can end by checking that vrijeSlots()
 * equals TdmZelkDatabase::AantalSlots.
 */
#include "platform/db/zelkconnection.h"
#include "platform/db/zelkdataset.h"
#include "projects/project/historiezoeken.h"
#include "support/tweedewerkplek.h"
#include "support/verkoopdbtest.h"
#include "trade/artikelen/artikelwerk.h"
#include "trade/klanten/klantenwerk.h"
#include "trade/leveranciers/leverancierswerk.h"
#include "trade/verkoop/verkoopregels.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <atomic>
#include <thread>

// The customers' and suppliers' bookings: numbers and codes, searches, and deletions that take
// the extra data and contacts with them or nothing at all.
class KaartWerkTest : public VerkoopDbTest
{
protected:
    // Runs query nr in a module slot, collects the NAAM of every row and sorts them, so a
    // comparison does not depend on the order the server returns. A slot number of zero or below
    // becomes the single entry "<fout>", which turns a failed query into a visible mismatch; there
    // is then no slot to close.
    QStringList namenGevonden(int nr, const QStringList &parameters)
    {
        QStringList namen;
        const int slot = module->DoeDbQuery(nr, parameters);
        if (slot <= 0)
            return {QStringLiteral("<fout>")};
        ZelkDataset *ds = module->Dataset(slot);
        for (ds->first(); !ds->eof(); ds->next())
            namen << ds->fieldByName(QStringLiteral("NAAM")).asString();
        // The slot is freed before sorting; the closing slot checks in the tests rely on each call
        // giving its slot back.
        module->Sluitquery(slot);
        namen.sort();
        return namen;
    }

    // A name as a customer, a supplier, an article and a project in the history.
    void voegOveralIn(int nr, const QString &naam)
    {
        // Binds the values positionally in list order to the ? placeholders. EXPECT rather than
        // ASSERT lets the remaining inserts still run, and each failure prints the statement and
        // the server's error.
        const auto voegIn = [&](const QString &sql, const QVariantList &waarden) {
            QSqlQuery q(scratch->db());
            q.prepare(sql);
            for (const QVariant &w : waarden)
                q.addBindValue(w);
            EXPECT_TRUE(q.exec()) << sql.toStdString() << q.lastError().text().toStdString();
        };
        voegIn("insert into KLANTEN (KLANTNR, NAAM, STRAAT, WOONPLAATS, POSTCODE, TELNR, TAV) "
               "values (?, ?, '', '', '', '', '')",
               {nr, naam});
        // The supplier code is "L" followed by the number, so name 3 gets code L3 and each
        // inserted name has its own code.
        voegIn("insert into LEVER (KORT, LANG) values (?, ?)",
               {QStringLiteral("L%1").arg(nr), naam});
        voegIn("insert into ARTIKEL2 (NR, OMSCHR) values (?, ?)", {nr, naam});
        // The project row carries the number both as project number and as customer number.
        voegIn("insert into HPROJECT (NUMMER, KLANTNR, KLANTNAAM) values (?, ?, ?)",
               {nr, nr, naam});
    }

    // What every search box finds for a text, each list sorted: customers by name and by
    // everything, suppliers, articles, the counter's search by description, the history.
    QList<QStringList> overalGevonden(const QString &zoek)
    {
        // Same reading as namenGevonden but for a chosen column. Each value is trimmed, so
        // trailing blanks from fixed-width columns cannot make equal names differ.
        const auto gevonden = [&](int slot, const char *veld) {
            QStringList uit;
            if (slot <= 0)
                return QStringList{QStringLiteral("<fout>")};
            ZelkDataset *ds = module->Dataset(slot);
            for (ds->first(); !ds->eof(); ds->next())
                uit << ds->fieldByName(QLatin1String(veld)).asString().trimmed();
            module->Sluitquery(slot);
            uit.sort();
            return uit;
        };
        // Query number passed straight to DoeDbQuery for the article search; the counter's search
        // goes through ZoekArtikelenOpOmschrijving instead.
        constexpr int QryArtikelenZoeken = 27;
        const HistoryZoekopdracht historie = HistoryZoek(3, zoek);
        // Six lists in a fixed order. They are customers by name only, customers over all columns,
        // suppliers by LANG, articles by query 27, the counter's search and the history by
        // KLANTNAAM. Braced-list elements are evaluated left to right, so the queries run one
        // after another.
        return {
            gevonden(
                module->DoeDbQuery(KlantLijstQuery(zoek, false, false), KlantZoekParameters(zoek)),
                "NAAM"),
            gevonden(
                module->DoeDbQuery(KlantLijstQuery(zoek, true, false), KlantZoekParameters(zoek)),
                "NAAM"),
            gevonden(module->DoeDbQuery(LeverancierLijstQuery(zoek, false),
                                        LeverancierZoekParameters(zoek)),
                     "LANG"),
            gevonden(module->DoeDbQuery(QryArtikelenZoeken, ArtikelZoekParameters(zoek)), "OMSCHR"),
            gevonden(ZoekArtikelenOpOmschrijving(zoek), "OMSCHR"),
            gevonden(module->DoeDbQuery(historie.nr, historie.parameters), "KLANTNAAM")};
    }
};

// With flags true,false the text matches any column and the customer number: 1234 finds Nummer by
// its number, Straat, Telefoon and Tav by their fields, and Bakker by name. With false,true only
// the name counts. Anders holds no 1234 and is never found.
TEST_P(KaartWerkTest, CustomerSearchInNameOrEverywhere)
{
    voerUit("insert into KLANTEN (KLANTNR, NAAM, STRAAT, WOONPLAATS, POSTCODE, TELNR, TAV) values "
            "(1234, 'Nummer', '', '', '', '', '')");
    voerUit("insert into KLANTEN (KLANTNR, NAAM, STRAAT, WOONPLAATS, POSTCODE, TELNR, TAV) values "
            "(1, 'Bakker 1234', '', '', '', '', '')");
    voerUit("insert into KLANTEN (KLANTNR, NAAM, STRAAT, WOONPLAATS, POSTCODE, TELNR, TAV) values "
            "(2, 'Straat', 'Laan 1234', '', '', '', '')");
    voerUit("insert into KLANTEN (KLANTNR, NAAM, STRAAT, WOONPLAATS, POSTCODE, TELNR, TAV) values "
            "(3, 'Telefoon', '', '', '', '030-1234', '')");
    voerUit("insert into KLANTEN (KLANTNR, NAAM, STRAAT, WOONPLAATS, POSTCODE, TELNR, TAV) values "
            "(4, 'Tav', '', '', '', '', 'dhr 1234')");
    voerUit("insert into KLANTEN (KLANTNR, NAAM, STRAAT, WOONPLAATS, POSTCODE, TELNR, TAV) values "
            "(5, 'Anders', 'Weg 1', 'Plaats', '1000AA', '010', '')");
    const QStringList par = KlantZoekParameters(QStringLiteral("1234"));
    // The second parameter carries a text that parses as a number unchanged ("1234"). "bak" gives
    // "0" there, and the first parameter is the text upper-cased between % signs, so "bak" becomes
    // "%BAK%".
    EXPECT_EQ(par[1], QStringLiteral("1234"));
    EXPECT_EQ(namenGevonden(KlantLijstQuery(QStringLiteral("1234"), true, false), par),
              (QStringList{"Bakker 1234", "Nummer", "Straat", "Tav", "Telefoon"}));
    EXPECT_EQ(namenGevonden(KlantLijstQuery(QStringLiteral("1234"), false, true), par),
              QStringList{"Bakker 1234"});
    EXPECT_EQ(KlantZoekParameters(QStringLiteral("bak"))[1], QStringLiteral("0"));
    EXPECT_EQ(KlantZoekParameters(QStringLiteral("bak"))[0], QStringLiteral("%BAK%"));
}

// What is typed is searched for as it stands, on both servers: "%" and "_" are no wildcards, a
// backslash is no escape, and a number too long for a customer number still searches the texts.
TEST_P(KaartWerkTest, SearchTextsAreTakenLiterally)
{
    // Numbers the customers 1 to 6 in list order, so "99999999999 BV" is customer 6.
    int nr = 0;
    for (const char *naam :
         {"100% Bouw", "a_b", "axb", "back\\slash", "Bakker", "99999999999 BV"}) {
        QSqlQuery q(scratch->db());
        q.prepare(QStringLiteral("insert into KLANTEN (KLANTNR, NAAM, STRAAT, WOONPLAATS, "
                                 "POSTCODE, TELNR, TAV) values (?, ?, '', '', '', '', '')"));
        q.addBindValue(++nr);
        q.addBindValue(QString::fromLatin1(naam));
        ASSERT_TRUE(q.exec()) << naam;
    }
    struct Case
    {
        const char *zoek;
        QStringList gevonden;
    };
    // "-2147483649" is one below the smallest 32-bit int and occurs in no name, so it finds
    // nothing. "99999999999" is too large for an int yet still finds the name that holds it.
    const Case cases[] = {
        {"%", {"100% Bouw"}},
        {"a_b", {"a_b"}},
        {"back\\slash", {"back\\slash"}},
        {"99999999999", {"99999999999 BV"}},
        {"-2147483649", {}},
        {"!", {}},
    };
    // The all-columns query and the name-only query must give the same result for each case.
    for (const Case &c : cases) {
        const QString zoek = QString::fromLatin1(c.zoek);
        EXPECT_EQ(namenGevonden(KlantLijstQuery(zoek, true, false), KlantZoekParameters(zoek)),
                  c.gevonden)
            << c.zoek;
        EXPECT_EQ(namenGevonden(KlantLijstQuery(zoek, false, false), KlantZoekParameters(zoek)),
                  c.gevonden)
            << c.zoek;
    }
}

// The search boxes find a name as long as its column by its full text, also when it ends in
// characters that stand for themselves only once escaped, and no name that differs from it.
TEST_P(KaartWerkTest, ANameAsLongAsItsColumnIsFoundByItsFullText)
{
    // 27 characters. Each of the first two names adds three more to reach 30, the length checked
    // below. The second ends in % and _.
    const QString begin = QStringLiteral("Bouwbedrijf de Vries & Zn. ");
    // The third name is also 30 characters and shares the first 24 with the others, so a search
    // that cut off or treated % or _ as a wildcard would find it too.
    const QStringList namen = {begin + QStringLiteral("BV!"), begin + QStringLiteral("B%_"),
                               QStringLiteral("Bouwbedrijf de Vries & Zoon BV")};
    ASSERT_EQ(namen.first().size(), 30);
    for (int nr = 1; nr <= namen.size(); ++nr)
        voegOveralIn(nr, namen[nr - 1]);
    // Only the first two names are searched, each as typed and lower-cased. Every one of the six
    // lists must hold that name alone.
    for (const QString &naam : namen.mid(0, 2)) {
        SCOPED_TRACE(naam.toStdString());
        for (const QString &zoek : {naam, naam.toLower()})
            EXPECT_EQ(overalGevonden(zoek), QList<QStringList>(6, {naam}));
    }
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

// A search finds exactly the names that hold the text, on both servers: a name with "ß" or a
// ligature by itself (the servers' upper() keeps them), a text one shorter than the column
// anywhere in the name (not only at its start), and an escaped character only as itself.
TEST_P(KaartWerkTest, ASearchFindsExactlyTheNamesThatHoldTheText)
{
    const QString bijna = QStringLiteral("Loodgietersbedrijf van Dijk"); // 27 characters
    const QString vol = bijna + QStringLiteral("50%");                   // 30, its column
    const QString kort = bijna + QStringLiteral("BV");                   // 29
    const QString procent = bijna + QStringLiteral("%");                 // 28
    ASSERT_EQ(bijna.size(), 27);
    // Each name goes into all four tables through voegOveralIn. "Ä" + kort holds kort away from
    // its start, and the names after vol differ from it or from procent only in their last
    // characters.
    const QStringList namen = {
        QStringLiteral("Großmann"),    QStringLiteral("Grossmann"),
        QStringLiteral("Straße 12"),   QStringLiteral("Strasse 12"),
        QStringLiteral("ﬁets"),        QStringLiteral("Ä") + kort,
        kort + QStringLiteral("."),    vol,
        bijna + QStringLiteral("50x"), QStringLiteral("(") + procent + QStringLiteral(")"),
        bijna + QStringLiteral("_x")};
    for (int nr = 1; nr <= namen.size(); ++nr)
        voegOveralIn(nr, namen[nr - 1]);
    struct Case
    {
        QString zoek;
        QStringList gevonden;
    };
    // Takes its list by value and returns it sorted, to match the sorted lists that overalGevonden
    // returns.
    const auto gesorteerd = [](QStringList l) {
        l.sort();
        return l;
    };
    // "GROßMANN" finds only Großmann, not Grossmann. kort (29) finds both 30-character names that
    // hold it, one of them not at the start. vol finds itself but not bijna + "50x". procent finds
    // only the bracketed name. kort + ".!" is 31 characters, longer than the column, and finds
    // nothing.
    const Case cases[] = {
        {QStringLiteral("Großmann"), {QStringLiteral("Großmann")}},
        {QStringLiteral("GROßMANN"), {QStringLiteral("Großmann")}},
        {QStringLiteral("straße"), {QStringLiteral("Straße 12")}},
        {QStringLiteral("ﬁets"), {QStringLiteral("ﬁets")}},
        {kort, gesorteerd({QStringLiteral("Ä") + kort, kort + QStringLiteral(".")})},
        {kort.toUpper(), gesorteerd({QStringLiteral("Ä") + kort, kort + QStringLiteral(".")})},
        {vol, {vol}},
        {procent, {QStringLiteral("(") + procent + QStringLiteral(")")}},
        {kort + QStringLiteral(".!"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zoek.toStdString());
        EXPECT_EQ(overalGevonden(c.zoek), QList<QStringList>(6, c.gevonden));
    }
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

// With the counter at 41, each new customer gets counter plus one and leaves it there. Each
// customer also gets its own KLANTENX row.
TEST_P(KaartWerkTest, NewCustomersDrawTheNextNumberWithTheirExtraRow)
{
    voerUit("update NUMMERS set WAARDE = 41 where NAAM = 'Klant'");
    EXPECT_EQ(VoegKlantToe(), 42);
    EXPECT_EQ(VoegKlantToe(), 43);
    EXPECT_EQ(waarde("select WAARDE from NUMMERS where NAAM = 'Klant'").toInt(), 43);
    EXPECT_EQ(waarde("select count(*) from KLANTEN where KLANTNR in (42, 43)").toInt(), 2);
    EXPECT_EQ(waarde("select count(*) from KLANTENX where KLANTNR in (42, 43)").toInt(), 2);
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);

    // Without the extra-data table nothing is written and the number is not used.
    voerUit("drop table KLANTENX");
    // With KLANTENX gone, the call returns 0 and shows the message for query 342. The counter
    // stays at 43 and KLANTEN keeps its two rows, so the raised number is not kept when the extra
    // row fails.
    EXPECT_EQ(VoegKlantToe(), 0);
    EXPECT_EQ(meldingen().getoond, QStringList{"Fout in verbinding met server bij query 342"});
    EXPECT_EQ(waarde("select WAARDE from NUMMERS where NAAM = 'Klant'").toInt(), 43);
    EXPECT_EQ(aantal("KLANTEN"), 2);
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

TEST_P(KaartWerkTest, CustomerDeletionChecksLinksAndTakesExtraDataAndContacts)
{
    voerUit("insert into KLANTEN (KLANTNR, NAAM) values (7, 'Zeven')");
    voerUit("insert into KLANTENX (KLANTNR, EMAIL) values (7, 'z@x.nl')");
    voerUit("insert into CONTACTS (ID, KLANTID, LEVID, NAAM) values (1, 7, '0', 'Piet')");
    voerUit("insert into CONTACTS (ID, KLANTID, LEVID, NAAM) values (2, 8, '0', 'Ander')");
    voerUit("insert into PROJECT (NUMMER, KLANTNR) values (2026010101, 7)");
    // A project still linked to the customer blocks deletion with this text.
    EXPECT_EQ(KlantVerwijderBezwaar(7),
              QStringLiteral("Kan niet verwijderen, klant staat nog in projectenbestand."));
    // An invoice wins over a project.
    voerUit("insert into DEBIT (FAKTNR, KLANTNR, NAAM) values (12, 7, 'Zeven')");
    // With both an invoice and a project present, the invoice message is the one returned.
    EXPECT_EQ(KlantVerwijderBezwaar(7),
              QStringLiteral("Kan niet verwijderen, klant staat nog in debiteurenbestand."));
    voerUit("delete from DEBIT");
    voerUit("delete from PROJECT");
    // An empty text means nothing blocks the deletion.
    EXPECT_EQ(KlantVerwijderBezwaar(7), QString());

    // Deletes the KLANTEN and KLANTENX rows and the contacts with KLANTID 7. The contact of
    // customer 8 stays.
    ASSERT_EQ(VerwijderKlant(7), CommitOutcome::Committed);
    EXPECT_EQ(aantal("KLANTEN"), 0);
    EXPECT_EQ(aantal("KLANTENX"), 0);
    EXPECT_EQ(waarde("select NAAM from CONTACTS").toString().trimmed(), QStringLiteral("Ander"));

    // When a step fails nothing is deleted.
    voerUit("insert into KLANTEN (KLANTNR, NAAM) values (9, 'Negen')");
    voerUit("insert into KLANTENX (KLANTNR) values (9)");
    // Without CONTACTS the contacts step fails. The result is Refused, the message for query 344
    // is shown and customer 9 keeps both its rows.
    voerUit("drop table CONTACTS");
    EXPECT_EQ(VerwijderKlant(9), CommitOutcome::Refused);
    EXPECT_EQ(meldingen().getoond, QStringList{"Fout in verbinding met server bij query 344"});
    EXPECT_EQ(aantal("KLANTEN"), 1);
    EXPECT_EQ(aantal("KLANTENX"), 1);
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

TEST_P(KaartWerkTest, SupplierCodesAreCheckedAndAddedAtOnce)
{
    struct Case
    {
        const char *code;
        bool geldig;
    } cases[] = {{"a12", true},  {"Z99", true}, {"112", false}, {"AB2", false},
                 {"A1B", false}, {"A1", false}, {"A123", false}};
    for (const Case &c : cases)
        EXPECT_EQ(IsLeverancierCode(QString::fromLatin1(c.code)), c.geldig) << c.code;

    // An empty text means success. The code is stored upper-cased in both LEVER and LEVERX.
    EXPECT_EQ(VoegLeverancierToe(QStringLiteral("a12")), QString());
    EXPECT_EQ(waarde("select KORT from LEVER").toString().trimmed(), QStringLiteral("A12"));
    EXPECT_EQ(waarde("select KORT from LEVERX").toString().trimmed(), QStringLiteral("A12"));
    // The same code in another case is refused with this text and adds no rows.
    EXPECT_EQ(VoegLeverancierToe(QStringLiteral("A12")), QStringLiteral("A12 bestaat al"));
    EXPECT_EQ(aantal("LEVER"), 1);
    EXPECT_EQ(aantal("LEVERX"), 1);
    EXPECT_EQ(vrijeSlots(), TdmZelkDatabase::AantalSlots);
}

TEST_P(KaartWerkTest, SupplierWithOrdersStaysAndOthersGoWithTheirContacts)
{
    ASSERT_EQ(VoegLeverancierToe(QStringLiteral("B01")), QString());
    voerUit("insert into CONTACTS (ID, KLANTID, LEVID, NAAM) values (1, 0, 'B01', 'Kees')");
    // An order row with this supplier code is enough to block deletion.
    voerUit("insert into BESTEL (LEVERKODE, OMSCHR) values ('B01', 'lijst')");
    EXPECT_EQ(LeverancierVerwijderBezwaar(QStringLiteral("B01")),
              QStringLiteral("Kan niet verwijderen, er staan nog bestellingen open."));
    voerUit("delete from BESTEL");
    EXPECT_EQ(LeverancierVerwijderBezwaar(QStringLiteral("B01")), QString());
    // Deletes the LEVER and LEVERX rows and the contact whose LEVID is B01.
    ASSERT_EQ(VerwijderLeverancier(QStringLiteral("B01")), CommitOutcome::Committed);
    EXPECT_EQ(aantal("LEVER") + aantal("LEVERX") + aantal("CONTACTS"), 0);
    // Six copies of the upper-cased pattern, one for each searched column.
    EXPECT_EQ(LeverancierZoekParameters(QStringLiteral("ab")), QStringList(6, "%AB%"))
        << "a code of three looked for anywhere in the code, as in the other columns";
}

// Another workstation draws a customer number at the same moment: its transaction holds the
// raised counter until it commits, and this one waits for it and draws the next number.
TEST_P(KaartWerkTest, TwoWorkstationsAddingAtOnceGetTheirOwnNumbers)
{
    voerUit("update NUMMERS set WAARDE = 41 where NAAM = 'Klant'");
    std::atomic<int> andere{0};
    std::atomic<bool> verhoogd{false};
    // A second workstation on its own named connection with the scratch parameters. Inside a
    // transaction it raises the counter, reads its number and signals verhoogd. It then keeps the
    // transaction open 700 ms before inserting its customer and committing.
    std::thread werkplek([&] {
        const QString naam =
            QStringLiteral("werkplek2-%1").arg(quintptr(QThread::currentThreadId()));
        {
            ZelkConnectionParams p{scratch->protocol(), scratch->host(), scratch->port(),
                                   scratch->database(), scratch->user(), scratch->password()};
            // A non-empty result is an error text; the thread then stops without touching the
            // database.
            if (!openZelkConnection(p, naam).isEmpty())
                return;
            QSqlDatabase db = QSqlDatabase::database(naam);
            db.transaction();
            QSqlQuery q(db);
            q.exec(QStringLiteral("update NUMMERS set WAARDE = WAARDE + 1 where NAAM = 'Klant'"));
            q.exec(QStringLiteral("select WAARDE from NUMMERS where NAAM = 'Klant'"));
            if (q.next())
                andere = q.value(0).toInt();
            verhoogd = true;
            QThread::msleep(700); // still writing its customer
            q.exec(QStringLiteral("insert into KLANTEN (KLANTNR) values (%1)").arg(andere.load()));
            db.commit();
        }
        closeZelkConnection(naam);
    });
    // Waits until the other transaction holds the raised, uncommitted counter, so VoegKlantToe
    // starts while that row is locked.
    while (!verhoogd)
        QThread::msleep(5);
    // Has to wait for the other commit and then draw from 42, giving 43; both customers end up
    // stored.
    const int nummer = VoegKlantToe();
    werkplek.join();
    EXPECT_EQ(andere.load(), 42);
    EXPECT_EQ(nummer, 43);
    EXPECT_EQ(waarde("select count(*) from KLANTEN").toInt(), 2);
}

// Two workstations add the same supplier code at the same moment. The other one does what this
// program does and has written its rows, not yet committed; this one waits for it, then finds its
// code: told it exists, and the code is stored once. Never a failed connection.
TEST_P(KaartWerkTest, TheSameSupplierCodeAddedOnTwoWorkstationsAtOnceIsStoredOnce)
{
    TweedeWerkplek ander(*scratch);
    // The other workstation runs catalogue statement 392, with its :A1 parameter written in as a
    // literal. It then writes both supplier rows and keeps its transaction open. ASSERT stops the
    // test if it could not, printing its error.
    ASSERT_TRUE(ander.houdVast({QString(QueryCatalogus[392].SQL).replace(":A1", "'Leverancier'"),
                                "insert into LEVERX (KORT) values ('A01')",
                                "insert into LEVER (KORT, LANG) values ('A01', 'Groothandel ')"}))
        << ander.fout().toStdString();
    // The result is taken before the other workstation is released.
    const QString uitkomst = VoegLeverancierToe(QStringLiteral("a01"));
    ander.laatLos();
    EXPECT_EQ(uitkomst, QStringLiteral("A01 bestaat al"));
    EXPECT_EQ(rijen("select KORT, LANG from LEVER"), "A01|Groothandel");
    EXPECT_EQ(aantal("LEVERX"), 1);
    EXPECT_TRUE(meldingen().getoond.isEmpty()) << meldingen().getoond.join('\n').toStdString();
    // zagWachten confirms this call really met the other's open transaction.
    EXPECT_TRUE(ander.zagWachten()) << "the two never met";
}

// Instantiates every test of the fixture for each of the two servers.
ZELK_ON_BOTH_SERVERS(KaartWerkTest);

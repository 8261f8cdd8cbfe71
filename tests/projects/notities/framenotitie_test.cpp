#include "core/algemeen/klok.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/toegang/rechten.h"
#include "platform/db/zelkdataset.h"
#include "platform/dbwidgets/zelkdbmemo.h"
#include "projects/notities/framenotitie.h"
#include "support/verkoopdbtest.h"

#include <QComboBox>
#include <QTableView>

class FrameNotitieTest : public VerkoopDbTest
{
protected:
    void SetUp() override
    {
        VerkoopDbTest::SetUp();
        bewaardeRechten = Rechten;
        Rechten = QString(20, '1');
        Bevestigingen = QString(50, '1');
        Loginnaam = QStringLiteral("JAN");
        ZetTestTijd(QDateTime(QDate(2026, 12, 12), QTime(14, 5)));
        voerUit("insert into USERS (LOGINNAME) values ('JAN')");
        voerUit("insert into USERS (LOGINNAME) values ('PIET')");
        const char *rijen[] = {"'2026-03-02', '09:00', 'PIET', 'Klanten', 'Bel terug'",
                               "'2026-03-01', '08:00', 'jan', 'Klanten', 'Offerte'",
                               "'2026-03-03', '10:00', 'JAN', 'Kassa', 'Wisselgeld'",
                               "'2026-03-04', '11:00', NULL, 'Klanten', 'Zonder auteur'",
                               "'2026-03-05', '12:00', 'PIET', NULL, 'Zonder pagina'"};
        for (const char *r : rijen)
            voerUit(QStringLiteral("insert into NOTITIES (DATUM, TIJD, DOOR, PAGINA, OMSCHR) values (%1)")
                        .arg(QString::fromLatin1(r)));
        pagina = std::make_unique<TFrameNotitie>();
        pagina->InitFrame();
        pagina->Starten();
    }
    void TearDown() override
    {
        pagina->Sluiten();
        pagina.reset();
        ZetTestTijd({});
        Rechten = bewaardeRechten;
        VerkoopDbTest::TearDown();
    }
    ZelkDataset *lijst() const { return module->Dataset(NotitieSlot); }
    QStringList omschrijvingen() const
    {
        QStringList uit;
        ZelkDataset *ds = lijst();
        for (int r = 0; r < ds->recordCount(); ++r)
            uit << ds->valueAt(r, ds->fieldByName("OMSCHR").index()).toString().trimmed();
        return uit;
    }
    void kies(QComboBox *combo, const QString &tekst)
    {
        combo->setCurrentIndex(combo->findText(tekst));
        pagina->Openen();
    }
    bool gaNaar(const QString &omschr)
    {
        return lijst()->locate(QStringLiteral("OMSCHR"), {omschr});
    }

    std::unique_ptr<TFrameNotitie> pagina;
    QString bewaardeRechten;
};

TEST_P(FrameNotitieTest, FiltersByAuthorAndPageAndKeepsNotesWithoutEither)
{
    EXPECT_EQ(pagina->ComboBox3->itemText(0), QStringLiteral("-- Iedereen --"));
    EXPECT_EQ(pagina->ComboBox3->count(), 4) << "the seeded ADMIN, JAN and PIET";
    EXPECT_EQ(omschrijvingen(), (QStringList{"Offerte", "Bel terug", "Wisselgeld", "Zonder auteur", "Zonder pagina"}));
    kies(pagina->ComboBox2, QStringLiteral("Klanten"));
    EXPECT_EQ(omschrijvingen(), (QStringList{"Offerte", "Bel terug", "Zonder auteur"}));
    kies(pagina->ComboBox3, QStringLiteral("JAN"));
    EXPECT_EQ(omschrijvingen(), QStringList{"Offerte"}) << "whatever the case of DOOR";
    kies(pagina->ComboBox2, QStringLiteral("-- Alles -- "));
    EXPECT_EQ(omschrijvingen(), (QStringList{"Offerte", "Wisselgeld"}));
}

TEST_P(FrameNotitieTest, LowerRightChangesAndDeletesOnlyOwnNotes)
{
    ASSERT_TRUE(gaNaar("Bel terug"));
    EXPECT_TRUE(pagina->DBMemo1->isReadOnly());
    EXPECT_EQ(pagina->DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Even a change that reaches the dataset is refused where it is written.
    ASSERT_TRUE(lijst()->edit());
    lijst()->fieldByName("OMSCHR").setValue(QStringLiteral("Gewijzigd"));
    EXPECT_FALSE(lijst()->post());
    lijst()->cancel();
    pagina->VerwijderNotitie();
    EXPECT_EQ(meldingen().getoond.value(0), QStringLiteral("Onvoldoende rechten."));
    EXPECT_EQ(aantal("NOTITIES"), 5);

    ASSERT_TRUE(gaNaar("Offerte"));
    EXPECT_FALSE(pagina->DBMemo1->isReadOnly());
    meldingen().antwoorden = {true};
    pagina->VerwijderNotitie();
    EXPECT_EQ(meldingen().gevraagd.value(0), QStringLiteral("Notitie verwijderen?"));
    EXPECT_EQ(aantal("NOTITIES"), 4);

    Rechten = QString(20, '2');
    Bevestigingen = QString(50, '0');
    ASSERT_TRUE(gaNaar("Bel terug"));
    pagina->VerwijderNotitie();
    EXPECT_EQ(aantal("NOTITIES"), 3) << "the managing right deletes a colleague's note, unasked";
}

TEST_P(FrameNotitieTest, NewNoteIsStampedAndFiledUnderThePageFilter)
{
    kies(pagina->ComboBox2, QStringLiteral("Klanten"));
    ASSERT_TRUE(gaNaar("Bel terug")); // a colleague's read-only note is current
    pagina->NieuweNotitie();
    EXPECT_FALSE(pagina->DBMemo1->isReadOnly());
    lijst()->fieldByName("OMSCHR").setValue(QStringLiteral("Nieuw"));
    ASSERT_TRUE(lijst()->post());
    EXPECT_EQ(waarde("select DOOR from NOTITIES where OMSCHR = 'Nieuw'").toString().trimmed(), QStringLiteral("JAN"));
    EXPECT_EQ(waarde("select TIJD from NOTITIES where OMSCHR = 'Nieuw'").toString().trimmed(), QStringLiteral("14:05"));
    EXPECT_EQ(waarde("select PAGINA from NOTITIES where OMSCHR = 'Nieuw'").toString().trimmed(), QStringLiteral("Klanten"));
    EXPECT_EQ(waarde("select DATUM from NOTITIES where OMSCHR = 'Nieuw'").toDate(), QDate(2026, 12, 12));
}

ZELK_ON_BOTH_SERVERS(FrameNotitieTest);

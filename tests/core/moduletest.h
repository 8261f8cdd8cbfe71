#pragma once

#include "core/meldingen.h"
#include "core/querycatalogus.h"
#include "core/zelkdatabase.h"
#include "core/zelkinstellingen.h"

#include "support/dbtest.h"

#include <memory>

// A database module connected to the scratch database with the program's own catalogue, and the
// administration tables the settings and the login use.
class ModuleTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        opgeslagenVerbinding = Verbinding;
        opgeslagenLogin = Loginnaam;
        Verbinding.Protocol = scratch->protocol();
        Verbinding.Host = scratch->host();
        Verbinding.Port = QString::number(scratch->port());
        Verbinding.Database = scratch->database();
        Verbinding.Login = scratch->user();
        Verbinding.Password = scratch->password();
        IsMySQL = scratch->isMySQL();
        IsFirebird = !IsMySQL;
        VulQueryCatalogus(IsMySQL, IsFirebird);
        auto gescript = std::make_unique<GescripteMeldingen>();
        m = gescript.get();
        zetMeldingen(std::move(gescript));
        for (const QString &sql : tabellen())
            ASSERT_EQ(scratch->exec(sql), QString()) << sql.toStdString();
        db = std::make_unique<TdmZelkDatabase>();
        db->PauzeTussenPogingenMs = 1;
        ASSERT_EQ(db->Verbind(), 0);
    }
    void TearDown() override
    {
        db.reset();
        zetMeldingen(nullptr);
        Verbinding = opgeslagenVerbinding;
        Loginnaam = opgeslagenLogin;
        DatabaseTest::TearDown();
    }

    QStringList tabellen() const
    {
        if (scratch->isMySQL())
            return {QStringLiteral("CREATE TABLE USERS (LOGINNAME varchar(20), FPASSWORD varchar(128), "
                                   "RECHTEN varchar(20), CRC varchar(5), DATUM date, KEY LOGINNAME (LOGINNAME))"),
                    QStringLiteral("CREATE TABLE USERINST (Id int(6) unsigned NOT NULL AUTO_INCREMENT, "
                                   "FUSER varchar(20), FDATA longtext, PRIMARY KEY (Id), KEY ix_User (FUSER))"),
                    QStringLiteral("CREATE TABLE ZELKBLOB (Id int(6) unsigned NOT NULL AUTO_INCREMENT, "
                                   "Naam varchar(30), FBLOB longblob, PRIMARY KEY (Id))")};
        return {QStringLiteral("CREATE TABLE USERS (LOGINNAME varchar(20), FPASSWORD varchar(128), "
                               "RECHTEN varchar(20), CRC varchar(5), DATUM date)"),
                QStringLiteral("CREATE TABLE USERINST (ID int, FUSER varchar(20), FDATA blob sub_type text)"),
                QStringLiteral("CREATE TABLE ZELKBLOB (NAAM varchar(30), FBLOB blob sub_type binary)")};
    }

    std::unique_ptr<TdmZelkDatabase> db;
    GescripteMeldingen *m = nullptr;
    TVerbindingsInstellingen opgeslagenVerbinding;
    QString opgeslagenLogin;
};

/* Zelk database, Firebird 3 dialect.
   Every table is dropped and created again; on a fresh database each drop fails and is
   counted. The values of the ADMIN row of USERS are bound by the program (password hash,
   checksum). */

drop table AGENDA;
CREATE TABLE AGENDA (
  STARTDATUM date,
  EINDDATUM date,
  FUSER varchar(20),
  PROJECT int,
  KLANT int,
  AFHANDEL varchar(10),
  PRIVE int,
  TEKST varchar(245)
);
CREATE INDEX ixSTARTDATUM ON AGENDA (STARTDATUM);
CREATE DESCENDING INDEX ixStartdatumAf ON AGENDA (STARTDATUM);
CREATE INDEX ixAgendaUser ON AGENDA (FUSER);

drop table ARTIKEL2;
CREATE TABLE ARTIKEL2 (
  GROEP int DEFAULT 0,
  NR int NOT NULL,
  OMSCHR varchar(30),
  LOKATIE varchar(6),
  INKOOP double precision,
  BTWCODE char(1),
  MARGE double precision,
  VERKOOP double precision,
  VERKOOPINC double precision,
  VOORRAAD double precision,
  MINVOORR int,
  BESTELHV int,
  BESTELD double precision,
  BESTELDIRECT integer DEFAULT 0,
  VPE int DEFAULT 1,
  STICKER char(1),
  LEVER1 char(3),
  ARTNR1 varchar(25),
  PRIJS1 double precision,
  LEVER2 char(3),
  ARTNR2 varchar(25),
  PRIJS2 double precision,
  LEVER3 char(3),
  ARTNR3 varchar(25),
  PRIJS3 double precision,
  BALANS char(1),
  OMZETTEL double precision,
  MULTIART char(1),
  MEMO blob sub_type text,
  SINDS date,
  TOTAALVERK double precision,
  PRIJSDATUM date,
  INKVALUTA char(3),
  CONV char(1),
  BARCODE varchar(50),
  PRIJSBER int DEFAULT 0,
  PRIMARY KEY (NR)
);
CREATE INDEX ixBARCODE ON ARTIKEL2 (BARCODE);
CREATE INDEX ixOMSCHR ON ARTIKEL2 (OMSCHR);

drop table ARTIKELX;
CREATE TABLE ARTIKELX (
  NR integer NOT NULL,
  INGEVOERD varchar(20),
  LEVERING varchar(20),
  PRIMARY KEY (NR)
);

drop table BESTEL;
CREATE TABLE BESTEL (
  BESTELNR integer,
  ITEM integer,
  DATUM date,
  LEVERKODE char(3),
  LEVNR varchar(25),
  BRIMONR integer,
  OMSCHR varchar(40),
  AANTAL double precision,
  PRIJS double precision,
  GELEVERD double precision
);
CREATE INDEX ixBestelNr ON BESTEL (BESTELNR);

drop table CONTACTS;
CREATE TABLE CONTACTS (
  ID integer DEFAULT 0,
  KLANTID integer DEFAULT 0 NOT NULL,
  LEVID varchar(3) DEFAULT '0' NOT NULL,
  NAAM varchar(30),
  ROEPNAAM varchar(20),
  TEL varchar(15),
  FAX varchar(15),
  GSM varchar(15),
  EMAIL varchar(30),
  OPM varchar(100)
);
CREATE INDEX ixklantid ON CONTACTS (KLANTID);
CREATE INDEX ixlevid ON CONTACTS (LEVID);
CREATE INDEX ixNaam ON CONTACTS (NAAM);
/* The contacts' numbers: a generator hands every workstation a number of its own. */
RECREATE SEQUENCE GEN_CONTACTS_ID;

drop table DEBIT;
CREATE TABLE DEBIT (
  FAKTNR integer,
  DATUM date,
  KLANTNR integer,
  NAAM varchar(30),
  BEDRAGEX double precision,
  BEDRAGINC double precision,
  GEPRINT char(1),
  BETAALD char(1),
  FAKTUUR blob sub_type text,
  ORDERNR varchar(80),
  AANMANING integer DEFAULT 0,
  AANMDATUM date,
  VERWERKT char(1),
  PROJECTNUMMER bigint
);
CREATE INDEX ixDebitFaktNr ON DEBIT (FAKTNR);

drop table ETIKET;
CREATE TABLE ETIKET (
  PCNAAM varchar(30),
  PCUSER varchar(30),
  REGEL1 varchar(50),
  REGEL2 varchar(50),
  REGEL3 varchar(50),
  REGEL4 varchar(50),
  REGEL5 varchar(50),
  REGEL6 varchar(50),
  REGEL7 varchar(50),
  REGEL8 varchar(50),
  REGEL9 varchar(50),
  REGEL10 varchar(50),
  GEPRINT int DEFAULT 0
);

drop table EXTRATXT;
CREATE TABLE EXTRATXT (
  TITEL varchar(100),
  TEKST blob sub_type text
);

drop table EXTRBEST;
CREATE TABLE EXTRBEST (
  LEV char(3),
  OMSCHR varchar(30),
  BESTELNR varchar(25),
  AANTAL double precision,
  STUKPR double precision,
  DATUM date
);

drop table FAKTUUR;
CREATE TABLE FAKTUUR (
  FAKTNR int DEFAULT 0,
  DATUM varchar(5),
  ARTNR varchar(8),
  OMSCHR varchar(30),
  OMSCHR2 varchar(50),
  AANTAL double precision,
  STUKPR double precision,
  KORTING double precision,
  TOTAAL double precision,
  BTWPERC double precision,
  BTW double precision,
  TOTAALINC double precision
);
CREATE INDEX ixFAKTNR ON FAKTUUR (FAKTNR);

drop table GROEPEN;
CREATE TABLE GROEPEN (
  NUMMER int DEFAULT 0,
  KORT varchar(25),
  LANG varchar(200),
  BALANS char(3),
  PAKBON char(3),
  MARGE double precision DEFAULT 0,
  PRIJSBER int DEFAULT 0
);

drop table HPROJART;
CREATE TABLE HPROJART (
  DATUM timestamp,
  NUMMER int,
  ARTNR int,
  OMSCHR varchar(30),
  AANTAL double precision,
  VERKPREX double precision,
  BTWCODE char(1),
  FAKTUURNR int,
  OUDAANTAL double precision,
  EXTRA varchar(80),
  BTWHOOG double precision,
  BTWLAAG double precision
);
CREATE INDEX ixNUMMER ON HPROJART (NUMMER);

drop table HPROJECT;
CREATE TABLE HPROJECT (
  NUMMER int,
  SOORT varchar(10),
  DOOR varchar(20),
  OMSCHR varchar(30),
  KLANTNR int,
  KLANTNAAM varchar(30),
  STATUS varchar(10),
  ORDERNR varchar(60),
  OPM blob sub_type text
);
CREATE INDEX ixNummerHproject ON HPROJECT (NUMMER);

drop table KASCODES;
CREATE TABLE KASCODES (
  TEKST varchar(20)
);

drop table KASSA;
CREATE TABLE KASSA (
  DATUMTIJD varchar(20),
  KASSANR int,
  DOOR varchar(20),
  CODE varchar(20),
  WEGENS varchar(50),
  BEDRAG double precision
);

drop table KASSABON;
CREATE TABLE KASSABON (
  NR int DEFAULT 0,
  VERKOPER varchar(20),
  PC varchar(20),
  DATUMTIJD timestamp,
  OMSCHR varchar(30),
  AANTAL double precision,
  BTWPERC double precision DEFAULT 0,
  TOTAAL double precision,
  GEPRINT char(1)
);
CREATE INDEX ixNr ON KASSABON (NR);

drop table KLANTEN;
CREATE TABLE KLANTEN (
  KLANTNR int DEFAULT 0,
  VOORL varchar(8),
  NAAM varchar(30),
  NAAM2 varchar(30),
  TAV varchar(30),
  STRAAT varchar(30),
  WOONPLAATS varchar(30),
  POSTCODE varchar(15),
  FAKTTAV varchar(30),
  FAKTSTRAAT varchar(30),
  FAKTPLAATS varchar(30),
  FAKTPOSTCO varchar(15),
  LAND varchar(4) DEFAULT 'NL',
  TELNR varchar(20),
  FAXNR varchar(20),
  MEMO blob sub_type text,
  LAATST date,
  KVKNR varchar(20),
  BTWNR varchar(20)
);
CREATE INDEX ixPostcode ON KLANTEN (POSTCODE);
CREATE INDEX ixKlantNaam ON KLANTEN (NAAM);
CREATE INDEX ixKlantNr ON KLANTEN (KLANTNR);

drop table KLANTENX;
CREATE TABLE KLANTENX (
  KLANTNR int DEFAULT 0,
  EMAIL varchar(50),
  GSM varchar(20),
  URL varchar(50),
  INLOGNAAM varchar(30) DEFAULT '',
  WACHTWOORD varchar(30),
  RUBRIEK1 varchar(6),
  RUBRIEK2 varchar(6),
  RUBRIEK3 varchar(6),
  RUBRIEK4 varchar(6),
  RUBRIEK5 varchar(6)
);
CREATE INDEX ixKlantXNr ON KLANTENX (KLANTNR);

drop table LEVER;
CREATE TABLE LEVER (
  KORT varchar(3) NOT NULL,
  LANG varchar(30),
  ADRES1 varchar(30),
  POSTCODE varchar(15),
  PLAATS varchar(30),
  LAND varchar(4) DEFAULT 'NL',
  TEL varchar(20),
  FAX varchar(20),
  TAV varchar(25),
  TEL1 varchar(20),
  MINORDER double precision DEFAULT 0,
  MEMO blob sub_type text,
  LAATST date
);
CREATE INDEX ixLang ON LEVER (LANG);
CREATE INDEX ixLeverKort ON LEVER (KORT);

drop table LEVERX;
CREATE TABLE LEVERX (
  KORT varchar(3) NOT NULL,
  BRIMONR varchar(30) DEFAULT '',
  EMAIL varchar(50) DEFAULT '',
  URL varchar(50) DEFAULT '',
  INLOGNAAM varchar(30) DEFAULT '',
  WACHTWOORD varchar(30) DEFAULT '',
  POSTBUS varchar(30) DEFAULT '',
  PBCODE varchar(15) DEFAULT '',
  PRIMARY KEY (KORT)
);

drop table LOG;
CREATE TABLE LOG (
  DATUMTIJD double precision DEFAULT 0,
  DOOR varchar(20),
  COMPUTER varchar(20) DEFAULT '',
  BETREFT varchar(20) DEFAULT '',
  ACTIE varchar(240)
);
CREATE INDEX ixLogDatumTijd ON LOG (DATUMTIJD);
CREATE DESCENDING INDEX ixLogDatumTijdAf ON LOG (DATUMTIJD);

drop table NOTITIES;
CREATE TABLE NOTITIES (
  DATUM date,
  TIJD varchar(5) DEFAULT '0',
  DOOR varchar(20),
  PAGINA varchar(20),
  OMSCHR varchar(100),
  TEKST blob sub_type text
);
CREATE INDEX ixNotitiesDatum ON NOTITIES (DATUM);

drop table PROJART;
CREATE TABLE PROJART (
  DATUM timestamp,
  NUMMER int,
  ARTNR int,
  OMSCHR varchar(30),
  AANTAL double precision,
  VERKPREX double precision,
  BTWCODE char(1),
  FAKTUURNR int,
  OUDAANTAL double precision,
  EXTRA varchar(80),
  BTWHOOG double precision,
  BTWLAAG double precision
);
CREATE INDEX ixHNUMMER ON PROJART (NUMMER);

drop table PROJECT;
CREATE TABLE PROJECT (
  NUMMER int,
  SOORT varchar(10),
  DOOR varchar(20),
  OMSCHR varchar(30),
  KLANTNR int,
  KLANTNAAM varchar(30),
  STATUS varchar(10),
  ORDERNR varchar(60),
  OPM blob sub_type text
);
CREATE INDEX ixNummerproject ON PROJECT (NUMMER);
CREATE DESCENDING INDEX ixNummerprojectAf ON PROJECT (NUMMER);

drop table PSOORT;
CREATE TABLE PSOORT (
  NAAM varchar(10),
  OMSCHR varchar(100)
);

drop table PSTATUS;
CREATE TABLE PSTATUS (
  TEKST varchar(20)
);

drop table SETART;
CREATE TABLE SETART (
  SETARTIKEL int NOT NULL,
  ARTIKEL int DEFAULT 0
);
CREATE INDEX ixSetArtikel ON SETART (SETARTIKEL);

drop table SQL;
CREATE TABLE SQL (
  ID int NOT NULL,
  TABEL varchar(20),
  FTYPE char(1),
  OMSCHR varchar(200),
  SQLTEKST blob sub_type text,
  GEWIJZIGD date,
  DOOR varchar(20),
  PRIMARY KEY (ID)
);

drop table TEMPVERK;
CREATE TABLE TEMPVERK (
  VERKOPER varchar(20) DEFAULT '',
  PC varchar(20),
  ARTNR int,
  GROEP int,
  OMSCHR varchar(30),
  AANTAL double precision,
  INKOOP double precision,
  VERKOOP double precision,
  KORTING double precision,
  BTW double precision,
  VERKOOPINC double precision,
  VERKTOTEX double precision
);

drop table ZELKBLOB;
CREATE TABLE ZELKBLOB (
  NAAM varchar(30),
  FBLOB blob sub_type binary
);

drop table UITGAVEN;
CREATE TABLE UITGAVEN (
  NR int DEFAULT 0,
  DATUM date,
  OMSCHR varchar(25),
  CATEGORIE varchar(25),
  EXBTW double precision,
  BTW double precision,
  INCLBTW double precision,
  VIA varchar(5)
);
CREATE INDEX ixUitgavenNr ON UITGAVEN (NR);
CREATE DESCENDING INDEX ixUitgavenNrAf ON UITGAVEN (NR);

drop table USERS;
CREATE TABLE USERS (
  LOGINNAME varchar(20),
  FPASSWORD varchar(128),
  RECHTEN varchar(20),
  CRC varchar(5),
  DATUM date
);

drop table VERKOOP2;
CREATE TABLE VERKOOP2 (
  DATUM varchar(8),
  TIJD varchar(8),
  VERKOPER varchar(20),
  CONTANT char(1),
  ARTNR int,
  GROEP int,
  AANTAL double precision,
  INKOOP double precision,
  VERKOOP double precision,
  VERKOOPINC double precision,
  PIN char(1)
);

drop table NUMMERS;
CREATE TABLE NUMMERS (
  NAAM varchar(20) NOT NULL,
  WAARDE int DEFAULT 0,
  DATUM timestamp,
  DOOR varchar(20),
  PC varchar(20)
);

drop table USERINST;
CREATE TABLE USERINST (
  ID int,
  FUSER varchar(20),
  FDATA blob sub_type text
);

drop table BDATA;
CREATE TABLE BDATA (
  VELDNAAM varchar(20),
  WAARDE varchar(50)
);

drop table ONLINE;
CREATE TABLE ONLINE (
  ID int DEFAULT 0,
  NAAM varchar(20),
  HOST varchar(50),
  ONLINE char(1) DEFAULT 'F',
  TIJD int DEFAULT 0,
  CODE int DEFAULT 0,
  MESS varchar(100)
);

/* Seed rows. */
INSERT INTO USERS (LOGINNAME, FPASSWORD, RECHTEN, CRC, DATUM) VALUES (:LOGINNAME, :FPASSWORD, :RECHTEN, :CRC, '2004-11-10');

INSERT INTO BDATA (VELDNAAM, WAARDE) VALUES ('Firmanaam', 'Uw Firmanaam');
INSERT INTO BDATA (VELDNAAM, WAARDE) VALUES ('Bezoekadres', '');
INSERT INTO BDATA (VELDNAAM, WAARDE) VALUES ('BezoekPostcode', '');
INSERT INTO BDATA (VELDNAAM, WAARDE) VALUES ('BezoekPlaats', '');
INSERT INTO BDATA (VELDNAAM, WAARDE) VALUES ('PostAdres', '');
INSERT INTO BDATA (VELDNAAM, WAARDE) VALUES ('PostPostcode', '');
INSERT INTO BDATA (VELDNAAM, WAARDE) VALUES ('PostPlaats', '');
INSERT INTO BDATA (VELDNAAM, WAARDE) VALUES ('Telefoon', '');
INSERT INTO BDATA (VELDNAAM, WAARDE) VALUES ('Fax', '');
INSERT INTO BDATA (VELDNAAM, WAARDE) VALUES ('GSM', '');
INSERT INTO BDATA (VELDNAAM, WAARDE) VALUES ('E-mail', '');
INSERT INTO BDATA (VELDNAAM, WAARDE) VALUES ('WWW', '');
INSERT INTO BDATA (VELDNAAM, WAARDE) VALUES ('Adm.Nr', '');
INSERT INTO BDATA (VELDNAAM, WAARDE) VALUES ('BTWNr', '');
INSERT INTO BDATA (VELDNAAM, WAARDE) VALUES ('KvKNr', '');
INSERT INTO BDATA (VELDNAAM, WAARDE) VALUES ('Telefoon BGG', '');
INSERT INTO BDATA (VELDNAAM, WAARDE) VALUES ('Contact-1', '');
INSERT INTO BDATA (VELDNAAM, WAARDE) VALUES ('Contact-2', '');
INSERT INTO BDATA (VELDNAAM, WAARDE) VALUES ('Firmanaam 2', '');

INSERT INTO NUMMERS (NAAM, WAARDE) VALUES ('Project', 0);
INSERT INTO NUMMERS (NAAM, WAARDE) VALUES ('Order', 0);
INSERT INTO NUMMERS (NAAM, WAARDE) VALUES ('Klant', 0);
INSERT INTO NUMMERS (NAAM, WAARDE) VALUES ('Leverancier', 0);
INSERT INTO NUMMERS (NAAM, WAARDE) VALUES ('Artikel', 0);
INSERT INTO NUMMERS (NAAM, WAARDE) VALUES ('Kassa', 0);
INSERT INTO NUMMERS (NAAM, WAARDE) VALUES ('Kassabon', 0);
INSERT INTO NUMMERS (NAAM, WAARDE) VALUES ('Verkoop', 0);
INSERT INTO NUMMERS (NAAM, WAARDE) VALUES ('TempVerkoop', 0);
INSERT INTO NUMMERS (NAAM, WAARDE) VALUES ('SQL', 0);
INSERT INTO NUMMERS (NAAM, WAARDE) VALUES ('ZelkSQL', 0);
INSERT INTO NUMMERS (NAAM, WAARDE) VALUES ('Faktuur', 0);

INSERT INTO ZELKBLOB (NAAM, FBLOB) VALUES ('Logo', '');

INSERT INTO GROEPEN (NUMMER, KORT, LANG, BALANS, PAKBON, MARGE, PRIJSBER) VALUES (0, 'Diversen', 'Diverse artikelen', 'Ja', 'Ja', 50, 1);
INSERT INTO GROEPEN (NUMMER, KORT, LANG, BALANS, PAKBON, MARGE, PRIJSBER) VALUES (1, 'Arbeid', 'Arbeidsloon', 'Nee', 'Nee', 0, 0);

INSERT INTO PSTATUS (TEKST) VALUES ('Wacht');
INSERT INTO PSTATUS (TEKST) VALUES ('Gereed');

INSERT INTO PSOORT (NAAM, OMSCHR) VALUES ('Offerte', 'Indien in Offerte-stadium, niet uitvegen!');
INSERT INTO PSOORT (NAAM, OMSCHR) VALUES ('SoftOntw', 'Software ontwikkeling');
INSERT INTO PSOORT (NAAM, OMSCHR) VALUES ('SoftVerk', 'Software verkoop');
INSERT INTO PSOORT (NAAM, OMSCHR) VALUES ('HardVerk', 'Hardware verkoop');
INSERT INTO PSOORT (NAAM, OMSCHR) VALUES ('Cursus', 'Cursus en opleidingen');
INSERT INTO PSOORT (NAAM, OMSCHR) VALUES ('Consult', 'Consultancy');
INSERT INTO PSOORT (NAAM, OMSCHR) VALUES ('Verzamel', 'Ten behoeve van verzamelfacturen, niet uitvegen!');

INSERT INTO KASCODES (TEKST) VALUES ('+ Inkomsten');
INSERT INTO KASCODES (TEKST) VALUES ('- Uitgaven');

/* #EOF*/

/*
 * The database sheet edits the connection values, the SQL server protocol and the login mode. It
 * offers a connection test, table creation, save and cancel. Its values come from the global
 * Verbinding and go back into it. Saving writes the configuration file and ends the program,
 * because new settings take effect only after a restart. Table creation is enabled only by a
 * successful test of the values on screen, and any later edit of those values disables it again.
 * vraagAdminWachtwoord and beeindigProgramma are replaceable callbacks.
 */
#include "core/admin/instellingen/databaseblad.h"

#include "core/admin/instellingen/uitleglabel.h"
#include "core/algemeen/bezigpomp.h"

#include "core/algemeen/meldingen.h"
#include "core/database/tabellenmaken.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/toegang/aanwezigheid.h"
#include "core/toegang/beheerder.h"
#include "core/toegang/login.h"
#include "core/venster/focuskleur.h"
#include "core/venster/zelkmain.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The combo's order follows this list; a saved protocol missing from it gives index -1.
const QStringList Protocollen = {QStringLiteral("mysql"), QStringLiteral("mysql-3.20"),
                                 QStringLiteral("mysql-3.23"), QStringLiteral("mysql-4.0"),
                                 QStringLiteral("firebird-1.5")};

// Asks twice: a cancel at either prompt gives nullopt, and so does a mismatch, which also warns.
// Two empty answers are returned as an empty password.
std::optional<QString> vraagWachtwoord()
{
    bool ok = false;
    const QString eerste = QInputDialog::getText(
        nullptr, QStringLiteral("Wachtwoord ADMIN"),
        QStringLiteral("Wachtwoord van de gebruiker ADMIN in de nieuwe database:"),
        QLineEdit::Password, {}, &ok);
    if (!ok)
        return std::nullopt;
    const QString tweede = QInputDialog::getText(nullptr, QStringLiteral("Wachtwoord ADMIN"),
                                                 QStringLiteral("Herhaal het wachtwoord:"),
                                                 QLineEdit::Password, {}, &ok);
    if (!ok)
        return std::nullopt;
    if (eerste != tweede) {
        meldingen().toon(QStringLiteral("De wachtwoorden zijn niet gelijk."),
                         MeldingSoort::Waarschuwing);
        return std::nullopt;
    }
    return eerste;
}

} // namespace

TDatabaseBlad::TDatabaseBlad(QWidget *parent)
    : QWidget(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    hoofd->addWidget(UitlegLabel(
        QStringLiteral("Label11"),
        QStringLiteral("Database-instellingen gelden voor alle Zelk-gebruikers en worden "
                       "beveiligd opgeslagen in de programma-directory."),
        this));
    hoofd->addWidget(UitlegLabel(
        QStringLiteral("Label4"),
        QStringLiteral("Laat uw database-beheerder eventueel eerst een gebruikersaccount en "
                       "een lege database op de database-server aanmaken. Vul vervolgens de "
                       "gevraagde gegevens in en TEST de verbinding."),
        this));

    GroupBoxDatabase = new QGroupBox(QStringLiteral("&Database:"), this);
    auto *form = new QFormLayout(GroupBoxDatabase);
    Edit1 = new QLineEdit(GroupBoxDatabase);
    Edit2 = new QLineEdit(GroupBoxDatabase);
    Edit3 = new QLineEdit(GroupBoxDatabase);
    Edit4 = new QLineEdit(GroupBoxDatabase);
    Edit5 = new QLineEdit(GroupBoxDatabase);
    Edit5->setEchoMode(QLineEdit::Password);
    ComboBox1 = new QComboBox(GroupBoxDatabase);
    ComboBox1->addItems(Protocollen);
    lbPort = new QLabel(QStringLiteral("-"), GroupBoxDatabase);
    form->addRow(QStringLiteral("Databasenaam:"), Edit1);
    form->addRow(QStringLiteral("Hostnaam of ip-nr:"), Edit2);
    auto *poort = new QHBoxLayout;
    poort->addWidget(Edit3);
    poort->addWidget(lbPort);
    form->addRow(QStringLiteral("Poort:"), poort);
    form->addRow(QStringLiteral("Accountnaam:"), Edit4);
    form->addRow(QStringLiteral("Password:"), Edit5);
    form->addRow(QStringLiteral("SQL-server:"), ComboBox1);
    btTest = new QPushButton(QStringLiteral("Test de verbinding !"), GroupBoxDatabase);
    btTest->setToolTip(QStringLiteral("Test de verbinding met de database"));
    QFont vet = btTest->font();
    vet.setBold(true);
    btTest->setFont(vet);
    btMaakTabellen =
        new QPushButton(QStringLiteral("Maak nieuwe tabellen aan..."), GroupBoxDatabase);
    btMaakTabellen->setToolTip(QStringLiteral("Maak in de database nieuwe tabellen aan..."));
    // Making tables wipes the database named here: only after a test of these very values.
    btMaakTabellen->setEnabled(false);
    auto *acties = new QHBoxLayout;
    acties->addWidget(btTest);
    acties->addWidget(btMaakTabellen);
    acties->addStretch();
    form->addRow(acties);
    hoofd->addWidget(GroupBoxDatabase);

    auto *modus = new QGroupBox(QStringLiteral("&Zelk toegangsverificatie:"), this);
    modus->setToolTip(QStringLiteral("Toegangsverificatie"));
    auto *modusLayout = new QVBoxLayout(modus);
    RgInlogModus = new QButtonGroup(this);
    const char *items[] = {"Toegang tot PC = toegang tot Zelk", "Verifieer alleen gebruikersnaam",
                           "Vraag ook om Zelk-wachtwoord"};
    // Button ids 0 to 2 are the values stored in Verbinding.Mode; 2 is the password mode that
    // wachtwoordInlogMogelijk guards.
    for (int i = 0; i < 3; ++i) {
        auto *knop = new QRadioButton(QString::fromUtf8(items[i]), modus);
        RgInlogModus->addButton(knop, i);
        modusLayout->addWidget(knop);
    }
    hoofd->addWidget(modus);

    btOpslaan = new QPushButton(QStringLiteral("Opslaan"), this);
    btAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    auto *knoppen = new QHBoxLayout;
    knoppen->addStretch();
    knoppen->addWidget(btOpslaan);
    knoppen->addWidget(btAnnuleren);
    hoofd->addLayout(knoppen);
    hoofd->addStretch();

    // textEdited fires only for typing, not for setText, so filling the fields in
    // DatabaseAnnulerenExecute does not count as a change.
    for (QLineEdit *e : {Edit1, Edit2, Edit3, Edit4, Edit5}) {
        ZetFocusKleur(e);
        connect(e, &QLineEdit::textEdited, this, &TDatabaseBlad::verbindingGewijzigd);
    }
    ZetFocusKleur(ComboBox1);
    connect(ComboBox1, &QComboBox::activated, this, &TDatabaseBlad::ComboBox1Change);
    // A change of login mode enables save and cancel but leaves table creation alone, because the
    // connection values did not change.
    connect(RgInlogModus, &QButtonGroup::idClicked, this, &TDatabaseBlad::gewijzigd);
    connect(btOpslaan, &QPushButton::clicked, this, &TDatabaseBlad::DatabaseOpslaanExecute);
    connect(btAnnuleren, &QPushButton::clicked, this, &TDatabaseBlad::DatabaseAnnulerenExecute);
    connect(btTest, &QPushButton::clicked, this, &TDatabaseBlad::TestClick);
    connect(btMaakTabellen, &QPushButton::clicked, this, &TDatabaseBlad::MaakTabellenClick);

    vraagAdminWachtwoord = vraagWachtwoord;
    // Closes the window that holds the sheet unless that is the sheet itself or the main form,
    // then ends the main form without asking.
    beeindigProgramma = [this] {
        if (QWidget *venster = window(); venster != this && venster != Form1)
            venster->close();
        if (Form1)
            Form1->BeeindigZonderVraag();
    };
    // Starts from the stored values, with save and cancel disabled.
    DatabaseAnnulerenExecute();
}

void TDatabaseBlad::gewijzigd()
{
    btOpslaan->setEnabled(true);
    btAnnuleren->setEnabled(true);
}

void TDatabaseBlad::verbindingGewijzigd()
{
    // A test of other values says nothing about these.
    btMaakTabellen->setEnabled(false);
    gewijzigd();
}

void TDatabaseBlad::ComboBox1Change()
{
    verbindingGewijzigd();
    const QString protocol = ComboBox1->currentText();
    lbPort->clear();
    // Only a hint beside the port field; the port itself is not filled in.
    if (protocol.contains(QLatin1String("mysql")))
        lbPort->setText(QStringLiteral("(3306)"));
    if (protocol.contains(QLatin1String("fire")))
        lbPort->setText(QStringLiteral("(3050)"));
    // Host, port, account and password are enabled again after every protocol choice.
    for (QLineEdit *e : {Edit2, Edit3, Edit4, Edit5})
        e->setEnabled(true);
}

void TDatabaseBlad::DatabaseAnnulerenExecute()
{
    Edit1->setText(Verbinding.Database);
    Edit2->setText(Verbinding.Host);
    Edit3->setText(Verbinding.Port);
    Edit4->setText(Verbinding.Login);
    Edit5->setText(Verbinding.Password);
    // An unknown protocol gives index -1, so the combo shows no choice and protocol() keeps the
    // stored one.
    ComboBox1->setCurrentIndex(int(Protocollen.indexOf(Verbinding.Protocol)));
    btMaakTabellen->setEnabled(false);
    // button() gives nullptr for a mode outside 0 to 2, and then the radio buttons stay as they
    // are.
    if (QAbstractButton *knop = RgInlogModus->button(Verbinding.Mode))
        knop->setChecked(true);
    btOpslaan->setEnabled(false);
    btAnnuleren->setEnabled(false);
}

// Asking a password locks everybody out unless an administrator of this very database has one.
bool TDatabaseBlad::wachtwoordInlogMogelijk() const
{
    const int modus = RgInlogModus->checkedId();
    // Only a switch into password mode needs the check; keeping that mode or choosing another one
    // passes.
    if (modus != 2 || Verbinding.Mode == 2)
        return true;
    const DatabaseGegevens nieuw = gegevens();
    // The sheet's values must name the database that is connected now (same protocol, host, port
    // and database); account and password may differ.
    const bool dezeDatabase = dmZelkDatabase && dmZelkDatabase->Verbonden &&
                              nieuw.protocol == Verbinding.Protocol &&
                              nieuw.host == Verbinding.Host && nieuw.poort == Verbinding.Port &&
                              nieuw.database == Verbinding.Database;
    if (!dezeDatabase) {
        meldingen().toon(
            QStringLiteral("\"Vraag ook om Zelk-wachtwoord\" kan pas worden gekozen als Zelk met deze "
                           "database verbonden is.\n\rSla eerst de verbinding op, start Zelk opnieuw "
                           "en kies dan de toegangsverificatie."),
            MeldingSoort::Waarschuwing);
        return false;
    }
    const std::optional<QList<TGebruikerRij>> rijen = LeesGebruikersRijen();
    if (!rijen)
        return false; // the runner has reported why USERS could not be read
    // The USERS rows just read decide whether an administrator can still log in with a password.
    if (KanBeheerderInloggen(*rijen))
        return true;
    meldingen().toon(
        QStringLiteral("Er is in deze database nog geen applicatiebeheerder met een wachtwoord: na "
                       "deze wijziging zou niemand meer kunnen inloggen.\n\rGeef eerst onder "
                       "\"Rechten\" een gebruiker met de rol Applicatiebeheerder een wachtwoord."),
        MeldingSoort::Waarschuwing);
    return false;
}

void TDatabaseBlad::DatabaseOpslaanExecute()
{
    // Both checks come before anything changes, so a refusal leaves the settings and buttons as
    // they were.
    if (!ControleerBeheerder() || !wachtwoordInlogMogelijk())
        return;
    TVerbindingsInstellingen nieuw;
    // checkedId is -1 when no button is checked, which is stored as mode 0.
    nieuw.Mode = std::max(0, RgInlogModus->checkedId());
    nieuw.Database = Edit1->text();
    nieuw.Host = Edit2->text();
    nieuw.Port = Edit3->text();
    nieuw.Login = Edit4->text();
    nieuw.Password = Edit5->text();
    nieuw.Protocol = protocol();
    // A non-empty objection from CfgBezwaar stops the save before Verbinding changes.
    if (const QString bezwaar = CfgBezwaar(nieuw); !bezwaar.isEmpty()) {
        meldingen().toon(bezwaar, MeldingSoort::Fout);
        return;
    }
    Verbinding = nieuw;
    // This user's presence on this PC is removed while the current connection is still open,
    // because the program stops after the save.
    if (dmZelkDatabase && dmZelkDatabase->Verbonden)
        TAanwezigheid(Loginnaam, PCNaam).Verwijder();
    btOpslaan->setEnabled(false);
    btAnnuleren->setEnabled(false);
    if (!SchrijfCfg()) {
        meldingen().toon(QStringLiteral("Het configuratiebestand kon niet worden geschreven:\n\r") +
                             CfgPad(),
                         MeldingSoort::Fout);
        // When the file could not be written, save and cancel are enabled again so the user can
        // retry.
        btOpslaan->setEnabled(true);
        btAnnuleren->setEnabled(true);
        return;
    }
    meldingen().toon(QStringLiteral(
        "Na een herstart worden de nieuwe instellingen overgenomen.\n\rZelk wordt nu gestopt."));
    LaatWachtendeBerichtenToe();
    if (beeindigProgramma)
        beeindigProgramma();
}

QString TDatabaseBlad::protocol() const
{
    // A protocol the list does not offer (the embedded database's "firebird-3.0") shows no
    // choice; it stays as it is unless another one is chosen.
    return ComboBox1->currentIndex() >= 0 ? ComboBox1->currentText() : Verbinding.Protocol;
}

DatabaseGegevens TDatabaseBlad::gegevens() const
{
    // The values must follow DatabaseGegevens' member order: protocol, host, port, database,
    // account, password.
    return {protocol(),
            Edit2->text(),
            Edit3->text(),
            Edit1->text(),
            Edit4->text(),
            Edit5->text()};
}

void TDatabaseBlad::TestClick()
{
    if (!ControleerBeheerder())
        return;
    // Table creation is enabled exactly when this test succeeds; a failed test disables it again.
    btMaakTabellen->setEnabled(TestDatabaseVerbinding(gegevens()));
}

void TDatabaseBlad::MaakTabellenClick()
{
    if (!ControleerBeheerder() || !vraagAdminWachtwoord)
        return;
    const std::optional<QString> wachtwoord = vraagAdminWachtwoord();
    if (!wachtwoord)
        return;
    // The tables are made with the values on screen, which are not yet saved into Verbinding.
    MaakNieuweTabellenAan(gegevens(), *wachtwoord, true);
}

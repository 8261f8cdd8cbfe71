/*
 * Lays out the maintenance page: two bulk updates of the article table, a table-check dialog and,
 * on MySQL only, a table repair with a result list. Each action first requires
 * ControleerBeheerder. The two bulk updates also ask for confirmation, then run under a wait
 * cursor and a shared progress dialog. They report their counts, as a warning instead of
 * information when any article failed. The repair walks every table name the database gives,
 * repairs the tables one by one while updating the list and bar, and reports how many failed.
 */
#include "core/admin/onderhoud/frameonderhoud.h"

#include "core/admin/onderhoud/dlgbestandcontrole.h"
#include "core/admin/onderhoud/onderhoud.h"
#include "core/algemeen/bezigpomp.h"
#include "core/algemeen/meldingen.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/toegang/beheerder.h"
#include "core/venster/voortgangdialoog.h"
#include "core/venster/zandloper.h"
#include "core/venster/zelkframe.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace {

// Runs a bulk update under the shared progress dialog with its caption.
template <typename Werk> auto metVoortgang(const QString &titel, Werk werk)
{
    // The progress object exists only while werk runs; werk receives its reporter and its result
    // is passed back to the caller.
    const TVoortgangGetoond voortgang(titel);
    return werk(voortgang.Melder());
}

} // namespace

TFrameOnderhoud::TFrameOnderhoud(QWidget *parent)
    : QWidget(parent)
{
    auto *hoofd = new QVBoxLayout(this);
    auto *artikel = new QGroupBox(QStringLiteral("Artikelbestand"), this);
    auto *artikelLayout = new QHBoxLayout(artikel);
    btToepassenBTW = new QPushButton(QStringLiteral("Toepassen BTW..."), artikel);
    btToepassenBTW->setToolTip(
        QStringLiteral("Reken bij alle artikelen de nieuwe verkoopprijs incl uit."));
    btToepassenValuta = new QPushButton(QStringLiteral("Toepassen Valuta..."), artikel);
    btToepassenValuta->setToolTip(
        QStringLiteral("Pas bij alle artikelen de verkoopprijs aan volgens de nieuwe koersen..."));
    artikelLayout->addWidget(btToepassenBTW);
    artikelLayout->addWidget(btToepassenValuta);
    artikelLayout->addStretch();
    hoofd->addWidget(artikel);

    auto *controle = new QGroupBox(QStringLiteral("Bestandscontrole"), this);
    auto *controleLayout = new QHBoxLayout(controle);
    Button22 = new QPushButton(QStringLiteral("Controleer..."), controle);
    controleLayout->addWidget(Button22);
    controleLayout->addStretch();
    hoofd->addWidget(controle);

    GroupBox1 = new QGroupBox(QStringLiteral("Repareren:"), this);
    auto *repLayout = new QVBoxLayout(GroupBox1);
    Button1 = new QPushButton(QStringLiteral("Repareer tabellen"), GroupBox1);
    Button1->setToolTip(QStringLiteral("Repair kan in 99.9% van de gevallen een kapotte tabel "
                                       "repareren. Zo niet, zet de backup terug."));
    repLayout->addWidget(Button1, 0, Qt::AlignLeft);
    auto *resultaat = new QGroupBox(QStringLiteral("Resultaat:"), GroupBox1);
    auto *resLayout = new QVBoxLayout(resultaat);
    ListBox1 = new QListWidget(resultaat);
    resLayout->addWidget(ListBox1);
    repLayout->addWidget(resultaat, 1);
    ProgressBar1 = new QProgressBar(GroupBox1);
    repLayout->addWidget(ProgressBar1);
    hoofd->addWidget(GroupBox1, 1);
    hoofd->addStretch();

    connect(btToepassenBTW, &QPushButton::clicked, this, &TFrameOnderhoud::btToepassenBTWClick);
    connect(btToepassenValuta, &QPushButton::clicked, this,
            &TFrameOnderhoud::btToepassenValutaClick);
    connect(Button22, &QPushButton::clicked, this, &TFrameOnderhoud::Button22Click);
    connect(Button1, &QPushButton::clicked, this, &TFrameOnderhoud::Button1Click);
}

void TFrameOnderhoud::InitFrame()
{
    HelpOnderwerp = QStringLiteral("Tabblad Onderhoud");
    QFont f = font();
    f.setFamily(basisfont);
    setFont(f);
    // The repair group is hidden unless the database is MySQL; Button1Click tests IsMySQL again
    // itself.
    GroupBox1->setVisible(IsMySQL);
}

void TFrameOnderhoud::btToepassenBTWClick()
{
    // Through short-circuiting, the confirmation is asked only of an administrator, and a No
    // leaves the table untouched.
    if (!ControleerBeheerder() ||
        !meldingen().vraagJaNee(
            QStringLiteral(
                "De artikel-tabel wordt bijgewerkt met de nieuwe BTW-percentages.\n\rDoorgaan?"),
            QStringLiteral("Bevestigen")))
        return;
    TBTWBijwerking uitkomst;
    {
        Zandloper z;
        uitkomst = metVoortgang(QStringLiteral("Bijwerken BTW"),
                                [](const TVoortgang &v) { return BijwerkenBTW(v); });
    }
    QString tekst = QStringLiteral("Bijgewerkt: ") + QString::number(uitkomst.bijgewerkt) +
                    QStringLiteral(" artikelen");
    // Skipped articles are mentioned only when there are any; for example, 120 updated and 3
    // skipped give two lines.
    if (uitkomst.overgeslagen > 0)
        tekst += QStringLiteral("\n\rNiet bijgewerkt (BTW-code onbekend): ") +
                 QString::number(uitkomst.overgeslagen) + QStringLiteral(" artikelen");
    tekst += MislukteArtikelenTekst(uitkomst.mislukt);
    // The message is a warning only when at least one article failed to update.
    meldingen().toon(tekst, uitkomst.mislukt.aantal > 0 ? MeldingSoort::Waarschuwing
                                                        : MeldingSoort::Informatie);
}

void TFrameOnderhoud::btToepassenValutaClick()
{
    if (!ControleerBeheerder() ||
        !meldingen().vraagJaNee(
            QStringLiteral(
                "De artikel-tabel wordt bijgewerkt met de nieuwe valuta-koersen.\n\rDoorgaan?"),
            QStringLiteral("Bevestigen")))
        return;
    TValutaBijwerking uitkomst;
    {
        Zandloper z;
        uitkomst = metVoortgang(QStringLiteral("Bijwerken valuta-koersen"),
                                [](const TVoortgang &v) { return BijwerkenValutaKoersen(v); });
    }
    // Articles without a purchase currency get their own notice, shown before the count of
    // recalculated articles.
    if (uitkomst.zonderInkoopvaluta > 0)
        meldingen().toon(QString::number(uitkomst.zonderInkoopvaluta) +
                         QStringLiteral(" artikel(en) hebben geen inkoopvaluta."));
    meldingen().toon(QStringLiteral("Bijgewerkt: ") + QString::number(uitkomst.herberekend) +
                         QStringLiteral(" artikelen") + MislukteArtikelenTekst(uitkomst.mislukt),
                     uitkomst.mislukt.aantal > 0 ? MeldingSoort::Waarschuwing
                                                 : MeldingSoort::Informatie);
}

void TFrameOnderhoud::Button22Click()
{
    if (!ControleerBeheerder())
        return;
    TdlgBestandcontrole dialoog(this);
    dialoog.exec();
}

void TFrameOnderhoud::Button1Click()
{
    // The repair runs only on MySQL, for an administrator, and with a database open.
    if (!IsMySQL || !ControleerBeheerder() || !dmZelkDatabase)
        return;
    QStringList tabellen;
    dmZelkDatabase->GeefTabelnamen(tabellen);
    ListBox1->clear();
    ListBox1->addItems(tabellen);
    Zandloper z;
    // Lets the freshly filled list and the wait cursor appear before the first table is repaired.
    LaatWachtendeBerichtenToe();
    // The max keeps the range from going negative: with no tables it becomes 0..0.
    ProgressBar1->setRange(0, std::max(0, int(tabellen.size()) - 1));
    int mislukt = 0;
    for (int i = 0; i < tabellen.size(); ++i) {
        // Highlights the table that is being repaired.
        ListBox1->setCurrentRow(i);
        const QString melding = RepareerTabel(tabellen.at(i));
        ProgressBar1->setValue(i + 1);
        // Each row then shows its table name followed by the repair's message.
        ListBox1->item(i)->setText(tabellen.at(i) + QStringLiteral(" --  ") + melding);
        LaatWachtendeBerichtenToe();
        // A negative PauzeMs is treated as no pause between tables.
        QThread::msleep(std::max(0, PauzeMs));
        // ReparatieInOrde judges the message, and each table whose repair is not in order counts
        // once.
        if (!ReparatieInOrde(melding))
            ++mislukt;
    }
    const QString advies =
        QStringLiteral("Probeer nogmaals, als enig ingelogde gebruiker, of gebruik een backup");
    // One failure gets the singular wording; for example, 3 failures give "Er zijn 3 tabellen ..."
    // followed by the advice.
    if (mislukt == 0)
        meldingen().toon(QStringLiteral("Gereed, geen fouten geconstateerd."));
    else if (mislukt == 1)
        meldingen().toon(QStringLiteral("Er is één tabel die niet kan worden gerepareerd.") +
                         QStringLiteral("\n\r") + advies);
    else
        meldingen().toon(QStringLiteral("Er zijn ") + QString::number(mislukt) +
                         QStringLiteral(" tabellen die niet gerepareerd kunnen worden.") +
                         QStringLiteral("\n\r") + advies);
}

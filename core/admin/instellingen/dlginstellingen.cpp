/*
 * Builds the options dialog: a tree of node texts on the left, always fully expanded, and on the
 * right a title label over InstPanel, which hosts at most one frame at a time. Every selection
 * goes through RzTreeView1Click. It closes the current frame with SluitFrames, checks the role for
 * AlleenBeheerders nodes, and then builds, places and starts the frame for the node text. FormShow
 * runs once, on the first show, and after a start-up error locks the tree on the Database node.
 * Closing the dialog and destroying it both close the hosted frame through SluitFrames.
 */
#include "core/admin/instellingen/dlginstellingen.h"

#include "core/admin/gebruikers/framerechten.h"
#include "core/admin/instellingen/frameinstellingen.h"
#include "core/admin/onderhoud/frameonderhoud.h"
#include "core/algemeen/meldingen.h"
#include "core/instellingen/zelkinstellingen.h"
#include "core/toegang/beheerder.h"
#include "core/venster/paginaregister.h"
#include "core/venster/zelkmain.h"
#include "platform/db/zelkdataset.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Node texts that only an administrator (IsBeheerder) may open; for anyone else the panel shows
// "Niet Beschikbaar" instead of a frame.
const QStringList AlleenBeheerders = {
    QStringLiteral("Rechten"), QStringLiteral("Database"), QStringLiteral("Bedrijfsgegevens"),
    QStringLiteral("Onderhoud"), QStringLiteral("Administratief")};

struct TBladNode
{
    const char *tekst;
    TFrameInstellingen::Blad blad;
};
// Maps node texts to the sheet TFrameInstellingen shows for them. "Instellingen", "Rechten" and
// "Onderhoud" have no entry, so choosing the "Instellingen" group node opens no frame at all.
const TBladNode BladNodes[] = {
    {"Database", TFrameInstellingen::Database},
    {"Bedrijfsgegevens", TFrameInstellingen::Bedrijfsgegevens},
    {"Administratief", TFrameInstellingen::Administratief},
    {"Lokaal", TFrameInstellingen::Lokaal},
    {"Persoonlijk", TFrameInstellingen::Persoonlijk},
};

// The users page changes USERS rows: an administrator's work, checked at every write.
void bewaakMetRol(ZelkDataset *ds)
{
    if (!ds)
        return;
    // The existing handlers are kept and run only after ControleerBeheerder passes, because &&
    // stops at the first false; an empty handler counts as approval.
    auto eigen = ds->beforePost;
    ds->beforePost = [eigen] { return ControleerBeheerder() && (!eigen || eigen()); };
    auto eigenWissen = ds->beforeDelete;
    ds->beforeDelete = [eigenWissen] {
        return ControleerBeheerder() && (!eigenWissen || eigenWissen());
    };
}

// Runs during static initialisation of this file, so the opties hook opens this dialog over Form1
// without any explicit set-up call.
[[maybe_unused]] const bool geregistreerd = [] {
    GeregistreerdeKoppelingen().opties = [] { ToonOpties(Form1); };
    return true;
}();

} // namespace

TdlgInstellingen::TdlgInstellingen(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Zelk opties"));
    auto *hoofd = new QVBoxLayout(this);
    auto *midden = new QHBoxLayout;
    RzTreeView1 = new QTreeWidget(this);
    RzTreeView1->setHeaderHidden(true);
    RzTreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The user can't collapse nodes; FormShow expands them all.
    RzTreeView1->setItemsExpandable(false);
    auto node = [](const QString &tekst) { return new QTreeWidgetItem({tekst}); };
    RzTreeView1->addTopLevelItem(node(QStringLiteral("Database")));
    RzTreeView1->addTopLevelItem(node(QStringLiteral("Rechten")));
    RzTreeView1->addTopLevelItem(node(QStringLiteral("Bedrijfsgegevens")));
    QTreeWidgetItem *instellingen = node(QStringLiteral("Instellingen"));
    instellingen->addChildren({node(QStringLiteral("Administratief")),
                               node(QStringLiteral("Lokaal")),
                               node(QStringLiteral("Persoonlijk"))});
    RzTreeView1->addTopLevelItem(instellingen);
    RzTreeView1->addTopLevelItem(node(QStringLiteral("Onderhoud")));
    RzTreeView1->setFixedWidth(180);
    midden->addWidget(RzTreeView1);

    auto *rechts = new QVBoxLayout;
    TitelPanel = new QLabel(QStringLiteral("Keuze"), this);
    QFont vet = TitelPanel->font();
    vet.setBold(true);
    TitelPanel->setFont(vet);
    TitelPanel->setStyleSheet(QStringLiteral("color: blue;"));
    rechts->addWidget(TitelPanel);
    InstPanel = new QWidget(this);
    auto *panelLayout = new QVBoxLayout(InstPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    PanelTekst = new QLabel(InstPanel);
    PanelTekst->setAlignment(Qt::AlignCenter);
    panelLayout->addWidget(PanelTekst);
    rechts->addWidget(InstPanel, 1);
    midden->addLayout(rechts, 1);
    hoofd->addLayout(midden, 1);

    auto *knoppen = new QDialogButtonBox(this);
    knoppen->addButton(QStringLiteral("Sluiten"), QDialogButtonBox::RejectRole);
    connect(knoppen, &QDialogButtonBox::rejected, this, &QDialog::reject);
    hoofd->addWidget(knoppen);

    // Both signals call the handler, so one click can arrive twice; the m_laatsteNode check in
    // RzTreeView1Click turns the second call into a no-op.
    connect(RzTreeView1, &QTreeWidget::itemClicked, this, &TdlgInstellingen::RzTreeView1Click);
    connect(RzTreeView1, &QTreeWidget::currentItemChanged, this,
            &TdlgInstellingen::RzTreeView1Click);
    resize(860, 640);
}

TdlgInstellingen::~TdlgInstellingen()
{
    SluitFrames();
}

void TdlgInstellingen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs on the first show only, not when the dialog is shown again.
    if (!m_getoond) {
        m_getoond = true;
        FormShow();
    }
}

void TdlgInstellingen::FormShow()
{
    // Cleared so that the first selection always builds its frame.
    m_laatsteNode.clear();
    TitelPanel->clear();
    RzTreeView1->expandAll();
    // Any StartFout above zero opens the Database node first and then disables the tree, so no
    // other node can be chosen.
    if (StartFout > 0) {
        KiesNode(QStringLiteral("Database"));
        RzTreeView1->setEnabled(false);
    }
}

void TdlgInstellingen::KiesNode(const QString &tekst)
{
    // MatchRecursive is needed to find the children of "Instellingen", such as "Lokaal"; with
    // duplicate texts the first match wins.
    const QList<QTreeWidgetItem *> gevonden =
        RzTreeView1->findItems(tekst, Qt::MatchExactly | Qt::MatchRecursive);
    if (gevonden.isEmpty())
        return;
    {
        // Blocking the tree's signals keeps currentItemChanged from calling the handler, so it
        // runs exactly once, from the call below.
        const QSignalBlocker stil(RzTreeView1);
        RzTreeView1->setCurrentItem(gevonden.first());
    }
    RzTreeView1Click();
}

void TdlgInstellingen::RzTreeView1Click()
{
    // m_bezig makes a call that arrives while a frame is being built return at once.
    if (m_bezig || !RzTreeView1->currentItem())
        return;
    const QString tekst = RzTreeView1->currentItem()->text(0);
    if (tekst == m_laatsteNode)
        return;
    m_bezig = true;
    // SluitFrames clears TitelPanel, so the title must be set after it.
    SluitFrames();
    m_laatsteNode = tekst;
    TitelPanel->setText(QStringLiteral("  ") + tekst);

    // Example: a non-administrator choosing "Onderhoud" sees the title and "Niet Beschikbaar", and
    // no frame is built. m_bezig must be reset on this early return.
    if (AlleenBeheerders.contains(tekst) && !IsBeheerder()) {
        PanelTekst->setText(QStringLiteral("Niet Beschikbaar"));
        PanelTekst->show();
        m_bezig = false;
        return;
    }
    PanelTekst->clear();
    PanelTekst->hide();

    if (tekst == QLatin1String("Rechten")) {
        Rechten = new TFrameRechten(InstPanel);
        // Ontwikkelmodus is handed over before InitFrame. The role guard is added after Starten,
        // so it wraps whatever handlers the dataset has by then.
        Rechten->Ontwikkelmodus = Ontwikkelmodus;
        Rechten->InitFrame();
        plaats(Rechten);
        Rechten->Starten();
        bewaakMetRol(Rechten->Dataset());
        // With Mode 0 the user gets a notice that anyone who can log in then has all rights.
        if (Verbinding.Mode == 0)
            meldingen().toon(
                QStringLiteral("Op het tabblad \"Database\" staat de "
                               "toegangsverificatie\n\ringesteld op \"Toegang tot PC = Toegang tot "
                               "Zelk\".\n\rIedereen die kan inloggen heeft dan ALLE rechten."));
    } else if (tekst == QLatin1String("Onderhoud")) {
        Onderhoud = new TFrameOnderhoud(InstPanel);
        Onderhoud->InitFrame();
        plaats(Onderhoud);
        Onderhoud->Starten();
    } else {
        // No break is needed: the texts are unique, so at most one frame is created. ToonBlad
        // picks the sheet before InitFrame and Starten run.
        for (const TBladNode &n : BladNodes) {
            if (tekst != QLatin1String(n.tekst))
                continue;
            Instellingen = new TFrameInstellingen(InstPanel);
            Instellingen->ToonBlad(n.blad);
            Instellingen->InitFrame();
            plaats(Instellingen);
            Instellingen->Starten();
        }
    }
    m_bezig = false;
}

void TdlgInstellingen::plaats(QWidget *frame)
{
    // Frames go into InstPanel's layout, below the hidden PanelTekst.
    InstPanel->layout()->addWidget(frame);
    frame->show();
}

void TdlgInstellingen::SluitFrames()
{
    if (TitelPanel)
        TitelPanel->clear();
    // Each frame gets Sluiten before delete, and its pointer is reset. When done and then the
    // destructor both call this, the second call closes nothing more.
    if (Rechten) {
        Rechten->Sluiten();
        delete Rechten;
        Rechten = nullptr;
    }
    if (Instellingen) {
        Instellingen->Sluiten();
        delete Instellingen;
        Instellingen = nullptr;
    }
    if (Onderhoud) {
        Onderhoud->Sluiten();
        delete Onderhoud;
        Onderhoud = nullptr;
    }
}

void TdlgInstellingen::done(int result)
{
    SluitFrames();
    // Cleared so that, if the dialog is shown again, choosing the same node builds its frame anew.
    m_laatsteNode.clear();
    QDialog::done(result);
}

void ToonOpties(QWidget *parent)
{
    // The dialog lives on the stack, so it is destroyed, and its frames closed, when exec returns.
    TdlgInstellingen dialoog(parent);
    dialoog.exec();
}

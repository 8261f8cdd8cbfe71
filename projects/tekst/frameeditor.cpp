/*
 * Provides the word-processor tab: a RichTextEdit with two toolbars, a button that fills in
 * company data, and a menu of file, insert and format commands. The frame registers itself for
 * TabTekst during static initialisation. InitFrame hands the editor to the shared WPActions,
 * Starten loads the stored Tekstdocument into it, and Sluiten writes the editor's RTF back and
 * stores it. The destructor releases WPActions only while it still points at this editor. File
 * commands keep the current file name in m_bestand, which Opslaan reuses and Nieuw clears. Most
 * formatting dialogs read the block or character format at the cursor, edit a copy and write it
 * back.
 */
#include "projects/tekst/frameeditor.h"

#include "core/algemeen/meldingen.h"
#include "core/database/zelkblob.h"
#include "core/database/zelkdatabase.h"
#include "core/instellingen/gebruikersinstellingen.h"
#include "core/venster/paginaregister.h"
#include "core/venster/tabbladen.h"
#include "platform/links/linkopener.h"
#include "platform/richtext/richtext.h"
#include "platform/richtext/richtextedit.h"
#include "platform/richtext/richtextprint.h"
#include "projects/tekst/dlgpaginainstelling.h"
#include "projects/tekst/dlgtekstvoorbeeld.h"
#include "projects/tekst/tekstafdruk.h"
#include "projects/tekst/tekstvuller.h"
#include "projects/tekst/wpactions.h"

#include <QAction>
#include <QActionGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {
// Runs at static initialisation; the value is kept only so that the call runs.
[[maybe_unused]] const bool geregistreerd = RegistreerPagina<TFrameEditor>(TabTekst);

const QString FiguurFilter = QStringLiteral("Grafische bestanden (*.jpg *.bmp *.png)");
const QString TekstFilter = QStringLiteral("Rich Text (*.rtf);;Alle bestanden (*)");

// Twips per centimetre: 1440 / 2.54 = 566.93. The paragraph dialogs below treat one block-format
// unit as 15 twips, so 1 cm is 37.8 units.
constexpr double TwipsPerCm = 1440 / 2.54;
} // namespace

TFrameEditor::TFrameEditor(QWidget *ouder)
    : TZelkFrame(ouder)
{
    setObjectName(QStringLiteral("FrameEditor"));
    auto *hoofd = new QVBoxLayout(this);
    hoofd->setContentsMargins(0, 0, 0, 0);
    hoofd->setSpacing(0);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    hoofd->addWidget(ToolBar1);

    WPToolBar1 = new QToolBar(this);
    WPToolBar1->setObjectName(QStringLiteral("WPToolBar1"));
    hoofd->addWidget(WPToolBar1);

    auto *paneel = new QHBoxLayout;
    paneel->setContentsMargins(4, 2, 4, 2);
    btVulIn = new QPushButton(QStringLiteral("-> rtf"), this);
    btVulIn->setToolTip(QStringLiteral("Bedrijfsgegevens tussen [ en ] invullen"));
    paneel->addWidget(btVulIn);
    paneel->addStretch(1);
    hoofd->addLayout(paneel);

    WPRichText1 = new RichTextEdit(this);
    WPRichText1->setObjectName(QStringLiteral("WPRichText1"));
    hoofd->addWidget(WPRichText1, 1);

    // Adds a text-only toolbar action and wires it to a member slot.
    auto knop = [this](const QString &tekst, void (TFrameEditor::*slot)()) {
        QAction *a = ToolBar1->addAction(tekst);
        a->setIconText(tekst); // keeps the "..." that says a dialog follows
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    knop(QStringLiteral("Afdrukvoorbeeld..."), &TFrameEditor::AfdrukvoorbeeldClick);
    QAction *randen = ToolBar1->addAction(QStringLiteral("Alinea-randen..."));
    randen->setIconText(randen->text());
    randen->setEnabled(false); // paragraphs carry no borders in this word processor
    knop(QStringLiteral("Pagina-instelling..."), &TFrameEditor::PaginaInstellingClick);
    knop(QStringLiteral("Alinea-instelling..."), &TFrameEditor::AlineaInstellingClick);
    // The insert commands sit behind a pop-up button that opens its menu on the first click.
    auto *invoegen = new QToolButton(ToolBar1);
    invoegen->setText(QStringLiteral("Invoegen..."));
    invoegen->setPopupMode(QToolButton::InstantPopup);
    auto *invoegMenu = new QMenu(invoegen);
    connect(invoegMenu->addAction(QStringLiteral("Figuur invoegen")), &QAction::triggered, this,
            &TFrameEditor::FiguurInvoegenClick);
    invoegen->setMenu(invoegMenu);
    ToolBar1->addWidget(invoegen);
    knop(QStringLiteral("Tabs..."), &TFrameEditor::TabsClick);
    knop(QStringLiteral("Tabel..."), &TFrameEditor::TabelInvoegenClick);
    knop(QStringLiteral("Symbolen..."), &TFrameEditor::SymboolInvoegenClick);
    knop(QStringLiteral("Opsomtekens..."), &TFrameEditor::OpsommingClick);

    // Called after WPRichText1 exists, because both of these connect to it.
    maakOpmaakbalk();
    maakMenu();

    connect(btVulIn, &QPushButton::clicked, this, &TFrameEditor::VulInClick);
    connect(WPRichText1, &RichTextEdit::linkClicked, this,
            &TFrameEditor::WPRichText1HyperLinkEvent);
}

TFrameEditor::~TFrameEditor()
{
    // Clears the shared WPActions only if it still targets this editor. That way it never keeps a
    // pointer to a destroyed widget and never drops another frame's editor.
    if (WPActions().Editor() == WPRichText1)
        WPActions().ZetEditor(nullptr);
}

void TFrameEditor::maakOpmaakbalk()
{
    QToolBar *b = WPToolBar1;
    auto *lettertype = new QFontComboBox(b);
    b->addWidget(lettertype);
    auto *grootte = new QComboBox(b);
    grootte->setEditable(true);
    // Common point sizes; the box is editable, so any other size can be typed in.
    for (int s : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36})
        grootte->addItem(QString::number(s));
    grootte->setCurrentText(QStringLiteral("12"));
    b->addWidget(grootte);
    // Merges only the font family, leaving the size and style of the text as they are.
    connect(lettertype, &QFontComboBox::currentFontChanged, this, [this](const QFont &f) {
        QTextCharFormat fmt;
        fmt.setFontFamilies({f.family()});
        WPRichText1->mergeCurrentCharFormat(fmt);
    });
    connect(grootte, &QComboBox::textActivated, this, [this](const QString &t) {
        // Text that is not a positive number is ignored.
        if (t.toDouble() > 0)
            WPRichText1->setFontPointSize(t.toDouble());
    });

    // Checkable action with a tooltip, used for the style toggles and the alignment group.
    auto schakel = [b](const QString &tekst, const QString &tip) {
        QAction *a = b->addAction(tekst);
        a->setToolTip(tip);
        a->setCheckable(true);
        return a;
    };
    QAction *vet = schakel(QStringLiteral("B"), QStringLiteral("Vet"));
    QAction *cursief = schakel(QStringLiteral("I"), QStringLiteral("Cursief"));
    QAction *onder = schakel(QStringLiteral("U"), QStringLiteral("Onderstreept"));
    vet->setShortcut(QKeySequence::Bold);
    cursief->setShortcut(QKeySequence::Italic);
    onder->setShortcut(QKeySequence::Underline);
    connect(vet, &QAction::triggered, this,
            [this](bool aan) { WPRichText1->setFontWeight(aan ? QFont::Bold : QFont::Normal); });
    connect(cursief, &QAction::triggered, WPRichText1, &QTextEdit::setFontItalic);
    connect(onder, &QAction::triggered, WPRichText1, &QTextEdit::setFontUnderline);
    // Keeps the toggles and boxes in step with the format at the cursor; a weight of DemiBold or
    // more counts as bold.
    connect(WPRichText1, &QTextEdit::currentCharFormatChanged, this,
            [vet, cursief, onder, lettertype, grootte](const QTextCharFormat &f) {
                vet->setChecked(f.fontWeight() >= QFont::DemiBold);
                cursief->setChecked(f.fontItalic());
                onder->setChecked(f.fontUnderline());
                const QStringList families = f.fontFamilies().toStringList();
                if (!families.isEmpty()) {
                    // Blocks currentFontChanged while the box follows the cursor; otherwise the
                    // handler above would merge the family back into the text.
                    const QSignalBlocker blok(lettertype);
                    lettertype->setCurrentFont(QFont(families.front()));
                }
                // A size of 0 means the format sets no size, and the box then keeps its last
                // value.
                if (f.fontPointSize() > 0)
                    grootte->setCurrentText(QString::number(f.fontPointSize()));
            });
    QAction *kleur = b->addAction(QStringLiteral("Kleur"));
    connect(kleur, &QAction::triggered, this, [this] {
        const QColor c = QColorDialog::getColor(WPRichText1->textColor(), this);
        // An invalid colour means the dialog was cancelled.
        if (c.isValid())
            WPRichText1->setTextColor(c);
    });
    b->addSeparator();
    // The group is exclusive, so checking one alignment unchecks the others.
    auto *uitlijning = new QActionGroup(b);
    const std::pair<const char *, Qt::Alignment> uitlijningen[] = {{"Links", Qt::AlignLeft},
                                                                   {"Centreren", Qt::AlignHCenter},
                                                                   {"Rechts", Qt::AlignRight},
                                                                   {"Uitvullen", Qt::AlignJustify}};
    for (const auto &[naam, a] : uitlijningen) {
        // The label also serves as the tooltip.
        QAction *actie = schakel(QLatin1String(naam), QLatin1String(naam));
        uitlijning->addAction(actie);
        connect(actie, &QAction::triggered, this, [this, a] { WPRichText1->setAlignment(a); });
    }
    b->addSeparator();
    connect(b->addAction(QStringLiteral("Ongedaan")), &QAction::triggered, WPRichText1,
            &QTextEdit::undo);
    connect(b->addAction(QStringLiteral("Opnieuw")), &QAction::triggered, WPRichText1,
            &QTextEdit::redo);
    b->addSeparator();
    connect(b->addAction(QStringLiteral("Zoeken")), &QAction::triggered, this, [this] {
        bool ok = false;
        const QString tekst =
            QInputDialog::getText(this, QStringLiteral("Zoeken"), QStringLiteral("Zoek:"),
                                  QLineEdit::Normal, QString(), &ok);
        // Searches forward from the cursor. On a miss it restarts once from the top, so the search
        // wraps around, and only a second miss is reported.
        if (ok && !tekst.isEmpty() && !WPRichText1->find(tekst)) {
            WPRichText1->moveCursor(QTextCursor::Start);
            if (!WPRichText1->find(tekst))
                meldingen().toon(QStringLiteral("Niet gevonden: ") + tekst);
        }
    });
    connect(b->addAction(QStringLiteral("Zoom +")), &QAction::triggered, this,
            [this] { WPRichText1->zoomIn(1); });
    connect(b->addAction(QStringLiteral("Zoom -")), &QAction::triggered, this,
            [this] { WPRichText1->zoomOut(1); });
}

void TFrameEditor::maakMenu()
{
    m_menu = new QMenu(QStringLiteral("Tekstverwerker"), this);
    // Adds a menu entry wired to a slot; the slot can be a member function or a lambda.
    auto item = [this](QMenu *menu, const QString &tekst, auto slot) {
        QAction *a = menu->addAction(tekst);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu *bestand = m_menu->addMenu(QStringLiteral("Bestand"));
    item(bestand, QStringLiteral("Nieuw"), &TFrameEditor::NieuwClick);
    item(bestand, QStringLiteral("Openen"), &TFrameEditor::OpenenClick);
    item(bestand, QStringLiteral("Opslaan"), &TFrameEditor::OpslaanClick);
    item(bestand, QStringLiteral("Opslaan Als"), &TFrameEditor::OpslaanAlsClick);
    bestand->addSeparator();
    item(bestand, QStringLiteral("Pagina-instellingen..."), &TFrameEditor::PaginaInstellingClick);
    item(bestand, QStringLiteral("Document Eigenschappen..."),
         &TFrameEditor::DocumentEigenschappenClick);
    item(bestand, QStringLiteral("Printer instellen..."), &TFrameEditor::PrinterInstellenClick);
    item(bestand, QStringLiteral("Afdrukvoorbeeld..."), &TFrameEditor::AfdrukvoorbeeldClick);
    item(bestand, QStringLiteral("Afdrukken"), &TFrameEditor::AfdrukkenClick);

    QMenu *bewerken = m_menu->addMenu(QStringLiteral("Bewerken"));
    connect(bewerken->addAction(QStringLiteral("Knippen")), &QAction::triggered, WPRichText1,
            &QTextEdit::cut);
    connect(bewerken->addAction(QStringLiteral("Kopiëren")), &QAction::triggered, WPRichText1,
            &QTextEdit::copy);
    connect(bewerken->addAction(QStringLiteral("Plakken")), &QAction::triggered, WPRichText1,
            &QTextEdit::paste);

    QMenu *invoegen = m_menu->addMenu(QStringLiteral("Invoegen"));
    item(invoegen, QStringLiteral("Figuur invoegen"), &TFrameEditor::FiguurInvoegenClick);
    item(invoegen, QStringLiteral("Invoegen symbool"), &TFrameEditor::SymboolInvoegenClick);
    item(invoegen, QStringLiteral("Invoegen bookmark"), &TFrameEditor::BookmarkInvoegenClick);
    // The hyperlink command is the shared one from WPActions, so it acts on whichever editor
    // WPActions holds.
    invoegen->addAction(WPActions().InsertHyperlink);
    item(invoegen, QStringLiteral("Tabel invoegen"), &TFrameEditor::TabelInvoegenClick);
    connect(invoegen->addAction(QStringLiteral("Paginanummer invoegen")), &QAction::triggered, this,
            [this] {
                QTextCursor c = WPRichText1->textCursor();
                // Inserts a page-number field at the cursor; the NUMPAGES entry below inserts the
                // page count instead.
                insertRichTextField(c, QStringLiteral("PAGE"));
            });
    connect(invoegen->addAction(QStringLiteral("Invoegen aantal pagina's")), &QAction::triggered,
            this, [this] {
                QTextCursor c = WPRichText1->textCursor();
                insertRichTextField(c, QStringLiteral("NUMPAGES"));
            });
    item(invoegen, QStringLiteral("Invoegen bestand"), &TFrameEditor::BestandInvoegenClick);

    QMenu *opmaak = m_menu->addMenu(QStringLiteral("Opmaak"));
    item(opmaak, QStringLiteral("Alineastijl"), &TFrameEditor::AlineastijlClick);
    item(opmaak, QStringLiteral("Inspringen en regelafstand"),
         &TFrameEditor::AlineaInstellingClick);
    item(opmaak, QStringLiteral("Opsomming en nummering"), &TFrameEditor::OpsommingClick);
    item(opmaak, QStringLiteral("Tabstops"), &TFrameEditor::TabsClick);
    opmaak->addAction(QStringLiteral("Randen"))->setEnabled(false);
    QMenu *cel = opmaak->addMenu(QStringLiteral("Cell Alignment"));
    const char *cellen[] = {"Cel - boven", "Cel - midden", "Cel - onder"};
    // Indexes 0, 1 and 2 follow the labels top, middle and bottom, and are passed on unchanged.
    for (int i = 0; i < 3; ++i)
        connect(cel->addAction(QLatin1String(cellen[i])), &QAction::triggered, this,
                [this, i] { WPRichText1->setCellVerticalAlignment(i); });

    Knoppenbalk = m_menu->addAction(QStringLiteral("Knoppenbalk"));
    Knoppenbalk->setCheckable(true);
    // Starts checked, to match ToolBar1, which is visible at first.
    Knoppenbalk->setChecked(true);
    connect(Knoppenbalk, &QAction::triggered, this, &TFrameEditor::KnoppenbalkClick);
}

void TFrameEditor::InitFrame()
{
    HelpOnderwerp = QStringLiteral("Tabblad Tekst");
    // An empty basisfont leaves the frame's font unchanged.
    if (!basisfont.isEmpty()) {
        QFont f = font();
        f.setFamily(basisfont);
        setFont(f);
    }
    // From here on, the shared actions such as the hyperlink command act on this editor.
    WPActions().ZetEditor(WPRichText1);
}

void TFrameEditor::Starten()
{
    // Tekstdocument holds what Sluiten last stored from rtf().
    WPRichText1->loadDocument(Tekstdocument);
    WPRichText1->setFocus();
}

void TFrameEditor::Sluiten()
{
    // Kept in the database at once as well as at exit, so a crash loses at most this visit.
    Tekstdocument = WPRichText1->rtf();
    BewaarTekstdocument();
}

void TFrameEditor::WPRichText1HyperLinkEvent(const QString &doel)
{
    // Pending database changes are saved before the link is followed.
    if (dmZelkDatabase)
        dmZelkDatabase->SaveChanges();
    // A target that starts with # names a bookmark in this document: #inleiding jumps to the
    // bookmark inleiding.
    if (doel.startsWith(QLatin1Char('#'))) {
        WPRichText1->goToBookmark(doel.mid(1));
        return;
    }
    // Every other target goes to openLink.
    openLink(doel);
}

void TFrameEditor::VulInClick()
{
    VulBedrijfsgegevensIn(*WPRichText1->document());
}

void TFrameEditor::KnoppenbalkClick()
{
    // The menu check decides only ToolBar1's visibility; the formatting bar stays visible.
    ToolBar1->setVisible(Knoppenbalk->isChecked());
}

void TFrameEditor::AfdrukkenClick()
{
    // Choosing the printer and printing are left to KiesPrinterEnDrukAf; its result is not used
    // here.
    KiesPrinterEnDrukAf(WPRichText1->document(), this);
}

void TFrameEditor::PrinterInstellenClick()
{
    TdlgTekstPrinter dlg(QStringLiteral("Printer instellen"), this);
    // Only an accepted dialog replaces the shared TekstPrinter.
    if (dlg.exec() == QDialog::Accepted)
        TekstPrinter() = dlg.Printer();
}

void TFrameEditor::AfdrukvoorbeeldClick()
{
    // Modal; the preview reads the live document, so nothing needs to be copied back.
    TdlgTekstVoorbeeld voorbeeld(WPRichText1->document(), this);
    voorbeeld.exec();
}

void TFrameEditor::PaginaInstellingClick()
{
    TdlgPaginaInstelling dlg(this);
    // Starts from the editor's current page, including a paper size of its own.
    dlg.ZetPagina(WPRichText1->page());
    if (dlg.exec() != QDialog::Accepted)
        return;
    WPRichText1->setPage(dlg.Pagina());
    // Marks the document as modified, so the page change counts as an edit like any other.
    WPRichText1->document()->setModified(true);
}

void TFrameEditor::FiguurInvoegenClick()
{
    const QString bestand = QFileDialog::getOpenFileName(this, QStringLiteral("Figuur invoegen"),
                                                         QDir::homePath(), FiguurFilter);
    // An empty name means the file dialog was cancelled; a file that is not an image reports an
    // error.
    if (!bestand.isEmpty() && !WPRichText1->insertImageFile(bestand))
        meldingen().toon(QStringLiteral("Geen figuur: ") + bestand, MeldingSoort::Fout);
}

void TFrameEditor::BookmarkInvoegenClick()
{
    bool ok = false;
    const QString naam =
        QInputDialog::getText(this, QStringLiteral("Insert Bookmark:"), QStringLiteral("Name"),
                              QLineEdit::Normal, QString(), &ok)
            .trimmed();
    // The name is trimmed, and an empty or cancelled name inserts nothing.
    if (ok && !naam.isEmpty())
        WPRichText1->insertBookmark(naam);
}

void TFrameEditor::TabelInvoegenClick()
{
    QDialog dlg(this);
    dlg.setWindowTitle(QStringLiteral("Tabel invoegen"));
    auto *vorm = new QFormLayout(&dlg);
    auto *kolommen = new QSpinBox(&dlg);
    // Columns from 1 to 20 and rows from 1 to 200, 2 x 2 by default; insertTable takes the rows
    // first.
    kolommen->setRange(1, 20);
    kolommen->setValue(2);
    auto *rijen = new QSpinBox(&dlg);
    rijen->setRange(1, 200);
    rijen->setValue(2);
    vorm->addRow(QStringLiteral("Kolommen:"), kolommen);
    vorm->addRow(QStringLiteral("Rijen:"), rijen);
    auto *knoppen = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    vorm->addRow(knoppen);
    connect(knoppen, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    connect(knoppen, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    if (dlg.exec() == QDialog::Accepted)
        WPRichText1->insertTable(rijen->value(), kolommen->value());
}

void TFrameEditor::SymboolInvoegenClick()
{
    // One string split on spaces, so each symbol is one list item; the list is not editable, so
    // only these symbols can be chosen.
    const QStringList symbolen =
        QString::fromUtf8("€ © ® ™ ° ± × ÷ ½ ¼ ¾ § ¶ • – — … « » ‘ ’ “ ” ✓ ☎ ✉ → ← ↑ ↓ µ ² ³")
            .split(QLatin1Char(' '));
    bool ok = false;
    const QString s = QInputDialog::getItem(this, QStringLiteral("Symbolen"),
                                            QStringLiteral("Symbool:"), symbolen, 0, false, &ok);
    if (ok)
        WPRichText1->insertPlainText(s);
}

void TFrameEditor::OpsommingClick()
{
    const QStringList soorten{
        QStringLiteral("Geen"), QStringLiteral("Opsomtekens"), QStringLiteral("Nummering 1, 2, 3"),
        QStringLiteral("Letters a, b, c"), QStringLiteral("Romeins i, ii, iii")};
    // Same order as soorten, so the chosen label's index picks the style: Letters a, b, c is index
    // 3, which gives ListLowerAlpha.
    const QTextListFormat::Style stijlen[] = {
        QTextListFormat::ListStyleUndefined, QTextListFormat::ListDisc,
        QTextListFormat::ListDecimal, QTextListFormat::ListLowerAlpha,
        QTextListFormat::ListLowerRoman};
    bool ok = false;
    const QString keuze = QInputDialog::getItem(this, QStringLiteral("Opsomming en nummering"),
                                                QStringLiteral("Soort:"), soorten, 1, false, &ok);
    if (!ok)
        return;
    QTextCursor c = WPRichText1->textCursor();
    const int i = int(soorten.indexOf(keuze));
    // Geen (index 0) takes the paragraph out of its list and resets the indent the list gave it.
    if (i <= 0) {
        if (QTextList *lijst = c.currentList())
            lijst->remove(c.block());
        QTextBlockFormat b = c.blockFormat();
        b.setIndent(0);
        c.setBlockFormat(b);
        return;
    }
    // Any other choice turns the paragraph at the cursor into a new list of that style.
    c.createList(stijlen[i]);
}

void TFrameEditor::AlineaInstellingClick()
{
    // Copies the paragraph format at the cursor; the copy is written back only on OK.
    QTextCursor c = WPRichText1->textCursor();
    QTextBlockFormat b = c.blockFormat();
    QDialog dlg(this);
    dlg.setWindowTitle(QStringLiteral("Inspringen en regelafstand"));
    auto *vorm = new QFormLayout(&dlg);
    // Spin box that shows a block-format length in cm: 75.6 units is 75.6 * 15 / 566.93 = 2.00 cm.
    // The range of -20 to 20 allows a negative first-line indent.
    auto cm = [&dlg](double eenheden) {
        auto *s = new QDoubleSpinBox(&dlg);
        s->setRange(-20, 20);
        s->setDecimals(2);
        s->setSuffix(QStringLiteral(" cm"));
        s->setValue(eenheden * 15 / TwipsPerCm);
        return s;
    };
    QDoubleSpinBox *links = cm(b.leftMargin()), *rechts = cm(b.rightMargin()),
                   *eerste = cm(b.textIndent()), *voor = cm(b.topMargin()),
                   *na = cm(b.bottomMargin());
    auto *afstand = new QComboBox(&dlg);
    // The spacing box always opens on Enkel, whatever the paragraph had; OK writes whichever
    // spacing is chosen.
    afstand->addItems(
        {QStringLiteral("Enkel"), QStringLiteral("1,5 regel"), QStringLiteral("Dubbel")});
    vorm->addRow(QStringLiteral("Links:"), links);
    vorm->addRow(QStringLiteral("Rechts:"), rechts);
    vorm->addRow(QStringLiteral("Eerste regel:"), eerste);
    vorm->addRow(QStringLiteral("Ruimte voor:"), voor);
    vorm->addRow(QStringLiteral("Ruimte na:"), na);
    vorm->addRow(QStringLiteral("Regelafstand:"), afstand);
    auto *knoppen = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    vorm->addRow(knoppen);
    connect(knoppen, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    connect(knoppen, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // Converts from cm back to units, the inverse of cm above.
    auto eenheden = [](QDoubleSpinBox *s) { return s->value() * TwipsPerCm / 15; };
    b.setLeftMargin(eenheden(links));
    b.setRightMargin(eenheden(rechts));
    b.setTextIndent(eenheden(eerste));
    b.setTopMargin(eenheden(voor));
    b.setBottomMargin(eenheden(na));
    const int procent[] = {100, 150, 200};
    // Index 0, 1 or 2 gives 100, 150 or 200 percent of the normal line height.
    b.setLineHeight(procent[afstand->currentIndex()], QTextBlockFormat::ProportionalHeight);
    c.setBlockFormat(b);
}

void TFrameEditor::AlineastijlClick()
{
    const QStringList stijlen{QStringLiteral("Standaard"), QStringLiteral("Kop 1"),
                              QStringLiteral("Kop 2"), QStringLiteral("Kop 3")};
    bool ok = false;
    const QString keuze = QInputDialog::getItem(this, QStringLiteral("Alineastijl"),
                                                QStringLiteral("Stijl:"), stijlen, 0, false, &ok);
    if (!ok)
        return;
    const int i = int(stijlen.indexOf(keuze));
    // Point sizes in the order of stijlen: Standaard 12 and normal weight, Kop 1 18, Kop 2 15 and
    // Kop 3 13, the headings bold.
    const double grootte[] = {12, 18, 15, 13};
    QTextCursor c = WPRichText1->textCursor();
    // Selects the whole paragraph under the cursor, so the style covers all of it and not only the
    // selection.
    c.select(QTextCursor::BlockUnderCursor);
    QTextCharFormat f;
    f.setFontPointSize(grootte[i]);
    f.setFontWeight(i > 0 ? QFont::Bold : QFont::Normal);
    // Merged, so colour, font family and other attributes stay as they were.
    c.mergeCharFormat(f);
}

void TFrameEditor::TabsClick()
{
    QTextCursor c = WPRichText1->textCursor();
    QTextBlockFormat b = c.blockFormat();
    QStringList nu;
    for (const QTextOption::Tab &t : b.tabPositions())
        nu << QLocale().toString(t.position * 15 / TwipsPerCm, 'f', 2);
    bool ok = false;
    const QString tekst = QInputDialog::getText(
        this, QStringLiteral("Tabstops"), QStringLiteral("Tabstops in cm, gescheiden door ;"),
        QLineEdit::Normal, nu.join(QStringLiteral("; ")), &ok);
    if (!ok)
        return;
    QList<QTextOption::Tab> tabs;
    // Parts are separated by ';' so that a decimal comma stays unambiguous. Empty parts,
    // non-numbers and values of 0 or less are dropped, every tab becomes a left tab, and an empty
    // answer clears all tabs.
    for (const QString &deel : tekst.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        bool getal = false;
        const double waarde = QLocale().toDouble(deel.trimmed(), &getal);
        if (getal && waarde > 0)
            tabs << QTextOption::Tab(waarde * TwipsPerCm / 15, QTextOption::LeftTab);
    }
    b.setTabPositions(tabs);
    c.setBlockFormat(b);
}

void TFrameEditor::NieuwClick()
{
    // Leaves a cleared editor on the standard page with no file name, so the next Opslaan asks for
    // one.
    WPRichText1->clear();
    WPRichText1->setPage(RichTextPage()); // a new document on the standard page
    m_bestand.clear();
}

void TFrameEditor::OpenenClick()
{
    const QString bestand =
        QFileDialog::getOpenFileName(this, QStringLiteral("Openen"), QDir::homePath(), TekstFilter);
    if (bestand.isEmpty())
        return;
    QFile f(bestand);
    // An unreadable file leaves both the editor and m_bestand as they were.
    if (!f.open(QIODevice::ReadOnly)) {
        meldingen().toon(QStringLiteral("Kan niet openen: ") + bestand, MeldingSoort::Fout);
        return;
    }
    WPRichText1->loadDocument(f.readAll());
    // Remembered only after loading, so Opslaan writes back to this file.
    m_bestand = bestand;
}

bool TFrameEditor::slaOpIn(const QString &bestand)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves the old file whole.
    QSaveFile f(bestand);
    // A failure in open, write or commit gives one and the same message, and m_bestand stays
    // unchanged.
    if (!f.open(QIODevice::WriteOnly) || f.write(WPRichText1->rtf()) < 0 || !f.commit()) {
        meldingen().toon(QStringLiteral("Kan niet opslaan: ") + bestand, MeldingSoort::Fout);
        return false;
    }
    m_bestand = bestand;
    return true;
}

void TFrameEditor::OpslaanClick()
{
    // Without a file name, Opslaan behaves as Opslaan Als.
    if (m_bestand.isEmpty())
        OpslaanAlsClick();
    else
        slaOpIn(m_bestand);
}

void TFrameEditor::OpslaanAlsClick()
{
    QString bestand =
        QFileDialog::getSaveFileName(this, QStringLiteral("Opslaan Als"),
                                     m_bestand.isEmpty() ? QDir::homePath() : m_bestand,
                                     TekstFilter);
    if (bestand.isEmpty())
        return;
    // A path with no dot anywhere gets .rtf added: /home/teksten/brief becomes
    // /home/teksten/brief.rtf.
    if (!bestand.contains(QLatin1Char('.')))
        bestand += QStringLiteral(".rtf");
    slaOpIn(bestand);
}

void TFrameEditor::BestandInvoegenClick()
{
    const QString bestand = QFileDialog::getOpenFileName(this, QStringLiteral("Invoegen bestand"),
                                                         QDir::homePath(), TekstFilter);
    if (bestand.isEmpty())
        return;
    QFile f(bestand);
    // An unreadable file is ignored without a message.
    if (!f.open(QIODevice::ReadOnly))
        return;
    // Parsed into a separate document, then inserted at the cursor as a fragment, so only its
    // content enters the text.
    QTextDocument los;
    loadRichText(f.readAll(), &los);
    WPRichText1->textCursor().insertFragment(QTextDocumentFragment(&los));
}

void TFrameEditor::DocumentEigenschappenClick()
{
    // Pages are counted on a paginated copy, which is owned here and freed on return.
    std::unique_ptr<QTextDocument> pagina(paginatedCopy(WPRichText1->document()));
    const QString tekst = WPRichText1->toPlainText();
    // Words are runs of non-whitespace: "een  twee" followed by a line break and "drie" counts 3.
    const int woorden =
        int(tekst.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size());
    // Tekens counts every character of the plain text, line breaks included, and Alinea's counts
    // the document's blocks.
    meldingen().toon(QStringLiteral("Pagina's: %1\nWoorden: %2\nTekens: %3\nAlinea's: %4")
                         .arg(pagina->pageCount())
                         .arg(woorden)
                         .arg(tekst.size())
                         .arg(WPRichText1->document()->blockCount()));
}

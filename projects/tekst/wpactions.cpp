/*
 * Inserts hyperlinks into a QTextEdit set through ZetEditor. The editor is held in a QPointer, so
 * it becomes null when that editor is destroyed. InsertHyperlinkExecute first refreshes the
 * actions' enabled state, then asks for text and URL, through the replaceable function when one is
 * set and otherwise through a built-in dialog. VoegHyperlinkIn writes the link and then resets the
 * cursor format so that further typing is not part of the link. WPActions() hands out one instance
 * parented to qApp.
 */
#include "projects/tekst/wpactions.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextEdit>

namespace {

bool VraagHyperlink(QString &tekst, QString &url)
{
    // Parented to whichever window is active, so the dialog opens over the window the user is
    // working in.
    QDialog dlg(QApplication::activeWindow());
    dlg.setObjectName(QStringLiteral("InputHyperlinkDialog"));
    dlg.setWindowTitle(QStringLiteral("Insert Hyperlink"));
    auto *vorm = new QFormLayout(&dlg);
    auto *tekstEdit = new QLineEdit(tekst, &dlg);
    auto *urlEdit = new QLineEdit(url, &dlg);
    vorm->addRow(QStringLiteral("Text"), tekstEdit);
    vorm->addRow(QStringLiteral("URL"), urlEdit);
    auto *knoppen = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    vorm->addRow(knoppen);
    QObject::connect(knoppen, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(knoppen, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    tekst = tekstEdit->text();
    // Only the URL is trimmed; a URL of nothing but spaces becomes empty, and VoegHyperlinkIn then
    // inserts nothing.
    url = urlEdit->text().trimmed();
    return true;
}

TWPActions::THyperlinkVraag &hyperlinkVraag()
{
    // An empty std::function until ZetHyperlinkVraag sets one; while it is empty,
    // InsertHyperlinkExecute uses VraagHyperlink.
    static TWPActions::THyperlinkVraag vraag;
    return vraag;
}

} // namespace

TWPActions::TWPActions(QObject *ouder)
    : QObject(ouder)
{
    InsertHyperlink = new QAction(QStringLiteral("Insert Hyperlink"), this);
    // Every action in m_acties is switched on and off by ActionListUpdate.
    m_acties << InsertHyperlink;
    connect(InsertHyperlink, &QAction::triggered, this, &TWPActions::InsertHyperlinkExecute);
    // No editor is set yet, so the action starts disabled.
    ActionListUpdate();
}

void TWPActions::ZetEditor(QTextEdit *editor)
{
    m_editor = editor;
    ActionListUpdate();
}

void TWPActions::ActionListUpdate()
{
    for (QAction *actie : std::as_const(m_acties))
        actie->setEnabled(!m_editor.isNull());
}

void TWPActions::InsertHyperlinkExecute()
{
    // Refreshed first because the QPointer may have become null since the last update.
    ActionListUpdate();
    if (!m_editor)
        return;
    QString tekst = m_editor->textCursor().selectedText();
    QString url;
    const THyperlinkVraag &vraag = hyperlinkVraag();
    if (vraag ? vraag(tekst, url) : VraagHyperlink(tekst, url))
        VoegHyperlinkIn(tekst, url);
}

void TWPActions::VoegHyperlinkIn(const QString &tekst, const QString &url)
{
    if (!m_editor || url.isEmpty())
        return;
    QTextCursor cursor = m_editor->textCursor();
    QTextCharFormat link = cursor.charFormat();
    // An image format would turn the inserted text into a picture reference, so a plain format is
    // used instead.
    if (link.isImageFormat()) // right after a picture
        link = QTextCharFormat();
    link.setAnchor(true);
    link.setAnchorHref(url);
    link.setFontUnderline(true);
    link.setForeground(QColor(0, 0, 255));
    // Without text the address itself is shown: text "" and url "x" inserts "x" as the link. Any
    // selection is replaced.
    cursor.insertText(tekst.isEmpty() ? url : tekst, link);
    // Keeps font and size but drops the anchor, underline and colour. Set on the cursor, this
    // format makes the next typed character ordinary text.
    QTextCharFormat gewoon = link;
    gewoon.setAnchor(false);
    gewoon.clearProperty(QTextFormat::AnchorHref);
    gewoon.setFontUnderline(false);
    gewoon.clearForeground();
    cursor.setCharFormat(gewoon);
    m_editor->setTextCursor(cursor);
}

void TWPActions::ZetHyperlinkVraag(THyperlinkVraag vraag)
{
    hyperlinkVraag() = std::move(vraag);
}

TWPActions &WPActions()
{
    // Made with new and parented to qApp, so the application object must exist before the first
    // call.
    static auto *module = new TWPActions(qApp);
    return *module;
}

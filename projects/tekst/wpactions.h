#pragma once

// The word processor's action module: actions that work on one target editor, set by the text
// page. Without a target every action is disabled.

#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QTextEdit;

class TWPActions : public QObject
{
    Q_OBJECT

public:
    explicit TWPActions(QObject *ouder = nullptr);

    QTextEdit *Editor() const { return m_editor; }
    void ZetEditor(QTextEdit *editor);

    QAction *InsertHyperlink = nullptr;

    // Sets every action enabled exactly while an editor is set.
    void ActionListUpdate();
    // Asks text and address, then inserts the link at the editor's cursor.
    void InsertHyperlinkExecute();
    void VoegHyperlinkIn(const QString &tekst, const QString &url);

    // The string dialog (caption "Insert Hyperlink", fields "Text" and "URL"); false on cancel.
    // Tests replace it.
    using THyperlinkVraag = std::function<bool(QString &tekst, QString &url)>;
    static void ZetHyperlinkVraag(THyperlinkVraag vraag);

private:
    QPointer<QTextEdit> m_editor;
    QList<QAction *> m_acties;
};

// The module, made on first use and kept for the whole run.
TWPActions &WPActions();

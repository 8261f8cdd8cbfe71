/*
 * Loads a user's document stream into a QTextDocument and works with its bookmarks and field
 * markers. Anchor names on character fragments serve as bookmarks. A field is a one-character
 * fragment whose format carries RichTextFieldProperty.
 */
#include "platform/richtext/richtext.h"
#include "platform/richtext/richtextpage.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

void loadRichText(const QByteArray &data, QTextDocument *document)
{
    // RTF returns here, so setRichTextPage below is not called for it.
    if (isRtf(data)) {
        readRtf(data, document);
        return;
    }
    const QString text = QString::fromUtf8(data);
    if (Qt::mightBeRichText(text))
        document->setHtml(text);
    else
        document->setPlainText(text);
    setRichTextPage(document); // text without a page of its own is set on the A4 page
}

QStringList documentBookmarks(const QTextDocument *document)
{
    QStringList names;
    // Walks every fragment of every block in document order. A name already collected is skipped,
    // so each name appears once, at its first place.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            for (const QString &name : it.fragment().charFormat().anchorNames())
                if (!names.contains(name))
                    names << name;
    return names;
}

void insertRichTextField(QTextCursor &cursor, const QString &field)
{
    QTextCharFormat format = cursor.charFormat();
    format.setProperty(RichTextFieldProperty, field);
    // The field is one character, "1", whose format holds the field name.
    cursor.insertText(QStringLiteral("1"), format);
    QTextCharFormat plain = format;
    plain.clearProperty(RichTextFieldProperty);
    // The cursor's format is reset without the property, so text typed after the field does not
    // become part of the field.
    cursor.setCharFormat(plain);
}

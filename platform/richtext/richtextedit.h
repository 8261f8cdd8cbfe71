#pragma once

// The rich-text editor of the text page and the help window: a QTextEdit that lays its text out
// on the width of the printed page, opens links with one click (hand cursor) and offers the
// editing steps the page's menus need.

#include "platform/richtext/richtextpage.h"

#include <QTextCharFormat>
#include <QTextEdit>

class RichTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit RichTextEdit(QWidget *parent = nullptr);

    // The document as RTF, and a document loaded from any format a stream may hold.
    QByteArray rtf() const;
    void loadDocument(const QByteArray &data);

    // The document's page; the text is laid out on the width between its margins.
    RichTextPage page() const;
    void setPage(const RichTextPage &page);

    // Moves to a bookmark and shows it at the top; false when there is no such bookmark.
    bool goToBookmark(const QString &name);
    void insertBookmark(const QString &name);
    // False when the file is no picture.
    bool insertImageFile(const QString &path);
    void insertTable(int rows, int columns);
    // 0 top, 1 centre, 2 bottom; false outside a table.
    bool setCellVerticalAlignment(int alignment);

signals:
    void linkClicked(const QString &href);

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void keepDefaultPointSize();

    QString m_pressedLink;
};

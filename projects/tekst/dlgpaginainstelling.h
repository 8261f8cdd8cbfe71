#pragma once

#include "platform/richtext/richtextpage.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

// "Pagina-instelling": paper, orientation and margins of the text page's document.
class TdlgPaginaInstelling : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgPaginaInstelling(QWidget *ouder = nullptr);

    void ZetPagina(const RichTextPage &pagina);
    RichTextPage Pagina() const;

    QComboBox *cbPapier = nullptr;
    QRadioButton *rbStaand = nullptr;
    QRadioButton *rbLiggend = nullptr;
    QDoubleSpinBox *spLinks = nullptr;
    QDoubleSpinBox *spRechts = nullptr;
    QDoubleSpinBox *spBoven = nullptr;
    QDoubleSpinBox *spOnder = nullptr;

private:
    QSizeF m_eigenFormaat; // mm, portrait: a size from a file that the list does not hold
};

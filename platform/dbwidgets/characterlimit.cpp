/*
 * Keeps a line edit's text within a column's length in server-counted characters, and installs,
 * replaces or removes that validator as the length changes.
 */
#include "platform/dbwidgets/characterlimit.h"

#include "platform/db/zelkfield.h"

#include <QLineEdit>

CharacterLimit::CharacterLimit(int characters, QObject *parent)
    : QValidator(parent)
    , m_characters(characters)
{}

QValidator::State CharacterLimit::validate(QString &input, int &) const
{
    return ZelkField::characterCount(input) <= m_characters ? Acceptable : Invalid;
}

void CharacterLimit::apply(QLineEdit *edit, int characters)
{
    const auto *own = qobject_cast<const CharacterLimit *>(edit->validator());
    if (characters <= 0) {
        // Only a limit set here is taken away; any other validator the edit has stays.
        if (own)
            edit->setValidator(nullptr);
        return;
    }
    if (own && own->characters() == characters)
        return;
    edit->setValidator(new CharacterLimit(characters, edit));
}

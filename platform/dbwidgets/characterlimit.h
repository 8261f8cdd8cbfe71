#pragma once

#include <QValidator>

// Keeps a line edit's text within a column's length in characters as the servers count them:
// QLineEdit's own maximum counts UTF-16 units, so it would stop three emoji in a column of five.
class CharacterLimit : public QValidator
{
    Q_OBJECT
public:
    CharacterLimit(int characters, QObject *parent);
    int characters() const { return m_characters; }
    State validate(QString &input, int &pos) const override;

    // Gives the edit a limit of that many characters; a length of 0 or less takes it away.
    static void apply(class QLineEdit *edit, int characters);

private:
    int m_characters;
};

#pragma once

#include <QValidator>

// Turns what is typed into capitals as it is typed, so the field keeps the user's input as
// typed text (and writes it) instead of having it replaced from outside.
class HoofdletterValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &invoer, int &) const override
    {
        invoer = invoer.toUpper();
        return Acceptable;
    }
};

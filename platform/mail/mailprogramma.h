#pragma once

#include <QString>

// Hands a message to the workstation's default mail program with `xdg-email`, which opens its
// compose window. Every value travels as one argument of its own, never through a shell.
struct MailprogrammaBericht
{
    QString onderwerp;
    QString tekst;
    QString bijlage;   // path of one file, or empty
    QString ontvanger; // address, or empty for a message without recipients
};

// 0 when the mail program took the message; otherwise its exit code, -1 when `xdg-email` can't
// be started, 1 when it did not finish.
int StartMailprogramma(const MailprogrammaBericht &bericht);

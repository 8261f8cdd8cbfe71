#pragma once

#include <QString>

class QWidget;

// Mails one address the way this workstation is set up to ([Mail] Mailprog): 0 hands it to the
// default mail program, 1 opens the program's own SMTP dialog prefilled with the sender, server
// and copy addresses; any other value sends nothing.
void MailNaar(const QString &adres, QWidget *ouder);

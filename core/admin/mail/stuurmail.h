#pragma once

#include <QString>

// Hands a message to the workstation's default mail program, where the user completes and sends
// it. Every argument may be empty. 0 on success, otherwise the failure code, which is also shown
// as "Error sending mail (n).". The mail program takes no sender, so the sender's name and
// address are not passed on.
int StuurMail(const QString &onderwerp, const QString &tekst, const QString &bijlage,
              const QString &afzenderNaam, const QString &afzenderAdres,
              const QString &ontvangerNaam, const QString &ontvangerAdres);

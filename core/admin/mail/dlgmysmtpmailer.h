#pragma once

#include "platform/mail/mailbericht.h"

#include <QDialog>

#include <cstdint>
#include <memory>

namespace Ui {
class TdlgMySmtpMailer;
}

// The colour a focused input control of the mail dialog gets; callers set it to SelectBG.
extern std::int32_t MailerSelectBG;

// The program's own SMTP dialog ("Zelk Smtp-mailer"). The caller fills sender, server, copy
// addresses, recipients, subject and text and shows it modally; each press of "&Verzenden!"
// sends the message as it then stands, once, to every recipient and copy address.
class TdlgMySmtpMailer : public QDialog
{
    Q_OBJECT

public:
    explicit TdlgMySmtpMailer(QWidget *ouder = nullptr);
    ~TdlgMySmtpMailer() override;

    void ZetVan(const QString &van);
    void ZetSmtpServer(const QString &server);
    void ZetAan(const QString &aan);
    void ZetCC(const QString &cc);
    void ZetOnderwerp(const QString &onderwerp);
    void ZetTekst(const QString &tekst);
    void VoegBijlageToe(const QString &pad);
    // The field that has the focus when the dialog opens, by its name ("MemoAan", "MemoText").
    void ZetBeginVeld(const QString &naam);
    QStringList Bijlagen() const { return m_bijlagen; }
    QString Status() const;
    // SMTP port; 25 unless a test points the dialog elsewhere.
    void ZetPoort(int poort) { m_poort = poort; }

    // "&Verzenden!": builds the message afresh from the fields and sends it.
    void Verzend();
    // The message the fields now describe (addresses one per line, blank lines left out).
    MailBericht Bericht() const;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void werkVerzendknopBij();
    void kiesBijlage();
    void toonBijlagen();

    std::unique_ptr<Ui::TdlgMySmtpMailer> ui;
    QStringList m_bijlagen;
    int m_poort = 25;
};

#include "platform/mail/smtpverzender.h"
#include "platform/mail/mailbericht.h"

#include <curl/curl.h>

#include <cstring>
#include <memory>

namespace {

// Upload cursor: the message it points at is not owned and must outlive curl_easy_perform; positie
// counts the bytes already handed to curl.
struct Leesstand
{
    const QByteArray *data;
    qsizetype positie = 0;
};

// curl's read callback: copies whatever remains, at most grootte * aantal bytes, and moves positie
// on. Returning 0 ends the upload; a 100-byte message with a 64-byte buffer goes as 64, 36, then
// 0.
size_t LeesBericht(char *buffer, size_t grootte, size_t aantal, void *gebruiker)
{
    auto *stand = static_cast<Leesstand *>(gebruiker);
    const size_t over = size_t(stand->data->size() - stand->positie);
    const size_t n = std::min(over, grootte * aantal);
    std::memcpy(buffer, stand->data->constData() + stand->positie, n);
    stand->positie += qsizetype(n);
    return n;
}

// Deleters for the unique_ptrs below.
struct CurlVrij
{
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
struct LijstVrij
{
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

// The envelope takes the bare address, between angle brackets; a name typed with it stays in
// the message's header.
QByteArray Envelop(const QString &adres)
{
    return '<' + EnvelopAdres(adres).toUtf8() + '>';
}

} // namespace

SmtpResultaat VerstuurSmtp(const QString &server, int poort, const QString &van,
                           const QStringList &ontvangers, const QByteArray &bericht)
{
    SmtpResultaat resultaat;
    std::unique_ptr<CURL, CurlVrij> curl(curl_easy_init());
    if (!curl) {
        resultaat.fout = QStringLiteral("De mailverbinding kan niet worden gemaakt.");
        return resultaat;
    }
    std::unique_ptr<curl_slist, LijstVrij> lijst;
    // curl_slist_append returns the list's head; releasing before the call and resetting after
    // keeps the unique_ptr owning the current head.
    for (const QString &ontvanger : ontvangers)
        lijst.reset(curl_slist_append(lijst.release(), Envelop(ontvanger).constData()));

    const QByteArray url = "smtp://" + server.trimmed().toUtf8() + ":" + QByteArray::number(poort);
    const QByteArray afzender = Envelop(van);
    // stand, foutTekst, url and afzender live on this stack frame while curl holds only pointers
    // to them; this works because curl_easy_perform finishes before the function returns.
    Leesstand stand{&bericht};
    char foutTekst[CURL_ERROR_SIZE] = {};
    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, afzender.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, lijst.get());
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &LeesBericht);
    curl_easy_setopt(c, CURLOPT_READDATA, &stand);
    // The upload size is given up front, so curl knows the message's length before it reads any
    // bytes.
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(bericht.size()));
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, foutTekst);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 120L);
    // Keeps libcurl from using signals for its timeouts.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    const CURLcode code = curl_easy_perform(c);
    resultaat.gelukt = code == CURLE_OK;
    if (!resultaat.gelukt) {
        long antwoord = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &antwoord);
        // The error buffer holds the more specific text; curl_easy_strerror gives the generic one
        // for the code when the buffer stayed empty.
        resultaat.fout = QString::fromUtf8(foutTekst[0] ? foutTekst : curl_easy_strerror(code));
        // The response code stays 0 when the server never answered, for example when the
        // connection failed.
        if (antwoord > 0)
            resultaat.fout += QStringLiteral(" (server: %1)").arg(antwoord);
    }
    return resultaat;
}

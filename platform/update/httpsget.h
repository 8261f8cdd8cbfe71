#pragma once

// Fetching a file over HTTPS, waiting for it while the program's events go on. Plain HTTP and
// certificates the system does not trust are refused.

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <functional>

struct HttpsResult
{
    bool ok = false;
    QByteArray data;
    QString error;
};

// progress(received, total) is called while data arrives; it returns false to cancel.
using HttpsProgress = std::function<bool(qint64 received, qint64 total)>;
// Asked every tenth of a second, also while no data arrives (a server that does not answer);
// true cancels at once. A cancelled fetch gives the error "Cancelled".
using HttpsStop = std::function<bool()>;

// A fetch that has not finished after this long fails.
constexpr int HttpsTimeoutMs = 30000;

HttpsResult httpsGet(const QUrl &url, const HttpsProgress &progress = {},
                     int timeoutMs = HttpsTimeoutMs, const HttpsStop &stop = {});

// Tests trust their own loopback server's certificate besides the system's.
void setExtraTrustedCertificates(const QList<QSslCertificate> &certificates);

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

HttpsResult httpsGet(const QUrl &url, const HttpsProgress &progress = {}, int timeoutMs = 30000);

// Tests trust their own loopback server's certificate besides the system's.
void setExtraTrustedCertificates(const QList<QSslCertificate> &certificates);

/*
 * Fetches one HTTPS URL synchronously by running a local event loop until the reply finishes.
 * Non-https or hostless URLs are refused before any network work; certificates given to
 * setExtraTrustedCertificates live in a function-local static list and are added to each request's
 * default SSL configuration. A cancelling progress callback, a stop poll or the overall guard
 * timer all abort the reply, whose finished signal ends the loop; the reply is then classified as
 * cancelled, network error, non-200 status or success.
 */
#include "platform/update/httpsget.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

namespace {
QList<QSslCertificate> &extraCertificates()
{
    static QList<QSslCertificate> certificates;
    return certificates;
}
} // namespace

void setExtraTrustedCertificates(const QList<QSslCertificate> &certificates)
{
    extraCertificates() = certificates;
}

HttpsResult httpsGet(const QUrl &url, const HttpsProgress &progress, int timeoutMs,
                     const HttpsStop &stop)
{
    HttpsResult result;
    if (url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
        result.error = QStringLiteral("Alleen https-adressen: ") + url.toString();
        return result;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "text/html, */*");
    // Redirects are followed, but never from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(timeoutMs);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    if (!extraCertificates().isEmpty())
        ssl.addCaCertificates(extraCertificates());
    request.setSslConfiguration(ssl);

    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    bool cancelled = false;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (progress)
        QObject::connect(reply, &QNetworkReply::downloadProgress, &loop,
                         [&](qint64 received, qint64 total) {
                             // The flag stops repeated aborts and later makes the result
                             // "Cancelled" rather than a network error.
                             if (!cancelled && !progress(received, total)) {
                                 cancelled = true;
                                 reply->abort();
                             }
                         });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, reply, &QNetworkReply::abort);
    // The transfer timeout only catches stalls; this single-shot guard also ends a fetch that
    // keeps trickling data, one second past the limit, and is reported through errorString.
    guard.start(timeoutMs + 1000);
    QTimer poll;
    if (stop) {
        QObject::connect(&poll, &QTimer::timeout, reply, [&] {
            if (!cancelled && stop()) {
                cancelled = true;
                reply->abort();
            }
        });
        poll.start(100);
    }
    // A reply that has already finished will not emit finished again, so exec would never return.
    if (!reply->isFinished())
        loop.exec();

    // Status is 0 when no HTTP response arrived.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (cancelled) {
        result.error = QStringLiteral("Cancelled");
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = reply->errorString();
    } else if (status != 200) {
        result.error = QStringLiteral("HTTP %1").arg(status);
    } else {
        result.ok = true;
        result.data = reply->readAll();
    }
    reply->deleteLater();
    return result;
}

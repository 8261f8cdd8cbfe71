/*
 * Each accepted connection gets a readyRead handler that collects bytes until the end of the
 * request headers, takes the path from the request line and adds it to `requested`. It then
 * answers from `files` with a 200 and the body, or with an empty 404, and closes the connection.
 * The extra trusted certificate is set when the server is built and cleared again when it is
 * destroyed.
 */
#pragma once

// A small HTTPS server on loopback for the version check and the update: it serves fixed files by
// path with the test certificate, which the test trusts while the server lives.

#include "platform/update/httpsget.h"

#include <QFile>
#include <QHash>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

class HttpsTestServer
{
public:
    HttpsTestServer()
    {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.setLocalCertificate(certificate());
        QFile key(QStringLiteral(ZELK_TESTS_DIR "/platform/update/data/testserver.key"));
        key.open(QIODevice::ReadOnly);
        ssl.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
        // The server asks the client for no certificate; only the client checks the server's.
        ssl.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(ssl);
        QObject::connect(&m_server, &QSslServer::pendingConnectionAvailable, &m_server, [this] {
            while (m_server.hasPendingConnections())
                serve(static_cast<QSslSocket *>(m_server.nextPendingConnection()));
        });
        // Port 0 lets the system pick a free port; host() reports the port that was actually
        // bound.
        m_server.listen(QHostAddress::LocalHost, 0);
        setExtraTrustedCertificates({certificate()});
    }
    ~HttpsTestServer() { setExtraTrustedCertificates({}); }

    static QSslCertificate certificate()
    {
        QFile f(QStringLiteral(ZELK_TESTS_DIR "/platform/update/data/testserver.crt"));
        f.open(QIODevice::ReadOnly);
        return QSslCertificate(f.readAll());
    }

    // "127.0.0.1:<port>"
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }
    bool listening() const { return m_server.isListening(); }
    void stop() { m_server.close(); }

    QHash<QString, QByteArray> files; // by path, "/versies.txt"
    QStringList requested;

private:
    void serve(QSslSocket *socket)
    {
        QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket] {
            // A request can arrive in several pieces, so bytes are buffered per socket until the
            // blank line that ends the headers.
            m_buffers[socket] += socket->readAll();
            if (!m_buffers[socket].contains("\r\n\r\n"))
                return;
            // take() removes the buffer, so a later read on the same socket starts empty. For "GET
            // /versies.txt HTTP/1.1" the first line splits on spaces and value(1) gives
            // "/versies.txt". A request body is ignored.
            const QByteArray requestLine = m_buffers.take(socket).split('\r').value(0);
            const QString path = QString::fromUtf8(requestLine.split(' ').value(1));
            requested << path;
            QByteArray response;
            if (files.contains(path)) {
                const QByteArray body = files.value(path);
                response = "HTTP/1.1 200 OK\r\nContent-Type: "
                           "application/octet-stream\r\nContent-Length: " +
                           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
            } else {
                response =
                    "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            }
            socket->write(response);
            socket->disconnectFromHost();
        });
        // The socket is freed once the disconnect started after writing the answer has gone
        // through.
        QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    }

    QSslServer m_server;
    // Partial request bytes, kept per open socket until the headers are complete.
    QHash<QSslSocket *, QByteArray> m_buffers;
};

/*
 * Finds the client-side TCP socket of a database connection in this process. For MariaDB it asks
 * the client library for the descriptor. For other servers it matches the reported client address
 * against /proc/self/net/tcp and tcp6, then maps the connection's inode to a descriptor through
 * /proc/self/fd. Found sockets are kept per connection name in a mutex-guarded table.
 * shutDownUnclaimedSockets shuts down this process's sockets to the server that no kept entry
 * claims. Each ClientSocket records both descriptor and inode, so shutDown acts only while the
 * descriptor still names that socket.
 */
#include "platform/db/clientsocket.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHostAddress>
#include <QSqlDriver>
#include <QVariant>

#include <mariadb/mysql.h>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

namespace {

struct Endpoint
{
    QHostAddress address;
    // Port 0 marks an endpoint that could not be read; the callers treat it as nothing found.
    quint16 port = 0;
};

// An address as the kernel's TCP tables write it: hex "address:port", the address as the words
// of its bytes in network order, each printed in this machine's order.
Endpoint endpointIn(const QByteArray &text)
{
    const qsizetype colon = text.lastIndexOf(':');
    const QByteArray hex = text.left(colon);
    Endpoint e;
    e.port = text.mid(colon + 1).toUShort(nullptr, 16);
    if (hex.size() == 8) {
        e.address = QHostAddress(ntohl(hex.toUInt(nullptr, 16)));
    } else if (hex.size() == 32) {
        Q_IPV6ADDR bytes;
        for (int word = 0; word < 4; ++word) {
            const quint32 value = ntohl(hex.mid(word * 8, 8).toUInt(nullptr, 16));
            for (int i = 0; i < 4; ++i)
                bytes[word * 4 + i] = quint8(value >> (24 - 8 * i));
        }
        e.address = QHostAddress(bytes);
    }
    return e;
}

// The address and port a server reports for a session: MariaDB's "host:port", Firebird's
// "address/port" (an IPv6 address has colons of its own).
Endpoint endpointOf(const QString &reported)
{
    const QString text = reported.trimmed();
    qsizetype at = text.lastIndexOf('/');
    if (at < 0)
        at = text.lastIndexOf(':');
    Endpoint e;
    bool number = false;
    const uint port = text.mid(at + 1).toUInt(&number);
    // at <= 0 covers both a missing separator and an empty address part; port 0 and ports above
    // 65535 are refused too.
    if (at <= 0 || !number || port == 0 || port > 0xffff)
        return e;
    QString address = text.left(at);
    if (address.startsWith('[') && address.endsWith(']'))
        address = address.mid(1, address.size() - 2);
    e.address = QHostAddress(address);
    e.port = quint16(port);
    return e;
}

QList<QHostAddress> addressesOf(const QString &host)
{
    QList<QHostAddress> found;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *list = nullptr;
    // An empty host, or one that does not resolve, gives an empty list, and the callers then find
    // nothing.
    if (host.isEmpty() || getaddrinfo(host.toUtf8().constData(), nullptr, &hints, &list) != 0)
        return found;
    for (const addrinfo *a = list; a; a = a->ai_next)
        found << QHostAddress(a->ai_addr);
    freeaddrinfo(list);
    return found;
}

bool sameAddress(const QHostAddress &a, const QHostAddress &b)
{
    // TolerantConversion lets an IPv4-mapped entry from tcp6 equal the plain IPv4 address returned
    // by getaddrinfo.
    return a.isEqual(b, QHostAddress::TolerantConversion);
}

// The inodes of the connections from `client` (any, when it has no port) to one of `server` on
// `serverPort` in one of the kernel's TCP tables ("sl local_address rem_address st ... uid timeout
// inode").
QList<quint64> inodesIn(const QString &table, const Endpoint &client,
                        const QList<QHostAddress> &server, quint16 serverPort)
{
    QList<quint64> found;
    QFile file(table);
    if (!file.open(QIODevice::ReadOnly))
        return found;
    file.readLine(); // the heading
    // readLine returns an empty array at the end of the file, which ends the loop.
    for (QByteArray line = file.readLine(); !line.isEmpty(); line = file.readLine()) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 10)
            continue;
        // A connection that has ended (TIME_WAIT) has no socket left: inode 0.
        const quint64 inode = parts.at(9).toULongLong();
        const Endpoint local = endpointIn(parts.at(1));
        const Endpoint remote = endpointIn(parts.at(2));
        // A client with port 0 matches any local end, which is how shutDownUnclaimedSockets asks
        // for every connection to the server.
        const bool fromClient = client.port == 0 || (local.port == client.port &&
                                                     sameAddress(local.address, client.address));
        if (inode != 0 && fromClient && remote.port == serverPort &&
            std::any_of(server.cbegin(), server.cend(),
                        [&](const QHostAddress &a) { return sameAddress(remote.address, a); }))
            found << inode;
    }
    return found;
}

QList<quint64> inodesOf(const Endpoint &client, const QList<QHostAddress> &server,
                        quint16 serverPort)
{
    return inodesIn(QStringLiteral("/proc/self/net/tcp"), client, server, serverPort) +
           inodesIn(QStringLiteral("/proc/self/net/tcp6"), client, server, serverPort);
}

// What a descriptor of this process stands for ("socket:[inode]").
QString target(int fd)
{
    // The link target's last path part, e.g. "socket:[12345]", is compared in socketsOf.
    return QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget().section('/', -1);
}

quint64 socketInode(int fd)
{
    struct stat st
    {
    };
    // Returns 0 when fstat fails or the descriptor is not a socket, which ofDescriptor treats as
    // invalid.
    return fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode) ? quint64(st.st_ino) : 0;
}

// The port a connection goes to: its own, or its driver's default.
quint16 serverPort(const ZelkConnectionParams &params)
{
    if (params.port > 0)
        return quint16(params.port);
    return params.kind() == ZelkServerKind::MySQL ? 3306 : 3050;
}

// The descriptor MariaDB's client talks to its server over; -1 when it can't say.
int mariadbSocket(void *mysql)
{
    using GetInfo = my_bool (*)(MYSQL *, enum mariadb_value, void *, ...);
    // Looked up once. RTLD_NOLOAD only finds the library if it is already loaded; if it is not,
    // getInfo stays null and every call returns -1.
    static const auto getInfo = [] {
        void *client = dlopen("libmariadb.so.3", RTLD_NOW | RTLD_NOLOAD);
        return reinterpret_cast<GetInfo>(client ? dlsym(client, "mariadb_get_infov") : nullptr);
    }();
    my_socket fd = -1;
    if (!mysql || !getInfo ||
        getInfo(static_cast<MYSQL *>(mysql), MARIADB_CONNECTION_SOCKET, &fd) != 0)
        return -1;
    return int(fd);
}

struct Kept
{
    std::mutex mutex;
    QHash<QString, ClientSocket> sockets;
};

Kept &kept()
{
    static Kept k;
    return k;
}

} // namespace

void ClientSocket::shutDown() const
{
    if (m_fd < 0)
        return;
    // The check and the shutdown act on a duplicate. If m_fd was closed and its number reused, the
    // inode differs and nothing is shut down. Once duplicated, the checked socket cannot change
    // before shutdown. Shutting down affects every descriptor of that socket, but only the
    // duplicate is closed.
    const int duplicate = fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (duplicate < 0)
        return;
    if (socketInode(duplicate) == m_inode)
        ::shutdown(duplicate, SHUT_RDWR);
    ::close(duplicate);
}

ClientSocket ClientSocket::ofDescriptor(int fd)
{
    ClientSocket socket;
    // A negative descriptor, or one that is not a socket, yields a socket with no descriptor or
    // inode set.
    const quint64 inode = fd >= 0 ? socketInode(fd) : 0;
    if (inode != 0) {
        socket.m_fd = fd;
        socket.m_inode = inode;
    }
    return socket;
}

ClientSocket ClientSocket::find(const QString &clientAddress, const QString &serverHost,
                                quint16 serverPort)
{
    ClientSocket socket;
    const Endpoint client = endpointOf(clientAddress);
    const QList<QHostAddress> server = addressesOf(serverHost);
    if (client.port == 0 || client.address.isNull() || server.isEmpty() || serverPort == 0)
        return socket;
    const QList<quint64> inodes = inodesOf(client, server, serverPort);
    // Exactly one matching connection is required; none, or several matching the same endpoint,
    // give an invalid socket.
    if (inodes.size() != 1)
        return socket;
    const QList<ClientSocket> found = socketsOf(inodes);
    return found.isEmpty() ? socket : found.first();
}

QList<ClientSocket> ClientSocket::socketsOf(const QList<quint64> &inodes)
{
    QList<ClientSocket> found;
    const QStringList fds =
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    for (const QString &fd : fds) {
        const QString name = target(fd.toInt());
        for (const quint64 inode : inodes) {
            if (name == QStringLiteral("socket:[%1]").arg(inode))
                found << ofDescriptor(fd.toInt());
        }
    }
    return found;
}

void shutDownUnclaimedSockets(const ZelkConnectionParams &params)
{
    if (params.embedded())
        return;
    // The empty endpoint has port 0, so every connection of this process to any address of the
    // host on the server port is a candidate.
    QList<quint64> inodes = inodesOf({}, addressesOf(params.host), serverPort(params));
    {
        // The lock is held only while claimed inodes are removed; the shutdowns happen after it is
        // released.
        const std::lock_guard lock(kept().mutex);
        for (const ClientSocket &claimed : std::as_const(kept().sockets))
            inodes.removeAll(claimed.m_inode);
    }
    for (const ClientSocket &socket : ClientSocket::socketsOf(inodes))
        socket.shutDown();
}

void *mariadbHandleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (db.driverName() != QLatin1String("QMYSQL") || !handle.isValid() ||
        !handle.metaType().flags().testFlag(QMetaType::IsPointer))
        return nullptr;
    // For the QMYSQL driver the handle variant holds a pointer, which is read out of the variant's
    // storage. Other drivers, or a missing driver, give nullptr.
    return *static_cast<void *const *>(handle.constData());
}

ClientSocket connectionSocket(const QSqlDatabase &db, const ZelkConnectionParams &params,
                              const QString &clientAddress)
{
    if (params.embedded() || !db.isOpen())
        return {};
    // MariaDB connections ask the library for their descriptor; other servers are searched by the
    // client address they report.
    if (params.kind() == ZelkServerKind::MySQL)
        return ClientSocket::ofDescriptor(mariadbSocket(mariadbHandleOf(db)));
    return ClientSocket::find(clientAddress, params.host, serverPort(params));
}

void keepClientSocket(const QString &connectionName, const ClientSocket &socket)
{
    const std::lock_guard lock(kept().mutex);
    // An invalid socket removes the entry, which is how forgetClientSocket works.
    if (socket.isValid())
        kept().sockets.insert(connectionName, socket);
    else
        kept().sockets.remove(connectionName);
}

void forgetClientSocket(const QString &connectionName)
{
    keepClientSocket(connectionName, {});
}

ClientSocket clientSocketOf(const QString &connectionName)
{
    const std::lock_guard lock(kept().mutex);
    // A name that is not kept gives a default-constructed ClientSocket.
    return kept().sockets.value(connectionName);
}

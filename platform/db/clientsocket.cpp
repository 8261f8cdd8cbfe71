#include "platform/db/clientsocket.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sys/socket.h>

namespace {

// The inode of the connection from localPort to peerPort in one of the kernel's TCP tables
// ("sl local_address rem_address st ... uid timeout inode", addresses as hex "address:port").
QList<quint64> inodesIn(const QString &table, quint16 localPort, quint16 peerPort)
{
    QList<quint64> found;
    QFile file(table);
    if (!file.open(QIODevice::ReadOnly))
        return found;
    file.readLine(); // the heading
    for (QByteArray line = file.readLine(); !line.isEmpty(); line = file.readLine()) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 10)
            continue;
        const auto port = [](const QByteArray &address) {
            return address.mid(address.lastIndexOf(':') + 1).toUShort(nullptr, 16);
        };
        // A connection that has ended (TIME_WAIT) has no socket left: inode 0.
        const quint64 inode = parts.at(9).toULongLong();
        if (inode != 0 && port(parts.at(1)) == localPort && port(parts.at(2)) == peerPort)
            found << inode;
    }
    return found;
}

// What a descriptor of this process stands for ("socket:[inode]").
QString target(int fd)
{
    return QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget().section('/', -1);
}

QString socketName(quint64 inode)
{
    return QStringLiteral("socket:[%1]").arg(inode);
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
    if (m_fd >= 0 && target(m_fd) == socketName(m_inode))
        ::shutdown(m_fd, SHUT_RDWR);
}

ClientSocket ClientSocket::find(quint16 localPort, quint16 peerPort)
{
    ClientSocket socket;
    if (localPort == 0 || peerPort == 0)
        return socket;
    const QList<quint64> inodes = inodesIn(QStringLiteral("/proc/self/net/tcp"), localPort, peerPort) +
                                  inodesIn(QStringLiteral("/proc/self/net/tcp6"), localPort, peerPort);
    if (inodes.size() != 1)
        return socket;
    const QString wanted = socketName(inodes.first());
    const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    for (const QString &fd : fds) {
        if (target(fd.toInt()) == wanted) {
            socket.m_fd = fd.toInt();
            socket.m_inode = inodes.first();
            break;
        }
    }
    return socket;
}

quint16 clientPortOf(const QString &address)
{
    const qsizetype at = std::max(address.lastIndexOf(':'), address.lastIndexOf('/'));
    if (at < 0)
        return 0;
    bool number = false;
    const uint port = address.mid(at + 1).trimmed().toUInt(&number);
    return number && port <= 0xffff ? quint16(port) : 0;
}

void keepClientSocket(const QString &connectionName, const ClientSocket &socket)
{
    const std::lock_guard lock(kept().mutex);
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
    return kept().sockets.value(connectionName);
}

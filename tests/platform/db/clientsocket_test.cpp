#include "platform/db/clientsocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

sockaddr_in address(const char *ip, quint16 port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    inet_pton(AF_INET, ip, &a.sin_addr);
    return a;
}

quint16 portOf(int fd)
{
    sockaddr_in a{};
    socklen_t size = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr *>(&a), &size);
    return ntohs(a.sin_port);
}

// A listening socket on `ip` at `port` (0: any free port).
int listener(const char *ip, quint16 port = 0)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in a = address(ip, port);
    if (bind(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a) != 0 || listen(fd, 4) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// A connection from `fromIp` (at `fromPort`, 0: any) to the listener at `toIp`:`toPort`.
int connection(const char *fromIp, quint16 fromPort, const char *toIp, quint16 toPort)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in from = address(fromIp, fromPort);
    const sockaddr_in to = address(toIp, toPort);
    if (bind(fd, reinterpret_cast<const sockaddr *>(&from), sizeof from) != 0 ||
        ::connect(fd, reinterpret_cast<const sockaddr *>(&to), sizeof to) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Whether a connection still carries data: a shut-down one does not.
bool carries(int fd)
{
    return send(fd, "x", 1, MSG_NOSIGNAL) == 1;
}

// Two servers on one port number at two loopback addresses, and a connection to each from the
// same client port: only address and port together tell them apart.
class ClientSocketTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        first = listener("127.0.0.1");
        ASSERT_GE(first, 0);
        serverPort = portOf(first);
        second = listener("127.0.0.2", serverPort);
        ASSERT_GE(second, 0) << "no second loopback address";
        toFirst = connection("127.0.0.1", 0, "127.0.0.1", serverPort);
        ASSERT_GE(toFirst, 0);
        clientPort = portOf(toFirst);
        toSecond = connection("127.0.0.2", clientPort, "127.0.0.2", serverPort);
        ASSERT_GE(toSecond, 0);
    }
    void TearDown() override
    {
        for (const int fd : {first, second, toFirst, toSecond})
            if (fd >= 0)
                close(fd);
    }

    int first = -1, second = -1, toFirst = -1, toSecond = -1;
    quint16 serverPort = 0, clientPort = 0;
};

} // namespace

TEST_F(ClientSocketTest, TheSocketIsFoundByAddressAndPortOnBothEnds)
{
    struct Case
    {
        const char *name;
        QString client;
        QString server;
        int connection; // the connection found, -1: none
    };
    const QString port = QString::number(clientPort);
    const Case cases[] = {
        {"a server given by name", "127.0.0.1/" + port, "localhost", toFirst},
        {"seen from another address (NAT)", "10.1.2.3:" + port, "127.0.0.1", -1},
        {"the other server's address", "127.0.0.1:" + port, "127.0.0.3", -1},
        {"no port", "127.0.0.1", "127.0.0.1", -1},
        // Last, as each cuts its connection: the second server's first.
        {"Firebird's address/port", "127.0.0.2/" + port, "127.0.0.2", toSecond},
        {"MariaDB's host:port", "127.0.0.1:" + port, "127.0.0.1", toFirst},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ClientSocket socket = ClientSocket::find(c.client, c.server, serverPort);
        ASSERT_EQ(socket.isValid(), c.connection >= 0);
        if (c.connection < 0 || c.server == QLatin1String("localhost"))
            continue;
        socket.shutDown();
        EXPECT_FALSE(carries(c.connection));
        if (c.connection == toSecond)
            EXPECT_TRUE(carries(toFirst)) << "the other server's connection was cut";
    }
}

// A descriptor closed and given to another socket is never shut down for the one it was.
TEST_F(ClientSocketTest, ADescriptorGivenToAnotherSocketIsLeftAlone)
{
    const ClientSocket socket = ClientSocket::ofDescriptor(toFirst);
    ASSERT_TRUE(socket.isValid());
    const int number = toFirst;
    close(toFirst);
    toFirst = connection("127.0.0.1", 0, "127.0.0.1", serverPort);
    ASSERT_EQ(toFirst, number) << "the descriptor was not given out again";
    socket.shutDown();
    EXPECT_TRUE(carries(toFirst));
}

#pragma once

#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

// The network between the program and a server, on loopback: every connection made to poort() is
// passed on to the server's port. verbreek() drops the program's side of the connections made so
// far while the server's side stays open, as when a cable is pulled: the server goes on holding
// those sessions until laatServerGaan() closes its side too. Connections made later pass as usual.
// weiger(true) cuts the program off at once: the connections made so far are closed on the spot
// and new ones as soon as they are made, until weiger(false).
class TcpDoorgever
{
public:
    explicit TcpDoorgever(quint16 serverPoort)
        : m_serverPoort(serverPoort)
    {
        m_luister = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in adres = loopback(0);
        socklen_t lengte = sizeof adres;
        if (m_luister < 0 || ::bind(m_luister, reinterpret_cast<sockaddr *>(&adres), lengte) != 0 ||
            ::listen(m_luister, 16) != 0 ||
            ::getsockname(m_luister, reinterpret_cast<sockaddr *>(&adres), &lengte) != 0)
            return;
        m_poort = ntohs(adres.sin_port);
        m_aannemer = std::thread([this] { neemAan(); });
    }
    ~TcpDoorgever()
    {
        m_stop = true;
        if (m_aannemer.joinable())
            m_aannemer.join();
        for (Paar &paar : m_paren)
            paar.draad.join();
        if (m_luister >= 0)
            ::close(m_luister);
    }
    TcpDoorgever(const TcpDoorgever &) = delete;
    TcpDoorgever &operator=(const TcpDoorgever &) = delete;

    quint16 poort() const { return m_poort; }
    void verbreek()
    {
        const std::lock_guard lock(m_mutex);
        for (Paar &paar : m_paren)
            paar.verbroken = true;
    }
    void weiger(bool aan)
    {
        const std::lock_guard lock(m_mutex);
        m_weiger = aan;
        if (!aan)
            return;
        for (Paar &paar : m_paren)
            if (paar.programma >= 0)
                ::shutdown(paar.programma, SHUT_RDWR);
    }
    void laatServerGaan()
    {
        const std::lock_guard lock(m_mutex);
        for (Paar &paar : m_paren)
            paar.serverWeg = paar.verbroken.load();
    }

private:
    struct Paar
    {
        int programma = -1;
        int server = -1;
        std::atomic<bool> verbroken = false;
        std::atomic<bool> serverWeg = false;
        std::thread draad;
    };

    static sockaddr_in loopback(quint16 poort)
    {
        sockaddr_in adres{};
        adres.sin_family = AF_INET;
        adres.sin_port = htons(poort);
        adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return adres;
    }

    void neemAan()
    {
        while (!m_stop) {
            pollfd wacht{m_luister, POLLIN, 0};
            if (::poll(&wacht, 1, 50) <= 0)
                continue;
            const int programma = ::accept(m_luister, nullptr, nullptr);
            if (programma < 0)
                continue;
            if (m_weiger) {
                ::close(programma);
                continue;
            }
            const int server = ::socket(AF_INET, SOCK_STREAM, 0);
            const sockaddr_in adres = loopback(m_serverPoort);
            if (server < 0 ||
                ::connect(server, reinterpret_cast<const sockaddr *>(&adres), sizeof adres) != 0) {
                ::close(programma);
                if (server >= 0)
                    ::close(server);
                continue;
            }
            const std::lock_guard lock(m_mutex);
            Paar &paar = m_paren.emplace_back();
            paar.programma = programma;
            paar.server = server;
            paar.draad = std::thread([this, &paar] { geefDoor(paar); });
        }
    }

    // Passes bytes both ways until either side closes, the program's side is dropped (the
    // server's side then stays open, unread, until it is let go) or the forwarder ends.
    void geefDoor(Paar &paar)
    {
        char buffer[16384];
        bool open = true;
        while (open && !m_stop && !paar.verbroken) {
            pollfd fds[2] = {{paar.programma, POLLIN, 0}, {paar.server, POLLIN, 0}};
            if (::poll(fds, 2, 50) <= 0)
                continue;
            for (int i = 0; i < 2 && open; ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
                const int naar = i == 0 ? paar.server : paar.programma;
                open = n > 0 && ::send(naar, buffer, size_t(n), MSG_NOSIGNAL) == n;
            }
        }
        {
            const std::lock_guard lock(m_mutex);
            ::close(paar.programma);
            paar.programma = -1;
        }
        while (open && !m_stop && !paar.serverWeg)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ::close(paar.server);
    }

    quint16 m_serverPoort;
    quint16 m_poort = 0;
    int m_luister = -1;
    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_weiger = false;
    std::mutex m_mutex;
    std::list<Paar> m_paren;
    std::thread m_aannemer;
};

#pragma once

#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

// The network between the program and a server, on loopback: every connection made to poort() is
// passed on to the server's port. verbreek() drops the program's side of the connections made so
// far while the server's side stays open, as when a cable is pulled: the server goes on holding
// those sessions until laatServerGaan() closes its side too. Connections made later pass as usual.
// weiger(true) cuts the program off at once: the connections made so far are closed on both sides
// on the spot (nothing the program sends after it reaches the server) and new ones as soon as they
// are made, until weiger(false). kapNaAntwoord() does the same as soon as the server answers on a
// connection made so far, swallowing that answer: the server has done what it was asked, and the
// program never hears so.
// A server that is slow but still answers, on every connection but the first (the program's own):
// neemTraagAan() holds back the first answer of each connection, houdVast() every answer for a
// while.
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
        if (aan)
            kapAf();
        else
            m_weiger = false;
    }
    void kapNaAntwoord()
    {
        const std::lock_guard lock(m_mutex);
        for (Paar &paar : m_paren)
            paar.kapNaAntwoord = true;
    }
    void laatServerGaan()
    {
        const std::lock_guard lock(m_mutex);
        for (Paar &paar : m_paren)
            paar.serverWeg = paar.verbroken.load();
    }
    // Connections made through it so far.
    int verbindingen()
    {
        const std::lock_guard lock(m_mutex);
        return int(m_paren.size());
    }
    void neemTraagAan(std::chrono::milliseconds duur) { m_eersteAntwoordNa = duur.count(); }
    void houdVast(std::chrono::milliseconds duur)
    {
        m_vastTot = (Klok::now() + duur).time_since_epoch().count();
    }
    // Answers that were held back, by either of the two above.
    int vastgehouden() const { return m_vastgehouden; }

private:
    using Klok = std::chrono::steady_clock;
    struct Paar
    {
        int nummer = 0;
        bool beantwoord = false;
        int programma = -1;
        int server = -1;
        std::atomic<bool> verbroken = false;
        std::atomic<bool> serverWeg = false;
        bool gekapt = false;        // under m_mutex
        bool kapNaAntwoord = false; // under m_mutex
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
            paar.nummer = int(m_paren.size()) - 1;
            paar.programma = programma;
            paar.server = server;
            paar.draad = std::thread([this, &paar] { geefDoor(paar); });
        }
    }

    // Cuts the program off: every connection made so far, and each new one until weiger(false).
    // Under m_mutex.
    void kapAf()
    {
        m_weiger = true;
        for (Paar &paar : m_paren) {
            paar.gekapt = true;
            if (paar.programma >= 0)
                ::shutdown(paar.programma, SHUT_RDWR);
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
            // Under the lock: once cut, not one byte more passes.
            const std::lock_guard lock(m_mutex);
            for (int i = 0; i < 2 && open && !paar.gekapt; ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
                if (n > 0 && i == 1 && paar.kapNaAntwoord) {
                    kapAf();
                    break;
                }
                if (i == 1 && n > 0)
                    houdAntwoordVast(paar);
                const int naar = i == 0 ? paar.server : paar.programma;
                open = n > 0 && ::send(naar, buffer, size_t(n), MSG_NOSIGNAL) == n;
            }
            if (paar.gekapt)
                open = false;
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

    // Holds an answer of the server back as neemTraagAan() and houdVast() say.
    void houdAntwoordVast(Paar &paar)
    {
        const bool eerste = !paar.beantwoord;
        paar.beantwoord = true;
        if (paar.nummer == 0)
            return;
        const Klok::time_point nu = Klok::now();
        Klok::time_point tot = std::max(nu, Klok::time_point(Klok::duration(m_vastTot.load())));
        if (eerste)
            tot = std::max(tot, nu + std::chrono::milliseconds(m_eersteAntwoordNa.load()));
        if (tot > nu) {
            ++m_vastgehouden;
            std::this_thread::sleep_until(tot);
        }
    }

    quint16 m_serverPoort;
    quint16 m_poort = 0;
    int m_luister = -1;
    std::atomic<bool> m_stop = false;
    std::atomic<qint64> m_eersteAntwoordNa = 0;
    std::atomic<Klok::rep> m_vastTot = 0;
    std::atomic<int> m_vastgehouden = 0;
    std::atomic<bool> m_weiger = false;
    std::mutex m_mutex;
    std::list<Paar> m_paren;
    std::thread m_aannemer;
};

/*
 * Turns SIGTERM, SIGINT and SIGHUP into a Qt signal. The handler writes the signal number as one
 * byte into one end of a process-wide socket pair. A QSocketNotifier on the other end wakes the
 * event loop, and leesSignaal emits Beeindigen with that number. The first instance creates the
 * pair and later instances reuse it; Installeer can be called again to put the handlers back.
 */
#include "core/venster/signaalafhandeling.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int signaalPaar[2] = {-1, -1}; // [0] written by the handler, [1] read by the event loop

void bijSignaal(int signaal)
{
    // errno is saved and restored because write may change it under the code the signal
    // interrupted.
    const int bewaardeFout = errno;
    const unsigned char nummer = static_cast<unsigned char>(signaal);
    // Only async-signal-safe work here; a full socket merely drops a repeated signal.
    [[maybe_unused]] const ssize_t geschreven = ::write(signaalPaar[0], &nummer, 1);
    errno = bewaardeFout;
}
} // namespace

TSignaalAfhandeling::TSignaalAfhandeling(QObject *ouder)
    : QObject(ouder)
{
    if (signaalPaar[0] < 0 &&
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signaalPaar) != 0) {
        qWarning("Signalen kunnen niet worden afgehandeld: geen socketpaar");
        return;
    }
    ::fcntl(signaalPaar[0], F_SETFL, ::fcntl(signaalPaar[0], F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(signaalPaar[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TSignaalAfhandeling::leesSignaal);
    Installeer();
}

TSignaalAfhandeling::~TSignaalAfhandeling()
{
    for (const int signaal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signaal, SIG_DFL);
}

void TSignaalAfhandeling::Installeer()
{
    if (signaalPaar[0] < 0)
        return;
    struct sigaction actie = {};
    actie.sa_handler = bijSignaal;
    sigemptyset(&actie.sa_mask);
    actie.sa_flags = SA_RESTART;
    for (const int signaal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signaal, &actie, nullptr);
}

void TSignaalAfhandeling::leesSignaal()
{
    unsigned char nummer = 0;
    if (::read(signaalPaar[1], &nummer, 1) == 1)
        emit Beeindigen(nummer);
}

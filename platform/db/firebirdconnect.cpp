/*
 * Defines the program's own isc_attach_database, which the Firebird driver binds to; it adds a
 * connect time-out item to the parameter block, then hands the call on to the client library's
 * function. The time-out comes from the calling thread's value, set by
 * FirebirdConnectTimeoutOfThread, when that is positive, and otherwise from the process-wide one
 * set by setFirebirdConnectTimeout.
 */
#include "platform/db/firebirdconnect.h"

#include "platform/db/firebirdtransactions.h"

#include <QByteArray>

#include <atomic>
#include <cstdint>

namespace {

using IscStatus = intptr_t;
using IscHandle = unsigned int;
using Attach = IscStatus (*)(IscStatus *, short, const char *, IscHandle *, short, const char *);

// Database parameter block items of the client library.
constexpr char dpbVersion1 = 1;
constexpr char dpbConnectTimeout = 57;

// Zero in either of these means no time-out item is added.
std::atomic<int> connectTimeout = 0;
thread_local int threadConnectTimeout = 0;

} // namespace

void setFirebirdConnectTimeout(int seconds)
{
    connectTimeout = seconds;
}

FirebirdConnectTimeoutOfThread::FirebirdConnectTimeoutOfThread(int seconds)
    : m_before(threadConnectTimeout)
{
    threadConnectTimeout = seconds;
}

FirebirdConnectTimeoutOfThread::~FirebirdConnectTimeoutOfThread()
{
    // Restoring the previous value lets these guards nest on one thread.
    threadConnectTimeout = m_before;
}

extern "C" __attribute__((visibility("default"))) IscStatus
isc_attach_database(IscStatus *status, short nameLength, const char *name, IscHandle *database,
                    short parametersLength, const char *parameters)
{
    // The library's own function is looked up once, at the first attachment, in the client library
    // already loaded.
    static const auto attach = reinterpret_cast<Attach>(firebirdClientSymbol("isc_attach_database"));
    if (!attach) {
        // isc_arg_gds, isc_unavailable, isc_arg_end: what the library answers without a server.
        status[0] = 1;
        status[1] = 335544375;
        status[2] = 0;
        return status[1];
    }
    const int seconds = threadConnectTimeout > 0 ? threadConnectTimeout : connectTimeout.load();
    QByteArray block(parameters, parametersLength > 0 && parameters ? parametersLength : 0);
    // Only an empty block or one that starts with the version-1 tag gets the item; a block of any
    // other version is passed on unchanged. For 5 seconds the bytes added are the item, the length
    // 4, then 5, 0, 0, 0.
    if (seconds > 0 && (block.isEmpty() || block.at(0) == dpbVersion1)) {
        if (block.isEmpty())
            block.append(dpbVersion1);
        // A 4-byte value, least significant byte first.
        block.append(dpbConnectTimeout).append(char(4));
        for (int shift = 0; shift < 32; shift += 8)
            block.append(char((seconds >> shift) & 0xff));
    }
    return attach(status, nameLength, name, database, short(block.size()), block.constData());
}

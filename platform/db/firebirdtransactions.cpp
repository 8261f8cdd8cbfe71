#include "platform/db/firebirdtransactions.h"

#include <cstdarg>
#include <cstdint>
#include <dlfcn.h>

// Qt's Firebird driver starts every transaction with isc_start_transaction and an empty parameter
// block, which gives Firebird's default: snapshot isolation and waiting without end for a locked
// row. The driver offers no way to pass other parameters, so the program defines the function
// itself: the dynamic linker then binds the driver to this one, and an empty block is replaced by
// the program's own before the call goes on to the client library.

namespace {

using IscStatus = intptr_t;
using IscHandle = unsigned int;

// One database of a transaction, as isc_start_multiple takes it.
struct TransactionDatabase
{
    IscHandle *database;
    int parameterLength;
    const char *parameters;
};

using StartMultiple = IscStatus (*)(IscStatus *, IscHandle *, short, TransactionDatabase *);

// Transaction parameter block items of the client library.
enum : char {
    tpbVersion3 = 3,
    tpbWait = 6,
    tpbWrite = 9,
    tpbReadCommitted = 15,
    tpbRecVersion = 17,
    tpbLockTimeout = 21,
};

const char readCommittedWait[] = {
    tpbVersion3,
    tpbWrite,
    tpbReadCommitted,
    tpbRecVersion,
    tpbWait,
    tpbLockTimeout,
    4,
    char(firebirdLockTimeoutSeconds),
    0,
    0,
    0,
};
static_assert(firebirdLockTimeoutSeconds > 0 && firebirdLockTimeoutSeconds < 128);

bool programStartUsed = false;

StartMultiple clientStartMultiple()
{
    static const auto start =
        reinterpret_cast<StartMultiple>(firebirdClientSymbol("isc_start_multiple"));
    return start;
}

} // namespace

void *firebirdClientSymbol(const char *name)
{
    void *client = dlopen("libfbclient.so.2", RTLD_NOW | RTLD_NOLOAD);
    return client ? dlsym(client, name) : nullptr;
}

extern "C" __attribute__((visibility("default"))) IscStatus
isc_start_transaction(IscStatus *status, IscHandle *transaction, short count, ...)
{
    constexpr int maxDatabases = 16;
    const StartMultiple start = clientStartMultiple();
    if (!start || count < 1 || count > maxDatabases) {
        // isc_arg_gds, isc_bad_tpb_form, isc_arg_end: what the library answers a bad block.
        status[0] = 1;
        status[1] = 335544331;
        status[2] = 0;
        return status[1];
    }
    TransactionDatabase databases[maxDatabases];
    va_list arguments;
    va_start(arguments, count);
    for (int i = 0; i < count; ++i) {
        TransactionDatabase &d = databases[i];
        d.database = va_arg(arguments, IscHandle *);
        d.parameterLength = va_arg(arguments, int);
        d.parameters = va_arg(arguments, const char *);
        if (d.parameterLength == 0 || !d.parameters) {
            d.parameters = readCommittedWait;
            d.parameterLength = int(sizeof readCommittedWait);
        }
    }
    va_end(arguments);
    programStartUsed = true;
    return start(status, transaction, count, databases);
}

bool firebirdReadCommittedActive(QSqlDatabase &db)
{
    if (!db.transaction())
        return false;
    db.rollback();
    return programStartUsed;
}

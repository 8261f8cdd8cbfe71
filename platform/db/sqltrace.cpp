/*
 * One trace for the whole process, built on its first call.
 */
#include "platform/db/sqltrace.h"

SqlTrace &SqlTrace::instance()
{
    static SqlTrace trace;
    return trace;
}

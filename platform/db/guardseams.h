#pragma once

#include <functional>

// What the tests of the server guard reach into (servertimeout.h, serverprobe.h); the program
// itself never calls these.
namespace GuardSeams {

// Told on the watchdog's thread, before it counts, whether a probe answered in its time (false:
// it is lost, though it may still answer later). An empty function removes it.
void setProbeHook(std::function<void(bool answered)> hook);

// Told on the watchdog's thread when it has decided to cut an exchange, just before the cut.
void setCutHook(std::function<void()> hook);

// Whether a cut may use the client library's abort where the connection's socket is not known
// (false: only the socket's shut-down ends a wait, as when the library's abort misses one).
void setLibraryAbort(bool used);

} // namespace GuardSeams

// The cost of checking a password at login: one PBKDF2-SHA256 derivation with the iteration count
// of new hashes.
#include "core/toegang/wachtwoordhash.h"

#include <benchmark/benchmark.h>

namespace {

void controleer(benchmark::State &state)
{
    const QString hash = HashWachtwoord(QStringLiteral("Welkom01"));
    for (auto _ : state)
        benchmark::DoNotOptimize(ControleerWachtwoord(QStringLiteral("Welkom01"), hash));
    state.SetLabel(hash.section(QLatin1Char('$'), 1, 1).toStdString() + " iteraties");
}
BENCHMARK(controleer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

} // namespace

BENCHMARK_MAIN();

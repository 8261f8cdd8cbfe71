#pragma once

#include "platform/db/guardseams.h"

#include <atomic>
#include <functional>

// Follows the watchdog's probes for a test: each answer is handed to `bij` on the watchdog's
// thread before it counts, for as long as this lives (also when the test ends early).
class Peilingen
{
public:
    explicit Peilingen(std::function<void(bool beantwoord)> bij)
    {
        GuardSeams::setProbeHook([this, bij = std::move(bij)](bool beantwoord) {
            (beantwoord ? beantwoorde : verloren)++;
            bij(beantwoord);
        });
    }
    ~Peilingen() { GuardSeams::setProbeHook({}); }
    Peilingen(const Peilingen &) = delete;
    Peilingen &operator=(const Peilingen &) = delete;

    std::atomic<int> beantwoorde = 0;
    std::atomic<int> verloren = 0;
};

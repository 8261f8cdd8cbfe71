#pragma once

// The program's version, four numbers set by the build (major, minor, release, build).

#include <QString>

#include <cstdint>

// False, leaving the numbers unchanged, when the build carries no valid version.
bool LeesVersie(std::uint16_t &major, std::uint16_t &minor, std::uint16_t &release,
                std::uint16_t &build);
// "1.0.0.0": the four numbers without leading zeros joined by "."; "0.0.0.0" without a version.
QString GeefVersie();

/*
 * Parses the version text set at build time into four 16-bit numbers and formats it back. Without
 * ZELK_VERSION the text is empty, parsing fails and GeefVersie shows zeros.
 */
#include "core/instellingen/zelkversie.h"

#include <QStringList>

#include <array>

namespace {
#ifdef ZELK_VERSION
const QString bouwversie = QStringLiteral(ZELK_VERSION);
#else
const QString bouwversie;
#endif
} // namespace

bool LeesVersie(std::uint16_t &major, std::uint16_t &minor, std::uint16_t &release,
                std::uint16_t &build)
{
    const QStringList delen = bouwversie.split(QLatin1Char('.'));
    // "1.2.3" or "1.2.3.4.5" is refused.
    if (delen.size() != 4)
        return false;
    std::array<std::uint16_t, 4> getallen{};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // toUShort fails on non-digits or values above 65535. The outputs are only written once
        // all four parts have parsed.
        getallen[i] = delen.at(i).toUShort(&ok);
        if (!ok)
            return false;
    }
    major = getallen[0];
    minor = getallen[1];
    release = getallen[2];
    build = getallen[3];
    return true;
}

QString GeefVersie()
{
    std::uint16_t major = 0, minor = 0, release = 0, build = 0;
    LeesVersie(major, minor, release, build);
    return QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(release).arg(build);
}

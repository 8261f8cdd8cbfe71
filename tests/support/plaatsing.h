#pragma once

#include "core/venster/dialoogplaatsing.h"

// The program's placement of windows, centred on `hoofdvenster`, for as long as this lives: the
// tests after it place their windows as they set them.
class PlaatsingGeinstalleerd
{
public:
    explicit PlaatsingGeinstalleerd(QWidget *hoofdvenster)
    {
        TDialoogPlaatsing::Installeer(hoofdvenster);
    }
    ~PlaatsingGeinstalleerd() { TDialoogPlaatsing::Verwijder(); }
    PlaatsingGeinstalleerd(const PlaatsingGeinstalleerd &) = delete;
    PlaatsingGeinstalleerd &operator=(const PlaatsingGeinstalleerd &) = delete;
};

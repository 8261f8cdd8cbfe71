#pragma once

#include "platform/report/reportitem.h"

#include <QColor>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A horizontal strip of a report with its items; heights in millimetres.
class ReportBand
{
public:
    enum Frame {
        NoFrame = 0,
        FrameTop = 1,
        FrameBottom = 2,
        FrameLeft = 4,
        FrameRight = 8,
        FrameAll = 15
    };

    double height = 0;
    bool enabled = true;
    std::optional<QColor> color;
    std::optional<QColor> alternateColor; // every second row of a row band
    int frame = NoFrame;
    // Cuts every item off at the band's edges: on a label sheet a long line or a tall barcode
    // never prints into the neighbouring label.
    bool clipItems = false;
    double framePenMm = 0.2;
    // Runs each time before the band prints; it may change the band and its items (height,
    // enabled, texts) or set print to false to leave the band out this time.
    std::function<void(ReportBand &band, bool &print)> beforePrint;

    template <class T, class... Args> T &add(Args &&...args)
    {
        items_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        return static_cast<T &>(*items_.back());
    }
    const std::vector<std::unique_ptr<ReportItem>> &items() const { return items_; }

private:
    std::vector<std::unique_ptr<ReportItem>> items_;
};

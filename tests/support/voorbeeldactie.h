#pragma once

#include "platform/report/reportpreview.h"

#include <QApplication>
#include <QTimer>

#include <functional>

// Acts on the preview window once it is open, as a user would, then closes it.
inline void InVoorbeeld(std::function<void(ReportPreview &)> actie)
{
    QTimer::singleShot(10, [actie] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *preview = qobject_cast<ReportPreview *>(w); preview && preview->isVisible()) {
                actie(*preview);
                preview->close();
                return;
            }
        InVoorbeeld(actie);
    });
}

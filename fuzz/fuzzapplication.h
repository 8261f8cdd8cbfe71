#pragma once

// The Qt application a fuzz target needs for fonts and images, without a display.

#include <QGuiApplication>

inline void startFuzzApplication()
{
    static int argc = 1;
    static char name[] = "zelk-fuzz";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
}

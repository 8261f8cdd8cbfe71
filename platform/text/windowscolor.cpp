#include "platform/text/windowscolor.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace {

struct SystemColour
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    QRgb classic; // the Windows default, for use without an application palette
};

// Indexed by the Windows system colour number (COLOR_SCROLLBAR = 0 .. COLOR_MENUBAR = 30).
constexpr std::array<SystemColour, 31> systemColours = {{
    {QPalette::Active, QPalette::Button, 0xC8C8C8},          // scroll bar
    {QPalette::Active, QPalette::Dark, 0x3A6EA5},            // desktop
    {QPalette::Active, QPalette::Highlight, 0x000080},       // active caption
    {QPalette::Inactive, QPalette::Dark, 0x808080},          // inactive caption
    {QPalette::Active, QPalette::Window, 0xF0F0F0},          // menu
    {QPalette::Active, QPalette::Base, 0xFFFFFF},            // window
    {QPalette::Active, QPalette::Shadow, 0x646464},          // window frame
    {QPalette::Active, QPalette::WindowText, 0x000000},      // menu text
    {QPalette::Active, QPalette::Text, 0x000000},            // window text
    {QPalette::Active, QPalette::HighlightedText, 0xFFFFFF}, // caption text
    {QPalette::Active, QPalette::Midlight, 0xB4B4B4},        // active border
    {QPalette::Inactive, QPalette::Midlight, 0xF4F7FC},      // inactive border
    {QPalette::Active, QPalette::Mid, 0xABABAB},             // application workspace
    {QPalette::Active, QPalette::Highlight, 0x0078D7},       // highlight
    {QPalette::Active, QPalette::HighlightedText, 0xFFFFFF}, // highlighted text
    {QPalette::Active, QPalette::Button, 0xF0F0F0},          // button face
    {QPalette::Active, QPalette::Dark, 0xA0A0A0},            // button shadow
    {QPalette::Disabled, QPalette::Text, 0x6D6D6D},          // grey text
    {QPalette::Active, QPalette::ButtonText, 0x000000},      // button text
    {QPalette::Inactive, QPalette::WindowText, 0x000000},    // inactive caption text
    {QPalette::Active, QPalette::Light, 0xFFFFFF},           // button highlight
    {QPalette::Active, QPalette::Shadow, 0x696969},          // 3D dark shadow
    {QPalette::Active, QPalette::Midlight, 0xE3E3E3},        // 3D light
    {QPalette::Active, QPalette::ToolTipText, 0x000000},     // info text
    {QPalette::Active, QPalette::ToolTipBase, 0xFFFFE1},     // info background
    {QPalette::Active, QPalette::Window, 0xF0F0F0},          // (unused number 25)
    {QPalette::Active, QPalette::Link, 0x0066CC},            // hot light
    {QPalette::Active, QPalette::Highlight, 0x99B4D1},       // gradient active caption
    {QPalette::Inactive, QPalette::Dark, 0xBFCDDB},          // gradient inactive caption
    {QPalette::Active, QPalette::Highlight, 0x3399FF},       // menu highlight
    {QPalette::Active, QPalette::Window, 0xF0F0F0},          // menu bar
}};

constexpr quint32 colourNone = 0x1FFFFFFF;
constexpr quint32 colourDefault = 0x20000000;

} // namespace

QColor colorFromWindows(qint32 value)
{
    const auto bits = static_cast<quint32>(value);
    if (bits == colourNone || bits == colourDefault)
        return {};
    const quint32 high = bits >> 24;
    if (high == 0xFF || high == 0x80) {
        const quint32 index = bits & 0xFF;
        if (index >= systemColours.size())
            return {};
        const SystemColour &s = systemColours[index];
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return QGuiApplication::palette().color(s.group, s.role);
        return QColor::fromRgb(s.classic);
    }
    return QColor(int(bits & 0xFF), int((bits >> 8) & 0xFF), int((bits >> 16) & 0xFF));
}

qint32 windowsFromColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return qint32(quint32(rgb.red()) | quint32(rgb.green()) << 8 | quint32(rgb.blue()) << 16);
}

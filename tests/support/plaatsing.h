#pragma once

#include "core/venster/dialoogplaatsing.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <qpa/qplatformnativeinterface.h>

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

// The offscreen platform's screen at another size for as long as this lives, as a workstation
// with a small screen has it; ok() tells whether the platform took it.
class KleinScherm
{
public:
    explicit KleinScherm(QSize maat)
    {
        m_platform = QGuiApplication::platformNativeInterface();
        if (!m_platform)
            return;
        m_lees = reinterpret_cast<Lees>(
            m_platform->nativeResourceForIntegration(QByteArrayLiteral("configuration")));
        m_zet = reinterpret_cast<Zet>(
            m_platform->nativeResourceForIntegration(QByteArrayLiteral("setConfiguration")));
        if (!m_lees || !m_zet)
            return;
        m_oud = m_lees(m_platform);
        QJsonArray schermen = m_oud.value(QStringLiteral("screens")).toArray();
        QJsonObject scherm = schermen.at(0).toObject();
        scherm[QStringLiteral("width")] = maat.width();
        scherm[QStringLiteral("height")] = maat.height();
        schermen[0] = scherm;
        QJsonObject nieuw = m_oud;
        nieuw[QStringLiteral("screens")] = schermen;
        m_zet(nieuw, m_platform);
        QCoreApplication::processEvents(); // the screen's change reaches the application
    }
    ~KleinScherm()
    {
        if (m_zet) {
            m_zet(m_oud, m_platform);
            QCoreApplication::processEvents();
        }
    }
    KleinScherm(const KleinScherm &) = delete;
    KleinScherm &operator=(const KleinScherm &) = delete;

    bool ok(QSize maat) const
    {
        return m_zet && QGuiApplication::primaryScreen()->availableGeometry().size() == maat;
    }

private:
    using Lees = QJsonObject (*)(QPlatformNativeInterface *);
    using Zet = void (*)(const QJsonObject &, QPlatformNativeInterface *);
    QPlatformNativeInterface *m_platform = nullptr;
    Lees m_lees = nullptr;
    Zet m_zet = nullptr;
    QJsonObject m_oud;
};

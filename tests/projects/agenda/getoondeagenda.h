#pragma once

#include "projects/agenda/frameagenda.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The agenda page opened and shown as the active window, to type into.
inline std::unique_ptr<TFrameAgenda> ToonAgenda()
{
    auto pagina = std::make_unique<TFrameAgenda>();
    pagina->InitFrame();
    pagina->Starten();
    pagina->resize(900, 400);
    pagina->show();
    pagina->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(pagina.get()));
    return pagina;
}

#include "core/admin/flow/frameflow.h"
#include "core/venster/paginaregister.h"
#include "core/venster/tabbladen.h"

#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

TEST(FrameFlow, RegisteredForItsTabSetsItsHelpTopicAndDraws)
{
    std::unique_ptr<TZelkFrame> pagina(MaakPagina(TabFlow, nullptr));
    ASSERT_NE(dynamic_cast<TflowFrame *>(pagina.get()), nullptr);
    pagina->InitFrame();
    pagina->Starten();
    EXPECT_EQ(HelpOnderwerp, "Tabblad Flow");
    static_cast<TflowFrame *>(pagina.get())->Bereken->click();
    pagina->resize(900, 600);
    QImage beeld(pagina->size(), QImage::Format_RGB32);
    pagina->render(&beeld);
    pagina->Sluiten();
}

#include "core/venster/paginaregister.h"
#include "core/venster/tabbladen.h"
#include "core/venster/zelkframe.h"

#include <gtest/gtest.h>

#include <memory>

// The pages register themselves from their own units; the main window only asks by tab.
TEST(PaginaRegister, RegisteredPagesAreBuiltByTab)
{
    for (const int tab : {TabVerkoop, TabKassa}) {
        std::unique_ptr<TZelkFrame> pagina(MaakPagina(tab, nullptr));
        EXPECT_NE(pagina, nullptr) << "tab " << tab;
    }
}

TEST(PaginaRegister, UnknownTabBuildsNothing)
{
    EXPECT_EQ(MaakPagina(AantalTabbladen + 5, nullptr), nullptr);
}

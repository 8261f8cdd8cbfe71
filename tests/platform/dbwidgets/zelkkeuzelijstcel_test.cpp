/*
 * Checks the pick-list delegate that ZetKeuzelijst installs for one column of a table view. Its
 * editor is a combo box holding the choices and showing the model's value, and writing back stores
 * the choice picked. A second row holds a value outside the choices, which must show and survive
 * an edit round trip unchanged.
 */
#include "platform/dbwidgets/zelkkeuzelijstcel.h"

#include <QComboBox>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

// The pick-list cell offers its choices, shows the stored value, and writes only a choice made.
TEST(ZelkKeuzelijstCel, OffersTheChoicesAndStoresTheOneChosen)
{
    QStandardItemModel model(2, 2);
    model.setData(model.index(0, 1), "Nee");
    model.setData(model.index(1, 1), "Misschien"); // a value outside the list stays shown
    QTableView grid;
    grid.setModel(&model);
    ZelkKeuzelijstCel *cel = ZetKeuzelijst(&grid, 1, {"Ja", "Nee"});
    EXPECT_EQ(grid.itemDelegateForColumn(1), cel);

    std::unique_ptr<QWidget> editor(cel->createEditor(grid.viewport(), {}, model.index(0, 1)));
    auto *lijst = qobject_cast<QComboBox *>(editor.get());
    ASSERT_NE(lijst, nullptr);
    cel->setEditorData(lijst, model.index(0, 1));
    EXPECT_EQ(lijst->count(), 2);
    EXPECT_EQ(lijst->currentText(), "Nee");
    lijst->setCurrentIndex(0);
    cel->setModelData(lijst, &model, model.index(0, 1));
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "Ja");

    std::unique_ptr<QWidget> tweede(cel->createEditor(grid.viewport(), {}, model.index(1, 1)));
    auto *anders = qobject_cast<QComboBox *>(tweede.get());
    cel->setEditorData(anders, model.index(1, 1));
    EXPECT_EQ(anders->currentText(), "Misschien");
    // Writing back without a pick must keep "Misschien", not put the first choice in its place.
    cel->setModelData(anders, &model, model.index(1, 1));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "Misschien");
}

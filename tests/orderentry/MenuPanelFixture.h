/*
 * Opens the real order screen with its menu panel and gives tests short ways to reach tabs and
 * dish tiles. The base fixture stores the settings, the first category and the search catalog;
 * this one installs the panel and adds four categories and the test's own dishes. Tests call
 * openMenu first, since the panel, its state and its tiles are looked up live in the shown window.
 * Loading and tab switches run on the fake clock, so the helpers advance it and then let the
 * events settle.
 */
#pragma once

#include "OrderScreenFixture.h"
#include "catalog/CuisinePojo.h"
#include "core/AppLocalizations.h"
#include "core/ItemImgFolder.h"
#include "orderentry/DishTileView.h"
#include "orderentry/MenuCuisineDish.h"
#include "orderentry/MenuCuisineDishState.h"
#include "orderentry/MenuDish.h"
#include "orderentry/MenuUI.h"
#include "orderentry/MenuUIState.h"

#include <QDir>
#include <QImage>
#include <QLabel>

// One stored dish of the menu tests.
struct MenuTestDish {
    QString category;
    QString name;
    QString price = QStringLiteral("10");
    QString extra; // one more column as "key=value", or empty
};

// Starts from the search catalog, which holds ids 1 to 10, and numbers the given dishes from 100
// in list order, so the first is 100 and the second 101.
inline Json menuTestDishes(const QList<MenuTestDish> &dishes)
{
    Json all = searchCatalog();
    int id = 100;
    for (const MenuTestDish &d : dishes) {
        Json row = {{"dishid", id++}, {"cusineid", JsonText::toStd(d.category)}, {"dishname", JsonText::toStd(d.name)},
            {"sold_by", "each"}, {"price", JsonText::toStd(d.price)}};
        // Splits at the first "=" only, so "note=a=b" stores "a=b" under "note". A key the row
        // already has, such as "price", is overwritten.
        if (!d.extra.isEmpty())
            row[JsonText::toStd(d.extra.section(u'=', 0, 0))] = JsonText::toStd(d.extra.section(u'=', 1));
        all.push_back(row);
    }
    return all;
}

// `count` plain dishes of one category, named "<prefix> 1" on.
inline QList<MenuTestDish> menuTestRun(const QString &category, const QString &prefix, int count)
{
    // Numbers are padded to four digits, so prefix "Tea" and count 12 give "Tea 0001" to "Tea
    // 0012", and sorting by name keeps the numeric order.
    QList<MenuTestDish> out;
    for (int i = 1; i <= count; ++i)
        out.append(
            {category, prefix + u' ' + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), u"10"_qs, QString()});
    return out;
}

// The order screen with its real menu panel, over the categories Snacks (1, the dishes of the
// search catalog), Drinks (2), Desserts (3), Mains (4) and Breads (5) and the dishes given.
struct MenuPanelFixture : OrderScreenFixture {
    explicit MenuPanelFixture(const QString &menuUi = u"vertical"_qs, const QList<MenuTestDish> &dishes = {})
        : OrderScreenFixture(u"3"_qs, menuUi)
    {
        MenuUI::install();
        const QStringList names {u"Drinks"_qs, u"Desserts"_qs, u"Mains"_qs, u"Breads"_qs};
        for (int i = 0; i < names.size(); ++i) {
            CuisinePojo c;
            // Ids 2 to 5 follow the list order, because the base fixture has already stored
            // category 1.
            c.cuisineId = QString::number(i + 2);
            c.cuisineName = names[i];
            DBCuisine::addCuisine(c);
        }
        QString error;
        if (!DBDishes::addDishes(menuTestDishes(dishes), &error))
            qWarning() << "catalog not stored:" << error;
    }
    // The parts table is static, so the installed panel is taken out again; otherwise a later
    // test's order screen would still find it.
    ~MenuPanelFixture() { PlaceOrder::parts().menuPanel = nullptr; }

    // The order screen, past the panel's first load and its dish area's switch.
    PlaceOrder *openMenu(QSize size = QSize(1366, 768))
    {
        // This may be null when the window or home screen did not come up; the clock is advanced
        // all the same and the null is passed on to the test.
        PlaceOrder *screen = open(size);
        env.clock->advance(MenuUIState::FIRST_LOAD_MS + MenuUIState::SWITCH_MS);
        settle();
        return screen;
    }
    MenuUI *panel() const { return find<MenuUI>(u"menuPanel"_qs); }
    MenuUIState *state() const { return MenuUI::globalKey(); }
    MenuCuisineDish *dishArea() const { return panel() ? panel()->dishArea() : nullptr; }
    QStringList tabNames() const
    {
        // Without a panel the list stays empty. Each tab must contain a label named "menuTabName",
        // as the lookup is dereferenced unchecked.
        QStringList out;
        if (MenuUI *p = panel())
            for (QWidget *tab : p->tabs())
                out.append(tab->findChild<QLabel *>(u"menuTabName"_qs)->text());
        return out;
    }
    // Needs an open panel and a valid index. The switch delay is played out before returning, so
    // tests can read the new dish area at once.
    void clickTab(int index)
    {
        QTest::mouseClick(panel()->tabs().at(index), Qt::LeftButton);
        env.clock->advance(MenuUIState::SWITCH_MS);
        settle();
    }
    // Null when there is no dish area or when the row's widget is not a dish tile.
    MenuDish *tile(int row) const
    {
        MenuCuisineDish *area = dishArea();
        return area ? qobject_cast<MenuDish *>(area->view()->rowWidget(row)) : nullptr;
    }
    // With duplicate names the first row wins. The row is found in the state, not among the
    // widgets, so the result can still be null if that row has no tile.
    MenuDish *tileNamed(const QString &name) const
    {
        MenuCuisineDish *area = dishArea();
        for (int row = 0; area && row < area->state().rowCount(); ++row)
            if (area->state().dish(row).dishname == name)
                return tile(row);
        return nullptr;
    }
    // A small picture in the item-picture folder.
    static void putPicture(const QString &name)
    {
        // The folder may not exist yet, and saving an image does not create it. The data is PNG
        // whatever extension the name has.
        QDir().mkpath(ItemImgFolder::dir());
        QImage img(32, 24, QImage::Format_RGB32);
        img.fill(Qt::red);
        img.save(ItemImgFolder::dir() + u'/' + name, "PNG");
    }
};

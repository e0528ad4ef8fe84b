/*
 * Opens the menu panel on a real order screen and checks its tabs, dish tiles, prices, colours and
 * pictures. A test hands its dishes to MenuPanelFixture, saves the settings through KeyConst, and
 * then calls openMenu(), so the panel is built from those values. Tab switches wait on the
 * fixture's clock: after setMenu(), changeTab() or a new list style a test advances it by
 * SWITCH_MS and calls settle() before it looks at the new dish area. The name fitting and picture
 * file tests near the end call MenuDish, DishImgUI and ItemImgFolder directly, without a panel.
 */
#include "MenuPanelFixture.h"
#include "checkout/CheckoutParts.h"
#include "inventory/ShowStockDialog.h"
#include "orderentry/DishImgUI.h"
#include "ui/theme/ColorHelper.h"

#include <QMenu>
#include <QScrollArea>
#include <memory>

class TestMenuPanel : public QObject
{
    Q_OBJECT

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { CheckoutParts::install(); }
    // An empty setting shows the five categories, and a list of ids narrows them. The best-seller
    // tab has the id "-2" in such a list, and a group filter leaves that tab out.
    void showCategoryChoosesTheTabs_data()
    {
        QTest::addColumn<QString>("showCategory");
        QTest::addColumn<bool>("bestSeller");
        QTest::addColumn<QString>("groupFilter");
        QTest::addColumn<QStringList>("tabs");
        const QStringList all {"Snacks", "Drinks", "Desserts", "Mains", "Breads"};
        QTest::newRow("empty") << "" << false << "" << all;
        QTest::newRow("empty, a best seller") << "" << true << "" << (QStringList {"Best Selling Item"} + all);
        QTest::newRow("empty, a best seller, a group") << "" << true << "2,3" << QStringList {"Drinks", "Desserts"};
        // As many ids as categories: all show, the unlisted ones too.
        QTest::newRow("as many ids") << "[\"1\",\"2\",\"7\",\"8\",\"9\",\"10\"]" << true << ""
                                     << (QStringList {"Best Selling Item"} + all);
        // The ids are listed as 3, 1 but the tabs come out as Snacks, Desserts: the setting
        // chooses tabs and the menu keeps its own order.
        QTest::newRow("some") << "[\"3\",\"1\"]" << true << "" << QStringList {"Snacks", "Desserts"};
        QTest::newRow("best sellers listed")
            << "[\"-2\",\"4\"]" << true << "" << QStringList {"Best Selling Item", "Mains"};
    }
    void showCategoryChoosesTheTabs()
    {
        QFETCH(QString, showCategory);
        QFETCH(bool, bestSeller);
        QFETCH(QString, groupFilter);
        QFETCH(QStringList, tabs);
        QList<MenuTestDish> dishes;
        // The best-seller tab needs a dish that carries the flag; with no such dish the same empty
        // setting gives the five categories alone.
        if (bestSeller)
            dishes.append({u"2"_qs, u"Cola"_qs, u"40"_qs, u"best_selling_item=true"_qs});
        MenuPanelFixture f(u"vertical"_qs, dishes);
        KeyConst::saveString("show_category", showCategory);
        QVERIFY(f.openMenu());
        // The group is applied to a panel that is already open, so its tabs are compared after the
        // switch delay has run out.
        if (!groupFilter.isEmpty()) {
            f.state()->setMenu(groupFilter);
            f.env.clock->advance(MenuUIState::SWITCH_MS);
            settle();
        }
        QCOMPARE(f.tabNames(), tabs);
    }

    // Tab 4, then a group of three categories: the first tab; the order screen reaches the panel.
    void setMenuWithFewerCategoriesSelectsTheFirstTab()
    {
        MenuPanelFixture f;
        PlaceOrder *screen = f.openMenu();
        QVERIFY(screen && f.state());
        QCOMPARE(screen->state().later.menuPanel(), f.state());
        f.clickTab(4);
        QCOMPARE(f.state()->selectedTab(), 4);
        QCOMPARE(f.dishArea()->state().cuisineId(), u"5"_qs);
        // Index 4 does not exist among three tabs, so a selection carried over would point past
        // the end.
        f.state()->setMenu(u"1,2,3"_qs);
        f.env.clock->advance(MenuUIState::SWITCH_MS);
        settle();
        QCOMPARE(f.state()->selectedTab(), 0);
        QCOMPARE(f.dishArea()->state().cuisineId(), u"1"_qs);
    }

    // Each row starts from tab 2 of five. Index 0 is a shown tab and is still ignored, 5 and -1
    // lie outside 0 to 4, and index 4 is the one that moves the selection.
    void changeTabOnlyForAShownTabOtherThanTheFirst_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("selected");
        QTest::newRow("first") << 0 << 2;
        QTest::newRow("one past the end") << 5 << 2;
        QTest::newRow("negative") << -1 << 2;
        QTest::newRow("last") << 4 << 4;
    }
    void changeTabOnlyForAShownTabOtherThanTheFirst()
    {
        QFETCH(int, index);
        QFETCH(int, selected);
        MenuPanelFixture f;
        QVERIFY(f.openMenu());
        f.clickTab(2);
        // QPointer turns null when the widget is destroyed, which is how the test tells a rebuilt
        // dish area from one left alone.
        QPointer<MenuCuisineDish> before = f.dishArea();
        f.state()->changeTab(index);
        f.env.clock->advance(MenuUIState::SWITCH_MS);
        settle();
        QCOMPARE(f.state()->selectedTab(), selected);
        // A new dish area only when the tab changed.
        QCOMPARE(before.isNull(), selected != 2);
    }

    // Real clicks: a tab, then a tile, and the line is in the cart.
    void tappingATabAndATilePunchesTheDish()
    {
        // Both dishes belong to category "2" while the panel opens on category "1", so the tile
        // can be reached once tab 1 has been clicked.
        MenuPanelFixture f(u"horizontal"_qs,
            {{u"2"_qs, u"Cola"_qs, u"40"_qs, QString()}, {u"2"_qs, u"Lime Soda"_qs, u"35"_qs, QString()}});
        QVERIFY(f.openMenu());
        QCOMPARE(f.dishArea()->state().cuisineId(), u"1"_qs);
        f.clickTab(1);
        QCOMPARE(f.dishArea()->state().cuisineId(), u"2"_qs);
        MenuDish *tile = f.tileNamed(u"Lime Soda"_qs);
        QVERIFY(tile && tile->isVisible());
        QTest::mouseClick(tile, Qt::LeftButton);
        // The comparison is retried while events run, because the line need not be in the cart
        // when mouseClick returns.
        QTRY_COMPARE(OrderScreenFixture::cart(), QStringList {u"Lime Soda x1"_qs});
        // The same dish area takes the next tap.
        QTest::mouseClick(f.tileNamed(u"Lime Soda"_qs), Qt::LeftButton);
        // A second tap on the same dish raises the quantity of its line to 2 and adds no second
        // line.
        QTRY_COMPARE(OrderScreenFixture::cart(), QStringList {u"Lime Soda x2"_qs});
    }

    // "horizontal": a strip over the dishes; anything else: a column of a quarter of the width.
    void menuLayoutPlacesTheTabs_data()
    {
        QTest::addColumn<QString>("menuUi");
        QTest::addColumn<bool>("strip");
        QTest::newRow("horizontal") << "horizontal" << true;
        QTest::newRow("vertical") << "vertical" << false;
    }
    void menuLayoutPlacesTheTabs()
    {
        QFETCH(QString, menuUi);
        QFETCH(bool, strip);
        MenuPanelFixture f(menuUi);
        QVERIFY(f.openMenu());
        auto *tabs = f.panel()->findChild<QScrollArea *>(u"menuTabs"_qs);
        QWidget *dishes = f.panel()->findChild<QWidget *>(u"menuDishArea"_qs);
        QVERIFY(tabs && dishes);
        // Both rectangles are mapped to the panel's coordinates, since positions relative to
        // different parents could not be compared.
        const QRect t(tabs->mapTo(f.panel(), QPoint()), tabs->size());
        const QRect d(dishes->mapTo(f.panel(), QPoint()), dishes->size());
        QVERIFY(!t.intersects(d));
        if (strip) {
            QVERIFY(t.bottom() < d.top());
            QCOMPARE(tabs->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        } else {
            QVERIFY(t.right() < d.left());
            // The quarter is an integer division and 6 px of slack are allowed: for a panel 600 px
            // wide, a column of 144 to 156 px passes.
            QVERIFY(qAbs(t.width() - f.panel()->width() / 4) <= 6);
            QCOMPARE(tabs->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        }
        // The selected tab in the main colour.
        QVERIFY(f.panel()->tabs().first()->styleSheet().contains(
            ColorHelper::color(ColorHelper::BASECLR).name(QColor::HexArgb)));
        // The neighbouring tab must lack the colour, otherwise the check above would also pass
        // with every tab painted alike.
        QVERIFY(!f.panel()->tabs().at(1)->styleSheet().contains(
            ColorHelper::color(ColorHelper::BASECLR).name(QColor::HexArgb)));
    }

    // The ratio is tile width over height, 0.875 on the landscape window and 0.75 on the portrait
    // one. An unset type behaves as a grid, and the list row leaves the ratio at 0 because it is
    // not compared.
    void listTypeGivesAListOrAGrid_data()
    {
        QTest::addColumn<QString>("listType");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("grid");
        QTest::addColumn<double>("ratio");
        QTest::newRow("grid, landscape") << "grid" << QSize(1366, 768) << true << 0.875;
        QTest::newRow("gridImg, landscape") << "gridImg" << QSize(1366, 768) << true << 0.875;
        QTest::newRow("grid, portrait") << "grid" << QSize(800, 1280) << true << 0.75;
        QTest::newRow("never set") << "" << QSize(1366, 768) << true << 0.875;
        QTest::newRow("list") << "list" << QSize(1366, 768) << false << 0.0;
    }
    void listTypeGivesAListOrAGrid()
    {
        QFETCH(QString, listType);
        QFETCH(QSize, window);
        QFETCH(bool, grid);
        QFETCH(double, ratio);
        MenuPanelFixture f;
        KeyConst::saveString("listType", listType);
        KeyConst::saveString("menu_item_row", "4");
        PlaceOrder *screen = f.openMenu(window);
        QVERIFY(screen);
        DishTileView *view = f.dishArea()->view();
        QVERIFY(view->isVisible());
        QCOMPARE(view->isGrid(), grid);
        MenuDish *first = f.tile(0);
        QVERIFY(first && first->isVisible());
        if (grid) {
            QCOMPARE(view->columns(), screen->state().menuItemRow);
            // Tile sizes are whole pixels, so the ratio is met within 0.02; a tile of 105 by 120
            // gives exactly 0.875.
            QVERIFY(qAbs(double(first->width()) / first->height() - ratio) < 0.02);
            // Tiles of one row side by side, the row full.
            QCOMPARE(f.tile(1)->x() - first->geometry().right() - 1, DishTileView::GRID_SPACING);
            // With four columns, tiles 0 to 3 share one y and tile 4 starts the second row.
            const int columns = view->columns();
            QCOMPARE(f.tile(columns - 1)->y(), first->y());
            QVERIFY(f.tile(columns)->y() > first->y());
            QCOMPARE(bool(first->findChild<DishImgUI *>()), false); // the search dishes have no picture
        } else {
            // In a list each dish has a row of its own: the second tile lies lower, and the first
            // takes more than nine tenths of the viewport, over 450 px of 500.
            QVERIFY(f.tile(1)->y() > first->y());
            QVERIFY(first->width() > view->viewport()->width() * 9 / 10);
        }
    }

    // The dish costs 12.5 and dval is the number of decimal places. With show_pricewt on, the
    // stored price without tax is shown, or the normal price when that is empty; with it off, a
    // stored 10.6 is ignored and 12.5 at no places becomes 13.
    void tilePriceText_data()
    {
        QTest::addColumn<QString>("showPriceWt");
        QTest::addColumn<QString>("dval");
        QTest::addColumn<QString>("withoutTax");
        QTest::addColumn<QString>("shown");
        QTest::newRow("three places") << "false"
                                      << "3"
                                      << ""
                                      << "12.500";
        QTest::newRow("without tax, none stored") << "true"
                                                  << "2"
                                                  << ""
                                                  << "12.50";
        QTest::newRow("without tax") << "true"
                                     << "2"
                                     << "10.6"
                                     << "10.60";
        QTest::newRow("with tax") << "false"
                                  << "0"
                                  << "10.6"
                                  << "13";
    }
    void tilePriceText()
    {
        QFETCH(QString, showPriceWt);
        QFETCH(QString, dval);
        QFETCH(QString, withoutTax);
        QFETCH(QString, shown);
        MenuPanelFixture f(u"vertical"_qs, {{u"2"_qs, u"Cola"_qs, u"12.5"_qs, u"price_without_tax="_qs + withoutTax}});
        KeyConst::saveString("show_pricewt", showPriceWt);
        KeyConst::saveString("dval", dval);
        QVERIFY(f.openMenu());
        f.clickTab(1);
        MenuDish *tile = f.tileNamed(u"Cola"_qs);
        QVERIFY(tile);
        // The value the tile computes and the label the user reads are checked separately, so a
        // label that was not filled would be noticed.
        QCOMPARE(tile->priceText(), shown);
        QCOMPARE(tile->findChild<QLabel *>(u"menuDishPrice"_qs)->text(), shown);
    }

    // A style chosen from the more menu shows at once, in the category already open.
    void moreMenuStyleShowsAtOnce()
    {
        MenuPanelFixture f(u"vertical"_qs, {{u"2"_qs, u"Cola"_qs, u"40"_qs, QString()}});
        KeyConst::saveString("listType", "grid");
        QVERIFY(f.openMenu());
        f.clickTab(1);
        QVERIFY(f.dishArea()->view()->isGrid());
        auto *home = qobject_cast<HomeScreen *>(f.nav.currentPage());
        QVERIFY(home);
        // The test owns the menu it gets here, and unique_ptr deletes it at the end even when a
        // check returns early.
        std::unique_ptr<QMenu> menu(home->moreMenu());
        // The entry is found by its data and not by its caption, so the test does not depend on
        // the language.
        for (QAction *a : menu->actions())
            if (a->data().toString() == u"itemUI_list"_qs)
                a->trigger();
        // The new style arrives like a tab switch, with a fresh dish area after the delay, while
        // the selected tab stays at 1.
        f.env.clock->advance(MenuUIState::SWITCH_MS);
        settle();
        QVERIFY(f.dishArea());
        QCOMPARE(f.dishArea()->listType(), u"list"_qs);
        QVERIFY(!f.dishArea()->view()->isGrid());
        QCOMPARE(f.state()->selectedTab(), 1);
        QVERIFY(f.tile(0));
        QCOMPARE(f.tile(0)->dish().cusineid, OptText(u"2"_qs));
    }

    // A name shrinks before one of its words is split; only a word too long at the least size
    // is broken.
    void tileNameKeepsWordsWhole_data()
    {
        // The spare column is added to the width of the first word at 22 px: -10 makes the tile 10
        // px too narrow for it, so the text must shrink, and 0 lets it fit exactly.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("spare");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("one long word") << "Mulligatawny" << -10 << QStringList {"Mulligatawny"};
        QTest::newRow("two words") << "Minestrone Soup" << -10 << QStringList {"Minestrone", "Soup"};
        QTest::newRow("fits as it is") << "Minestrone" << 0 << QStringList {"Minestrone"};
    }
    void tileNameKeepsWordsWhole()
    {
        QFETCH(QString, name);
        QFETCH(int, spare);
        QFETCH(QStringList, lines);
        const QString longest = name.section(u' ', 0, 0);
        // For a word 140 px wide, a spare of -10 gives a tile of 130 px. In the two-word row the
        // first word is the longer one, so it decides the size.
        const int width = QFontMetrics(ColorHelper::font(22, true)).horizontalAdvance(longest) + spare;
        const MenuDish::NameFit fit = MenuDish::fitName(name, 4, QSize(width, 400));
        QCOMPARE(fit.lines, lines);
        // Two conditions are compared: the size must drop below 22 when the width was cut, and
        // must stay there when it was not.
        QCOMPARE(fit.px < 22, spare < 0);
        QVERIFY(fit.px >= 12);
    }
    void tileNameTooLongIsBroken()
    {
        const QString word = u"Mulligatawnysoupofthehouse"_qs;
        // Two thirds of the width at 12 px, the least size, so no allowed size can hold the word
        // whole.
        const int width = QFontMetrics(ColorHelper::font(12, true)).horizontalAdvance(word) * 2 / 3;
        const MenuDish::NameFit fit = MenuDish::fitName(word, 4, QSize(width, 400));
        // Shrinking would not save the word, so the size stays at 22 and the word is split
        // instead.
        QCOMPARE(fit.px, 22);
        QVERIFY(fit.lines.size() > 1);
        // Joining the lines with nothing between them gives the word back, so the split neither
        // loses a letter nor adds a hyphen.
        QCOMPARE(fit.lines.join(QString()), word);
    }

    // A download without the key stores its text form, "null": the tile shows the price.
    void tilePriceWithoutTaxKeyMissing()
    {
        // No price_without_tax is given at all here, unlike the row in tilePriceText_data that
        // passes the key with an empty value.
        MenuPanelFixture f(u"vertical"_qs, {{u"2"_qs, u"Cola"_qs, u"12.5"_qs, QString()}});
        KeyConst::saveString("show_pricewt", "true");
        QVERIFY(f.openMenu());
        f.clickTab(1);
        MenuDish *tile = f.tileNamed(u"Cola"_qs);
        QVERIFY(tile);
        QCOMPARE(tile->findChild<QLabel *>(u"menuDishPrice"_qs)->text(), u"12.50"_qs);
    }

    // The cycle repeats every ten tiles; "singlecolor" is one grey; a dish's own code wins, a bad
    // code keeps the tile's colour.
    void tileColours_data()
    {
        QTest::addColumn<QString>("colorStyle");
        QTest::newRow("cycle") << "multi";
        QTest::newRow("single") << "singlecolor";
    }
    void tileColours()
    {
        QFETCH(QString, colorStyle);
        // Twelve dishes are two more than the cycle, so rows 10 and 11 must repeat the colours of
        // rows 0 and 1.
        QList<MenuTestDish> dishes = menuTestRun(u"2"_qs, u"Drink"_qs, 12);
        dishes[2].extra = u"color_code=#FF0000"_qs;
        // Five hex digits are not a form QColor accepts, so this row must fall back to the colour
        // of its place.
        dishes[3].extra = u"color_code=#12345"_qs;
        // Eight digits are read by Qt as alpha, red, green, blue, so this is a colour with alpha
        // 0x80.
        dishes[4].extra = u"color_code=#80112233"_qs;
        MenuPanelFixture f(u"vertical"_qs, dishes);
        KeyConst::saveString("colorstyle", colorStyle);
        KeyConst::saveString("menu_item_row", "6");
        // The large window and the wide rows are there to have all twelve tiles made without
        // scrolling; the loop below confirms it before any tile is used.
        QVERIFY(f.openMenu(QSize(1920, 1080)));
        f.clickTab(1);
        for (int row = 0; row < 12; ++row)
            QVERIFY2(f.tile(row), qPrintable(QString::number(row)));
        const bool single = colorStyle == u"singlecolor";
        QCOMPARE(f.tile(10)->tileColor(), f.tile(0)->tileColor());
        QCOMPARE(f.tile(11)->tileColor(), f.tile(1)->tileColor());
        // Rows 0 and 1 share a colour exactly when the style is the single one.
        QCOMPARE(f.tile(1)->tileColor() == f.tile(0)->tileColor(), single);
        QCOMPARE(f.tile(0)->tileColor(), ColorHelper::itemColor(0, colorStyle));
        QCOMPARE(f.tile(2)->tileColor(), QColor(0xFF, 0, 0));
        QCOMPARE(f.tile(3)->tileColor(), ColorHelper::itemColor(3, colorStyle));
        // fromRgba keeps the alpha, which the plain QColor constructor from a QRgb would drop.
        QCOMPARE(f.tile(4)->tileColor(), QColor::fromRgba(0x80112233));
    }

    void longPressShowsStockOnlyForATrackedDish_data()
    {
        QTest::addColumn<QString>("trackStock");
        QTest::addColumn<bool>("opens");
        QTest::newRow("tracked") << "true" << true;
        QTest::newRow("not tracked") << "false" << false;
    }
    void longPressShowsStockOnlyForATrackedDish()
    {
        QFETCH(QString, trackStock);
        QFETCH(bool, opens);
        MenuPanelFixture f(u"vertical"_qs,
            {{u"2"_qs, u"Cola"_qs, u"40"_qs,
                trackStock.isEmpty() ? QString() : u"composite_item_track_stock="_qs + trackStock}});
        QVERIFY(f.openMenu());
        f.clickTab(1);
        MenuDish *tile = f.tileNamed(u"Cola"_qs);
        QVERIFY(tile);
        // Press and release are sent apart with the clock moved between them, so the button is
        // held for the long-press time without real waiting.
        QTest::mousePress(tile, Qt::LeftButton);
        f.env.clock->advance(MenuDish::LONG_PRESS_MS);
        QTest::mouseRelease(tile, Qt::LeftButton);
        settle();
        QCOMPARE(bool(topDialogPart<ShowStockDialog>()), opens);
        // Letting go after a long press must not punch the dish, whether or not the stock dialog
        // opened.
        QVERIFY(AppConst::dishorederlist.isEmpty());
        // An open dialog is closed before the fixture and its screen are destroyed.
        dismissAllDialogs();
        settle();
    }

    // The picture of a "gridImg" tile comes from the item-picture folder, by the address's last segment.
    void gridImgTileShowsThePictureFile_data()
    {
        // Only cola.png is put in the folder. The address with other.png has a usable name but no
        // file, and the last two rows end in segments that are not accepted as names, even though
        // one of them contains cola.png.
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("shown");
        QTest::newRow("stored") << "https://cdn.example/uploads/dish/cola.png" << true;
        QTest::newRow("bare name") << "cola.png" << true;
        QTest::newRow("missing file") << "https://cdn.example/uploads/dish/other.png" << false;
        QTest::newRow("dot dot") << "https://cdn.example/.." << false;
        QTest::newRow("backslash") << "https://cdn.example/x/..\\cola.png" << false;
    }
    void gridImgTileShowsThePictureFile()
    {
        QFETCH(QString, address);
        QFETCH(bool, shown);
        MenuPanelFixture f(u"vertical"_qs, {{u"2"_qs, u"Cola"_qs, u"40"_qs, u"dishimage_url="_qs + address}});
        MenuPanelFixture::putPicture(u"cola.png"_qs);
        KeyConst::saveString("listType", "gridImg");
        QVERIFY(f.openMenu());
        f.clickTab(1);
        MenuDish *tile = f.tileNamed(u"Cola"_qs);
        QVERIFY(tile);
        auto *img = tile->findChild<DishImgUI *>();
        QVERIFY(img);
        // The file is read in the background, so the test waits for looked(), which turns true for
        // a missing file too; checking the picture earlier could pass without any read.
        QTRY_VERIFY(img->looked());
        QCOMPARE(!img->picture().isNull(), shown);
    }

    // A tile that goes while its file is read takes nothing from the read.
    void pictureReadForATileGoneIsDropped()
    {
        TestEnv env;
        MenuPanelFixture::putPicture(u"late.png"_qs);
        DishPojo dish;
        dish.dishimage = u"https://h.example/late.png"_qs;
        auto *kept = new DishImgUI(dish);
        // Both widgets ask for the same file and this one is deleted before the event loop runs
        // again. The picture arriving in the other shows that the read itself went through.
        auto *gone = new DishImgUI(dish);
        delete gone;
        QTRY_VERIFY(kept->looked());
        QVERIFY(!kept->picture().isNull());
        delete kept;
    }

    // The name is what follows the last slash. An empty segment, a dot, two dots, or a segment
    // with a backslash or colon gives an empty name; "c:pic.png" is refused whole, not cut down to
    // "pic.png".
    void pictureFileNameStaysInTheFolder_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::newRow("address") << "https://h.example/a/b/pic.png"
                                 << "pic.png";
        QTest::newRow("bare name") << "pic.png"
                                   << "pic.png";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("ends in a slash") << "https://h.example/a/"
                                         << "";
        QTest::newRow("dot") << "https://h.example/."
                             << "";
        QTest::newRow("dot dot") << ".."
                                 << "";
        QTest::newRow("backslash") << "a\\b"
                                   << "";
        QTest::newRow("colon") << "https://h.example/c:pic.png"
                               << "";
    }
    void pictureFileNameStaysInTheFolder()
    {
        QFETCH(QString, address);
        QFETCH(QString, name);
        TestEnv env;
        QCOMPARE(ItemImgFolder::fileName(address), name);
        // With no name the path is empty as well, so a caller never gets the bare folder as if it
        // were a picture.
        QCOMPARE(ItemImgFolder::filePath(address), name.isEmpty() ? QString() : ItemImgFolder::dir() + u'/' + name);
    }
};

TAVIKORN_TEST_MAIN(TestMenuPanel)
#include "tst_menupanel.moc"

/*
 * Builds single rows of the table-order cart and checks which controls, texts, stock and picture
 * each one shows. A test prepares a line with storedLine(), stores settings or catalog rows, and
 * passes the line to showRow(), which puts a real row widget on the screen. Settings reach a row
 * only through the provider, so a test that changes one must call reloadProvider() before
 * showRow(). init() and cleanup() set up the screen and the fake back office and take them down
 * around each test.
 */
#include "ScreenFixture.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBDishes.h"
#include "catalog/DBUnit.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "orderentry/DineinCartItem.h"
#include "orderentry/PlaceOrderState.h"
#include "ui/controls/NetworkPicture.h"
#include "ui/controls/VelkoQty.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

namespace {

// A line that is already on the stored order, hence isnew is false. Both quantity fields start
// equal, and the two prices differ so that a test can tell which of them is shown.
DishOrderPojo storedLine(const QString &qty = u"2"_qs)
{
    DishOrderPojo l;
    l.dishid = u"11"_qs;
    l.dishname = u"Paneer tikka"_qs;
    l.qty = qty;
    l.tempQty = qty;
    l.price = u"240"_qs;
    l.price_without_tax = u"228.57"_qs;
    l.status = u"0"_qs;
    l.isnew = false;
    return l;
}

// The keys are the table's own column names, odd spellings included, so they must not be tidied
// here. QVERIFY leaves only this helper when it fails: the test is marked as failed, but the
// caller runs on.
void storeDish(const QString &id, const QString &trackStock, const QString &stock, const QString &purchaseUnit = {},
    const QString &usedUnit = {})
{
    QVariantMap row {{"dishid", id}, {"dishnmae", u"Dish "_qs + id}, {"trackstock", trackStock},
        {"currrentstock", stock}, {"purchase_unit_id", purchaseUnit}, {"used_unit_id", usedUnit}};
    QVERIFY(CatalogSql::insert(DBDishes::TABLE, row) > 0);
}

// The formula is how many used units make one purchase unit, for example 1000 for grams in a
// kilogram.
void storeUnitPair(const QString &purchaseId, const QString &useId, const QString &formula)
{
    UnitPojo u;
    u.purchaseId = purchaseId;
    u.purchaseName = u"Kilogram"_qs;
    u.useId = useId;
    u.useName = u"Gram"_qs;
    u.unitFormula = formula;
    QVERIFY(DBUnit::addUnit(u) > 0);
}

} // namespace

// QObject has to be the first base class for moc to work. The fixture is a private base, so its
// members are used here like the test's own.
class TestDineinCartItem : public QObject, private ScreenFixture
{
    Q_OBJECT
private:
    // Empty until reloadProvider() runs. showRow() dereferences it, so no row can be built before
    // init().
    std::unique_ptr<PlaceOrderProvider> provider;
    // A table order with no bill printed yet and without the dine-in view, which is the state
    // where the row has all its controls.
    DineinCartItemState::Order tableOrder {PlaceOrderState::DINEIN, 0, false};

    // Reads the order screen's settings as they stand now.
    void reloadProvider()
    {
        // A new object each time, so that no value read earlier by the old one can linger.
        provider = std::make_unique<PlaceOrderProvider>();
        provider->getConfig();
    }

    // Adding the row to the layout gives it the screen as parent, which then deletes it, so
    // callers keep a plain pointer. The order state is taken by value because it is moved on into
    // the row.
    DineinCartItem *showRow(const DishOrderPojo &line, DineinCartItemState::Order order,
        DineinCartItem::Callbacks callbacks = {}, DineinCartItemState::StockCache *cache = nullptr)
    {
        auto *row = new DineinCartItem(line, 0, std::move(order), std::move(callbacks), *provider, cache);
        screen->layout()->addWidget(row);
        return row;
    }

private slots:
    void init()
    {
        QVERIFY(setUp(ScreenColumn | BackOffice));
        QVERIFY(KeyConst::saveString("currency", "Rs"));
        QVERIFY(KeyConst::saveString("type", "3"));
        // These settings are the common ground for the tests and are saved before the provider
        // reads them; in the other order the provider would miss them.
        QVERIFY(KeyConst::saveVal("edit_dinein_qty", true));
        reloadProvider();
    }
    void cleanup()
    {
        // The loader is static and outlives the test. One that captures a local list must be
        // cleared, or a row in a later test would call it after that list is gone.
        DineinCartItem::setPictureLoad({});
        provider.reset();
        tearDown();
    }

    // A printed bill closes the line for table orders unless the update switch is on. Closing
    // takes away the cancel icon and the quantity buttons together; other reasons take away just
    // one part.
    void controlsByOrderState_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("receiptCnt");
        QTest::addColumn<bool>("printUpdate");
        QTest::addColumn<bool>("editQty");
        QTest::addColumn<bool>("dineinView");
        QTest::addColumn<QString>("offer");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("qtyControls");
        QTest::addColumn<bool>("chip");
        const QString none;
        const QString bogo = u"{\"discount_type\":\"bogo\",\"id\":\"5\"}"_qs;
        QTest::newRow("no bill yet") << u"dinein"_qs << 0 << false << true << false << none << true << true << true;
        // The status chip stays on a closed line, since it does not touch what was billed.
        QTest::newRow("bill printed, switch off")
            << u"dinein"_qs << 1 << false << true << false << none << false << false << true;
        // The row differs from the one above in the last flag only, and that flag removes the chip
        // too.
        QTest::newRow("bill printed, tables on the service")
            << u"dinein"_qs << 1 << false << true << true << none << false << false << false;
        QTest::newRow("bill printed, switch on")
            << u"dinein"_qs << 1 << true << true << false << none << true << true << true;
        // The same printed bill and switch, yet nothing is closed, because the rule is for dine-in
        // alone.
        QTest::newRow("bill printed, not a table order")
            << u"takeaway"_qs << 1 << false << true << false << none << true << true << true;
        // This setting removes the quantity buttons and nothing else; cancelling the whole line
        // stays possible.
        QTest::newRow("quantity not editable")
            << u"dinein"_qs << 0 << false << false << false << none << true << false << true;
        // Changing the quantity would upset the pairing of bought and free items, so a bogo line
        // can be cancelled but not stepped.
        QTest::newRow("buy one get one") << u"dinein"_qs << 0 << false << true << false << bogo << false << true
                                         << true;
        // The word stands in the name while discount_type says "flat", so a plain search in the
        // offer text would wrongly lock the quantity.
        QTest::newRow("bogo only in the text")
            << u"dinein"_qs << 0 << false << true << false << u"{\"name\":\"bogo week\",\"discount_type\":\"flat\"}"_qs
            << true << true << true;
    }
    void controlsByOrderState()
    {
        QFETCH(QString, action);
        QFETCH(int, receiptCnt);
        QFETCH(bool, printUpdate);
        QFETCH(bool, editQty);
        QFETCH(bool, dineinView);
        QFETCH(QString, offer);
        QVERIFY(KeyConst::saveVal("print_update_dinein_order", printUpdate));
        QVERIFY(KeyConst::saveVal("edit_dinein_qty", editQty));
        reloadProvider();
        DishOrderPojo line = storedLine();
        // Rows without an offer leave the field unset, which is not the same as setting it to an
        // empty text.
        if (!offer.isEmpty())
            line.offer = offer;
        DineinCartItem *row = showRow(line, {action, receiptCnt, dineinView});
        QTEST(row->cancelButton() != nullptr, "cancel");
        QTEST(row->qty()->plusButton() != nullptr && row->qty()->minusButton() != nullptr, "qtyControls");
        QTEST(row->statusChip() != nullptr, "chip");
        // The quantity is shown in every row, also where its buttons are missing.
        QCOMPARE(row->qty()->findChild<QLabel *>("velkoQtyValue")->text(), QString("2"));
    }

    // The outlet never stored the switch: a printed table bill closes the line.
    void unstoredBillSwitchCountsOff()
    {
        // init() does not save print_update_dinein_order, so the setting is truly absent here
        // rather than stored as false. The 1 is the count of printed bills.
        DineinCartItem *row = showRow(storedLine(), {PlaceOrderState::DINEIN, 1, false});
        QVERIFY(!row->state().editable());
        QVERIFY(!row->cancelButton());
    }

    // The last column is the one callback expected to run for a single press.
    void stepperAndCancelRunTheirCallbacks_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("expected");
        // Stepping down from one would leave a quantity of zero, so the press asks for a cancel
        // instead.
        QTest::newRow("minus at one cancels") << u"1"_qs << u"minus"_qs << u"cancel"_qs;
        // The quantity is compared as a number: "1.0" is one, although the text differs from "1".
        QTest::newRow("minus at one point zero cancels") << u"1.0"_qs << u"minus"_qs << u"cancel"_qs;
        QTest::newRow("minus at two decreases") << u"2"_qs << u"minus"_qs << u"decrease"_qs;
        QTest::newRow("plus") << u"1"_qs << u"plus"_qs << u"increase"_qs;
        QTest::newRow("cancel icon") << u"2"_qs << u"cancel"_qs << u"cancel"_qs;
        QTest::newRow("status chip") << u"2"_qs << u"chip"_qs << u"status"_qs;
    }
    void stepperAndCancelRunTheirCallbacks()
    {
        QFETCH(QString, qty);
        QFETCH(QString, press);
        QStringList ran;
        // The callbacks are matched by position: cancel, status, increase, decrease. They all have
        // the same shape, so swapping two would still compile and only this test would show it.
        DineinCartItem::Callbacks callbacks {
            [&] { ran << "cancel"; },
            [&] { ran << "status"; },
            [&] { ran << "increase"; },
            [&] { ran << "decrease"; },
        };
        DineinCartItem *row = showRow(storedLine(qty), tableOrder, callbacks);
        // The cast gives the branches one common pointer type, which the conditional operator
        // needs.
        QWidget *target = press == u"minus" ? row->qty()->minusButton()
            : press == u"plus"              ? row->qty()->plusButton()
            : press == u"cancel"            ? static_cast<QWidget *>(row->cancelButton())
                                            : row->statusChip();
        QVERIFY(target);
        tapThroughWindow(target);
        QFETCH(QString, expected);
        // Compares the full list, so a press that runs two callbacks, such as decrease and cancel,
        // fails too.
        QCOMPARE(ran, QStringList {expected});
    }

    void rowTexts()
    {
        // Makes the row show the price without tax, so 228.57 is expected below and not 240. It is
        // saved as the text "true" rather than as a bool.
        QVERIFY(KeyConst::saveString("show_pricewt", "true"));
        reloadProvider();
        DishOrderPojo line = storedLine();
        line.changename = u"Tikka"_qs;
        line.weight = u"0.5"_qs;
        line.sort_nm = u"kg"_qs;
        line.prenm = u"Extra mint"_qs;
        line.status = u"4"_qs;
        line.tot_disc = u"20"_qs;
        DineinCartItem *row = showRow(line, tableOrder);
        // The changed name goes in brackets after the dish's own, then the weight with its unit.
        // The modifier text is set as well but must not get into this label.
        QCOMPARE(row->nameLabel()->text(), QString("Paneer tikka (Tikka) X 0.5 kg"));
        QCOMPARE(row->nameLabel()->textFormat(), Qt::PlainText); // a handheld's name is never markup
        QCOMPARE(row->priceLabel()->text(), QString("Rs 228.57"));
        QCOMPARE(row->statusChip()->text(), tr_("item_status_prepared").toUpper());
        QVERIFY(row->savingLabel());
        // The stored "20" is shown with two decimals as 20.00.
        QCOMPARE(row->savingLabel()->text(), tr_("txt_save") + ": Rs 20.00");
    }

    void savingLine_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("offer");
        QTest::addColumn<bool>("shown");
        QTest::newRow("item offer") << u"15"_qs << u"{\"type\":\"item_wise\"}"_qs << true;
        // The same 15 off as in the row above, but from a membership card, so it is not shown as a
        // saving on this dish.
        QTest::newRow("membership card offer") << u"15"_qs << u"{\"type\":\"membership_card_wise\"}"_qs << false;
        // Compared as a number, so "0.00" counts as no discount although the text is not empty.
        QTest::newRow("zero") << u"0.00"_qs << QString() << false;
        QTest::newRow("empty") << QString() << QString() << false;
    }
    void savingLine()
    {
        QFETCH(QString, discount);
        QFETCH(QString, offer);
        DishOrderPojo line = storedLine();
        line.tot_disc = discount;
        line.offer = offer;
        DineinCartItem *row = showRow(line, tableOrder);
        QTEST(row->savingLabel() != nullptr, "shown");
    }

    // The catalog holds 2500 used units in the rows where the dish is stored. The rows differ in
    // whether that is divided, named by a unit or left out.
    void stockLine_data()
    {
        QTest::addColumn<QString>("trackStock");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("soldBy");
        QTest::addColumn<QString>("useId");
        QTest::addColumn<bool>("pairStored");
        QTest::addColumn<QString>("stock");
        // Purchase unit 2 and used unit 3 differ and their pair is stored, so 2500 / 1000 = 2.5 in
        // the purchase unit.
        QTest::newRow("weighed, bought in kilograms")
            << u"true"_qs << true << u"weight"_qs << u"3"_qs << true << u"2.5 Kilogram"_qs;
        // Both unit ids are 2, so there is nothing to convert and the figure stays 2500 with the
        // used unit's name.
        QTest::newRow("weighed, one unit") << u"true"_qs << true << u"weight"_qs << u"2"_qs << true << u"2500 Gram"_qs;
        // Without the stored pair there is nothing to divide by: the used units stay.
        QTest::newRow("weighed, pair missing")
            << u"true"_qs << true << u"weight"_qs << u"3"_qs << false << u"2500 Gram"_qs;
        // Sold by the piece: neither divided nor named, although the pair is stored.
        QTest::newRow("by the piece") << u"true"_qs << true << u"each"_qs << u"3"_qs << true << u"2500"_qs;
        QTest::newRow("not tracked") << u"false"_qs << true << u"weight"_qs << u"3"_qs << true << QString();
        // A dish that cannot be found is treated like one whose stock is not tracked: no text and
        // no label.
        QTest::newRow("not in the catalog") << u"true"_qs << false << u"weight"_qs << u"3"_qs << true << QString();
    }
    void stockLine()
    {
        QFETCH(QString, trackStock);
        QFETCH(bool, stored);
        QFETCH(QString, soldBy);
        QFETCH(QString, useId);
        QFETCH(bool, pairStored);
        QFETCH(QString, stock);
        if (stored)
            storeDish("11", trackStock, "2500", "2", "3");
        if (pairStored)
            storeUnitPair("2", "3", "1000");
        DishOrderPojo line = storedLine();
        line.sold_by = soldBy;
        line.purchase_id = u"2"_qs;
        line.purchase_nm = u"Kilogram"_qs;
        line.use_id = useId;
        line.use_nm = u"Gram"_qs;
        DineinCartItem *row = showRow(line, tableOrder);
        QCOMPARE(row->state().stockText(), stock);
        // An empty text must mean no label at all, not an empty one taking up space in the row.
        QCOMPARE(row->stockLabel() != nullptr, !stock.isEmpty());
        if (row->stockLabel())
            QCOMPARE(row->stockLabel()->text(), tr_("current_stock") + ":" + stock);
    }

    // A redraw of the cart builds its rows again; the stock read first stays while the cart shows.
    void stockKeptByDishWhileTheCartShows()
    {
        storeDish("11", "true", "7");
        // Owned by the test and handed to each row by pointer, as the cart would keep it from one
        // redraw to the next.
        DineinCartItemState::StockCache cache;
        showRow(storedLine(), tableOrder, {}, &cache);
        QVERIFY(DBDishes::updateStock("11", "6"));
        // The catalog already says 6, but the cache was filled with 7 by the first row, and that
        // is what the new row shows.
        QCOMPARE(showRow(storedLine(), tableOrder, {}, &cache)->state().stockText(), QString("7"));
        // Emptying the cache makes the next row read the catalog again, which then gives 6.
        cache.clear();
        QCOMPARE(showRow(storedLine(), tableOrder, {}, &cache)->state().stockText(), QString("6"));
    }

    // "label" says whether a place for the picture is made, "drawn" whether an image arrives in
    // it. A failed load keeps the empty place; no address or pictures switched off means no place
    // at all.
    void picture_data()
    {
        QTest::addColumn<bool>("cartItemImg");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<bool>("label");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("loaded") << true << u"dish_png"_qs << true << true;
        QTest::newRow("failed load") << true << u"dish_missing"_qs << true << false;
        QTest::newRow("not a picture") << true << u"dish_html"_qs << true << false;
        QTest::newRow("pictures off") << false << u"dish_png"_qs << false << false;
        QTest::newRow("no address") << true << QString() << false << false;
    }
    void picture()
    {
        QFETCH(bool, cartItemImg);
        QFETCH(QString, endpoint);
        QFETCH(bool, label);
        QFETCH(bool, drawn);
        bo->setReply("dish_png", FakeBackOffice::Reply::raw(pngBytes().toStdString(), "image/png"));
        bo->setReply("dish_html", FakeBackOffice::Reply::raw("<html></html>"));
        QVERIFY(KeyConst::saveVal("cart_item_img", cartItemImg));
        reloadProvider();
        // The test world has no network; this test talks to its own loopback fake.
        NetworkPicture::setEnabled(true);
        // Runs also when a failing check leaves the test early, so pictures cannot stay switched
        // on for the tests that follow.
        const auto offAgain = qScopeGuard([] { NetworkPicture::setEnabled(false); });
        DishOrderPojo line = storedLine();
        if (!endpoint.isEmpty())
            line.dishimage = bo->baseUrl() + u"tavikorn/public/"_qs + endpoint;
        DineinCartItem *row = showRow(line, tableOrder);
        QCOMPARE(row->picture() != nullptr, label);
        if (!label)
            return;
        if (drawn) {
            // The image arrives asynchronously from the loopback server, so it has to be waited
            // for.
            QTRY_VERIFY(!row->picture()->pixmap().isNull());
            QCOMPARE(row->picture()->size(), QSize(50, 50));
        } else {
            // An empty picture is also what a row shows before loading. Waiting for the request
            // and then settling makes sure the answer has been dealt with before the check.
            QTRY_COMPARE(bo->requests(endpoint.toStdString()).size(), size_t(1));
            settle();
            QVERIFY(row->picture()->pixmap().isNull());
        }
    }

    // A row can be pointed at another loader; it is asked once with the address and the size.
    void pictureGoesThroughTheSetLoader()
    {
        QVERIFY(KeyConst::saveVal("cart_item_img", true));
        reloadProvider();
        QStringList asked;
        // Only notes what it is asked for and loads nothing, so the address below is never
        // contacted. It captures the local list by reference, which is why cleanup() has to unset
        // it.
        DineinCartItem::setPictureLoad([&](QLabel *, const QString &address, QSize size) {
            asked << address + u' ' + QString::number(size.width());
        });
        DishOrderPojo line = storedLine();
        line.dishimage = u"https://img.example/11.png"_qs;
        showRow(line, tableOrder);
        // One entry means one call, with the line's address unchanged and a width of 50.
        QCOMPARE(asked, QStringList {"https://img.example/11.png 50"});
    }
};

TAVIKORN_TEST_MAIN(TestDineinCartItem)
#include "tst_dineincartitem.moc"

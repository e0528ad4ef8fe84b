#include "PlatformFakes.h"
#include "PunchFixture.h"
#include "core/AppLocalizations.h"
#include "orderentry/ItemHelper.h"

using Reply = FakeBackOffice::Reply;

// A dish tap or scan becoming a cart line: merging, the refusals, the opening-balance check and
// the tax removal.
class TestItemPunch : public QObject
{
    Q_OBJECT

    static void saveAll(const QStringList &settings)
    {
        for (const QString &s : settings)
            KeyConst::saveString(s.section(u'=', 0, 0), s.section(u'=', 1));
    }

private slots:
    // Steps: "tap:<id>", "price:<id>:<qty>:<price>" (the quantity and price dialog answers),
    // "code:<id>:<qty>" (a cart code's quantity), "last:discper" / "last:sent" (the last line given a
    // per-cent discount or sent to the kitchen).
    void merge_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("cart");
        QTest::newRow("second tap adds one")
            << QStringList() << QStringList {"tap:1", "tap:1"} << QStringList {"Tea x2"};
        QTest::newRow("separate lines") << QStringList {"separate_item=true"} << QStringList {"tap:1", "tap:1"}
                                        << QStringList {"Tea x1", "Tea x1"};
        QTest::newRow("options always a new line")
            << QStringList() << QStringList {"code:3:1", "code:3:1"} << QStringList {"Pizza x1", "Pizza x1"};
        QTest::newRow("combo always a new line")
            << QStringList() << QStringList {"combo:4", "combo:4"} << QStringList {"Meal x1", "Meal x1"};
        QTest::newRow("same open price merges")
            << QStringList() << QStringList {"price:5:1:50", "price:5:1:50"} << QStringList {"Fish x2"};
        QTest::newRow("other open price is a new line")
            << QStringList() << QStringList {"price:5:1:50", "price:5:1:60"} << QStringList {"Fish x1", "Fish x1"};
        QTest::newRow("per-cent discount not merged into")
            << QStringList() << QStringList {"tap:1", "last:discper", "tap:1"} << QStringList {"Tea x1", "Tea x1"};
        QTest::newRow("sent line not merged into")
            << QStringList() << QStringList {"tap:1", "last:sent", "tap:1"} << QStringList {"Tea x1", "Tea x1"};
        QTest::newRow("quantity dialog sets the quantity")
            << QStringList {"qty_dialog=true"} << QStringList {"price:1:3:", "price:1:5:"} << QStringList {"Tea x5"};
        QTest::newRow("cart code grows the line by its quantity")
            << QStringList() << QStringList {"tap:1", "code:1:4"} << QStringList {"Tea x5"};
    }
    void merge()
    {
        QFETCH(QStringList, settings);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, cart);
        PunchFixture f;
        saveAll(settings);
        ItemPunchHelper helper; // a menu panel keeps one for all its taps
        for (const QString &step : steps) {
            const QStringList p = step.split(u':');
            if (p[0] == u"tap"_qs) {
                f.punch(p[1], &helper);
            } else if (p[0] == u"price"_qs) {
                QVariantMap answer {{u"qty"_qs, p[2]}, {u"changePrice"_qs, p[3]}};
                f.qtyPriceAnswer = answer;
                f.punch(p[1], &helper);
            } else if (p[0] == u"combo"_qs) {
                f.dishDetailAnswer = QVariant(QVariantMap {{u"qty"_qs, u"1"_qs}, {u"changePrice"_qs, u""_qs}});
                f.punch(p[1], &helper);
            } else if (p[0] == u"code"_qs) {
                ItemPunchHelper::PunchOptions options;
                options.prefillVal = p[2];
                f.punch(p[1], nullptr, std::move(options));
            } else if (step == u"last:discper"_qs) {
                AppConst::dishorederlist.last().discper = u"10"_qs;
            } else if (step == u"last:sent"_qs) {
                AppConst::dishorederlist.last().orderdetailid = u"77"_qs;
            }
        }
        QCOMPARE(PunchFixture::cart(), cart);
        QCOMPARE(AppConst::selidlist.size(), AppConst::dishorederlist.size());
    }

    void openPriceLine()
    {
        PunchFixture f;
        f.qtyPriceAnswer = QVariantMap {{u"qty"_qs, u"2"_qs}, {u"changePrice"_qs, u"105"_qs}};
        f.punch(u"5"_qs);
        QCOMPARE(f.opened, QStringList {u"qtyprice Fish"_qs});
        QCOMPARE(AppConst::dishorederlist.size(), 1);
        const DishOrderPojo &line = AppConst::dishorederlist.first();
        QCOMPARE(line.qty, u"2"_qs);
        QCOMPARE(line.price, u"105.0"_qs);
        QCOMPARE(line.priceperdish, u"105.0"_qs);
        QCOMPARE(line.price_without_tax, u"100.0"_qs);
        QCOMPARE(line.tax_amt, u"5.0"_qs);
        QCOMPARE(line.tot_tax, u"5.0"_qs);
    }

    // The discount never exceeds the line's value, and follows the quantity.
    void itemDiscount_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<int>("taps");
        QTest::addColumn<QString>("totDiscount");
        QTest::newRow("one") << "" << 1 << "10.00";
        QTest::newRow("second tap") << "" << 2 << "20.00";
        QTest::newRow("cart code of three") << "3" << 1 << "30.00";
    }
    void itemDiscount()
    {
        QFETCH(QString, qty);
        QFETCH(int, taps);
        QFETCH(QString, totDiscount);
        PunchFixture f;
        for (int i = 0; i < taps; ++i) {
            ItemPunchHelper::PunchOptions options;
            if (!qty.isEmpty())
                options.prefillVal = qty;
            f.punch(u"2"_qs, nullptr, std::move(options));
        }
        QCOMPARE(AppConst::dishorederlist.size(), 1);
        QCOMPARE(AppConst::dishorederlist.first().tot_disc, totDiscount);
        QCOMPARE(AppConst::dishorederlist.first().discount, u"15"_qs);
    }

    void appointment_data()
    {
        QTest::addColumn<QString>("dishId");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("service") << "6"
                                 << "";
        QTest::newRow("no kind") << "1"
                                 << "";
        QTest::newRow("package") << "7"
                                 << "no_add_package_alert_msg";
        QTest::newRow("other kind") << "11"
                                    << "not_allow_item_add_appointment";
    }
    void appointment()
    {
        QFETCH(QString, dishId);
        QFETCH(QString, refusal);
        PunchFixture f;
        OrderValues::isAppointment = true;
        f.punch(dishId);
        OrderValues::isAppointment = false;
        QCOMPARE(AppConst::dishorederlist.size(), refusal.isEmpty() ? 1 : 0);
        QCOMPARE(f.hook.messages, refusal.isEmpty() ? QStringList() : QStringList {tr_(refusal.toLatin1())});
    }

    void stock_data()
    {
        QTest::addColumn<QString>("dishId");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("inStock"); // the punched dish's own count; "-" as stored
        QTest::addColumn<int>("answer"); // the yes/no question: 1 yes, 0 no, -1 dismissed
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("lines");
        const QString message = u"message low_stock / out_of_stock"_qs;
        const QString question = u"question low_stock / txt_want_add_item"_qs;
        const QString snack = u"snack out_of_stock"_qs;
        QTest::newRow("both off") << "9" << QStringList() << "-" << -1 << snack << 0;
        QTest::newRow("low stock only") << "9" << QStringList {"lowstock=true"} << "-" << -1 << message << 0;
        QTest::newRow("punch only") << "9" << QStringList {"lowstockpunch=true"} << "-" << -1 << "" << 1;
        QTest::newRow("both, yes") << "9" << QStringList {"lowstock=true", "lowstockpunch=true"} << "-" << 1 << question
                                   << 1;
        QTest::newRow("both, no") << "9" << QStringList {"lowstock=true", "lowstockpunch=true"} << "-" << 0 << question
                                  << 0;
        QTest::newRow("both, dismissed") << "9" << QStringList {"lowstock=true", "lowstockpunch=true"} << "-" << -1
                                         << question << 0;
        QTest::newRow("untracked never refused") << "10" << QStringList() << "-" << -1 << "" << 1;
        QTest::newRow("dorven, none left")
            << "9" << QStringList {"brand_id=dorve267", "lowstockpunch=true"} << "0" << -1 << message << 0;
        QTest::newRow("dorven, count absent")
            << "9" << QStringList {"brand_id=dorve267", "lowstockpunch=true"} << "" << -1 << message << 0;
        QTest::newRow("dorven, five counted")
            << "9" << QStringList {"brand_id=dorve267", "lowstockpunch=true"} << "5" << -1 << "" << 1;
    }
    void stock()
    {
        QFETCH(QString, dishId);
        QFETCH(QStringList, settings);
        QFETCH(QString, inStock);
        QFETCH(int, answer);
        QFETCH(QString, shown);
        QFETCH(int, lines);
        PunchFixture f;
        // Both switches are on when nothing is stored.
        saveAll(QStringList {u"lowstock=false"_qs, u"lowstockpunch=false"_qs} + settings);
        if (answer >= 0)
            f.questionAnswer = answer == 1;
        DishPojo d = PunchFixture::dish(dishId);
        if (inStock != u"-"_qs)
            d.inStock = inStock.isEmpty() ? OptText() : OptText(inStock);
        f.punchDish(d);
        QStringList seen = f.opened;
        for (const QString &m : std::as_const(f.hook.messages))
            seen.append(u"snack "_qs + m);
        const QString expected = shown.startsWith(u"snack"_qs) ? u"snack "_qs + tr_("out_of_stock")
            : shown.isEmpty()                                  ? QString()
                                                               : shown.replace(u"low_stock"_qs, tr_("low_stock"))
                                    .replace(u"out_of_stock"_qs, tr_("out_of_stock"))
                                    .replace(u"txt_want_add_item"_qs, tr_("txt_want_add_item"));
        QCOMPARE(seen, expected.isEmpty() ? QStringList() : QStringList {expected});
        QCOMPARE(AppConst::dishorederlist.size(), lines);
    }

    // The first line of the day asks the service whether the opening balance is in.
    void openingBalance_data()
    {
        QTest::addColumn<bool>("network");
        QTest::addColumn<QString>("drawer");
        QTest::addColumn<QString>("storedId");
        QTest::addColumn<QString>("reply"); // "" when no request is expected
        QTest::addColumn<QString>("dialog"); // the balance dialog's answer; "-" it must not open
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("idAfter");
        QTest::newRow("no network") << false << "on"
                                    << ""
                                    << ""
                                    << "-" << 1 << "";
        QTest::newRow("drawer off") << true << "off"
                                    << ""
                                    << ""
                                    << "-" << 1 << "";
        QTest::newRow("already known") << true << "on"
                                       << "9"
                                       << ""
                                       << "-" << 1 << "9";
        QTest::newRow("no key stops") << true << "on"
                                      << ""
                                      << R"({"success":1})"
                                      << "-" << 0 << "";
        QTest::newRow("false, recorded") << true << "on"
                                         << ""
                                         << R"({"success":1,"daily_balance_addded":"false"})"
                                         << "added" << 1 << "";
        QTest::newRow("false, dismissed") << true << "on"
                                          << ""
                                          << R"({"success":1,"daily_balance_addded":"false"})"
                                          << "" << 0 << "";
        QTest::newRow("true stores the id") << true << "on"
                                            << ""
                                            << R"({"success":1,"daily_balance_addded":"true","balance_id":42})"
                                            << "-" << 1 << "42";
        QTest::newRow("any other text stores the id")
            << true << "on"
            << ""
            << R"({"success":1,"daily_balance_addded":"yes","balance_id":"43"})"
            << "-" << 1 << "43";
    }
    void openingBalance()
    {
        QFETCH(bool, network);
        QFETCH(QString, drawer);
        QFETCH(QString, storedId);
        QFETCH(QString, reply);
        QFETCH(QString, dialog);
        QFETCH(int, lines);
        QFETCH(QString, idAfter);
        PunchFixture f;
        FakeBackOffice bo;
        bo.start();
        f.env.writeInstallation({"backoffice/base_url=" + bo.baseUrl()});
        f.env.reachability->connected = network;
        KeyConst::saveString("cash_drawer", drawer);
        KeyConst::saveString("daily_balance_id", storedId);
        if (!reply.isEmpty())
            bo.setReply("check_daily_bal_add", Reply::json(*JsonText::parse(reply.toUtf8())));
        if (dialog != u"-"_qs && !dialog.isEmpty())
            f.balanceAnswer = QVariant(dialog);
        f.punch(u"1"_qs);
        QCOMPARE(int(bo.requests("check_daily_bal_add").size()), reply.isEmpty() ? 0 : 1);
        QCOMPARE(f.opened.contains(u"balance"_qs), dialog != u"-"_qs);
        QCOMPARE(AppConst::dishorederlist.size(), lines);
        QCOMPARE(KeyConst::retriveString("daily_balance_id"), idAfter);
    }

    void printedTableBill()
    {
        PunchFixture f;
        PlaceOrderState &s = f.open();
        s.action = PlaceOrderState::DINEIN;
        OfflineOrder order;
        order.receiptCnt = 1;
        s.detail = order;
        f.punch(u"1"_qs);
        QCOMPARE(f.hook.messages, QStringList {u"Not allow add new item"_qs});
        QVERIFY(AppConst::dishorederlist.isEmpty());
        KeyConst::saveVal("print_update_dinein_order", true);
        f.punch(u"1"_qs);
        QCOMPARE(AppConst::dishorederlist.size(), 1);
    }

    // A dialog that is not on this terminal yet refuses the dish with a message.
    void missingDialog()
    {
        PunchFixture f;
        ItemPunchHelper::setDialogs({});
        f.punch(u"4"_qs);
        QCOMPARE(f.hook.messages, QStringList {tr_("screen_not_available")});
        QVERIFY(AppConst::dishorederlist.isEmpty());
    }

    void dishDetailPlacesLine()
    {
        PunchFixture f;
        f.open();
        f.dishDetailAnswer = QVariant(u"added"_qs);
        f.placeOnAdded(u"3"_qs);
        f.punch(u"3"_qs);
        QCOMPARE(f.opened, QStringList {u"detail Pizza"_qs});
        QCOMPARE(PunchFixture::cart(), QStringList {u"Pizza x1"_qs});
        QVERIFY(f.cals > 0);
        f.dishDetailAnswer.reset();
        f.punch(u"3"_qs);
        QCOMPARE(PunchFixture::cart(), QStringList {u"Pizza x1"_qs});
    }

    void removeTaxes_data()
    {
        QTest::addColumn<bool>("removeTaxPrice");
        QTest::addColumn<QString>("price");
        QTest::newRow("price without tax") << false << "9.52";
        QTest::newRow("saved price") << true << "10.0";
    }
    void removeTaxes()
    {
        QFETCH(bool, removeTaxPrice);
        QFETCH(QString, price);
        PunchFixture f;
        KeyConst::saveVal("remove_tax_price", removeTaxPrice);
        PlaceOrderState &s = f.open();
        s.removeTax = true;
        OrderValues::taxRemoved = true;
        OfferHelper::offerItemList.append(DishOrderPojo::setData(PunchFixture::dish(u"1"_qs)));
        ItemPunchHelper helper;
        f.punch(u"1"_qs, &helper);
        f.punch(u"1"_qs, &helper); // the merge writes catalog prices again
        QCOMPARE(AppConst::dishorederlist.size(), 1);
        const auto checkOff = [&](const DishOrderPojo &line) {
            QCOMPARE(line.price, price);
            QCOMPARE(line.price_without_tax, price);
            QCOMPARE(line.tax_amt, u"0"_qs);
            QCOMPARE(line.tot_tax, u"0"_qs);
            QVERIFY(line.taxlist && line.taxlist->isEmpty());
        };
        checkOff(AppConst::dishorederlist.first());
        QCOMPARE(AppConst::dishorederlist.first().qty, u"2"_qs);

        OrderValues::taxRemoved = false;
        s.modifyItems();
        for (const DishOrderPojo &line : {AppConst::dishorederlist.first(), OfferHelper::offerItemList.first()}) {
            QCOMPARE(line.price, u"10.0"_qs);
            QCOMPARE(line.price_without_tax, u"9.52"_qs);
            QCOMPARE(line.tax_amt, u"0.48"_qs);
            QCOMPARE(line.tot_tax, u"5.0"_qs);
            QVERIFY(line.taxlist && line.taxlist->size() == 1);
        }
        OrderValues::taxRemoved = true;
        s.modifyItems();
        checkOff(OfferHelper::offerItemList.first());
        checkOff(AppConst::dishorederlist.first());
    }
};

TAVIKORN_TEST_MAIN(TestItemPunch)
#include "tst_itempunch.moc"

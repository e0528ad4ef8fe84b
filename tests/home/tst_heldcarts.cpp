/*
 * Checks how a cart is parked in the local queue and brought back. HeldCart::park() writes the
 * static cart and offer lists as one queue row, and HeldCart::restore() fills the same lists from
 * such a row; the first tests work on DBQueue directly, for age, order and deletion. The lists
 * outlive a test, so a test that parks a cart sets both beforehand. A restored cart stays tied to
 * its row until it is parked again, which is why the order of park and restore matters.
 */
#include "FakeClock.h"
#include "TestMain.h"
#include "core/AppConst.h"
#include "orderentry/CartTotals.h"
#include "orderentry/DBQueue.h"
#include "orderentry/HeldCart.h"
#include "orderentry/OfferHelper.h"

namespace {

// An untaxed dish: both prices are 90.0 because the tax is zero. The offer is set to an empty
// text, and tests that need tax, discounts or an offer fill them in afterwards.
DishOrderPojo line(const QString &id, const QString &name)
{
    DishOrderPojo d;
    d.dishid = id;
    d.dishname = name;
    d.qty = QStringLiteral("1");
    d.price = QStringLiteral("90.0");
    d.price_without_tax = QStringLiteral("90.0");
    d.tax_amt = QStringLiteral("0");
    d.tot_tax = QStringLiteral("0");
    d.offer = QString();
    return d;
}

// The totals of the cart and offer lines as the order screen counts them.
CartTotals heldCartTotals()
{
    // The loops go by pointer and reference so that the collected addresses are those of the
    // stored lines and not of copies. They are used before the lists can change.
    QList<DishOrderPojo *> rows;
    for (QList<DishOrderPojo> *list : {&AppConst::dishorederlist, &OfferHelper::offerItemList})
        for (DishOrderPojo &l : *list)
            rows.append(&l);
    return CartTotals::compute(rows, {});
}

// Gives "name=value" with two decimals, such as "CGST=10.36". A value that is missing or is not a
// number reads as 0.00.
QStringList heldCartTaxes(const CartTotals &t)
{
    QStringList out;
    for (const TaxInvoicePojo &tax : t.taxList)
        out.append(tax.tax_name.value_or(QString()) + u'='
            + QString::number(tax.tax_value.value_or(QString()).toDouble(), 'f', 2));
    return out;
}

} // namespace

class TestHeldCarts : public QObject
{
    Q_OBJECT

private slots:
    void purgeKeepsOnlyCartsYoungerThanFiveHours_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("parked");
        QTest::addColumn<bool>("kept");
        const QDateTime ten(QDate(2026, 12, 15), QTime(10, 0));
        // At 10:00 the limit is 05:00:00. A cart parked at exactly that second is dropped, and one
        // parked a second later stays.
        QTest::newRow("exactly five hours") << ten << "2026-12-15 05:00:00" << false;
        QTest::newRow("one second younger") << ten << "2026-12-15 05:00:01" << true;
        // Five hours before 02:30 is 21:30 on the day before, so the comparison has to take in the
        // date as well as the time.
        const QDateTime early(QDate(2026, 12, 15), QTime(2, 30));
        QTest::newRow("previous evening") << early << "2026-12-14 21:30:00" << false;
        QTest::newRow("just after") << early << "2026-12-14 21:30:01" << true;
    }
    void purgeKeepsOnlyCartsYoungerThanFiveHours()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, parked);
        QFETCH(bool, kept);
        TestEnv env;
        QVERIFY(DBQueue::addToQueue("[]", parked) > 0);
        // True means that the purge ran, not that it removed something: the rows that expect the
        // cart to be kept need it as well.
        QVERIFY(DBQueue::deleteQueue(now));
        QCOMPARE(DBQueue::getOrders().size(), kept ? 1 : 0);
    }

    void newestCartIsListedFirst()
    {
        TestEnv env;
        // Both carts get the same time, so the id alone can put the later one first.
        const qint64 first = DBQueue::addToQueue("[]", "2026-12-15 09:00:00");
        const qint64 second = DBQueue::addToQueue("[]", "2026-12-15 09:00:00");
        const auto rows = DBQueue::getOrders();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].value("id").toLongLong(), second);
        QCOMPARE(rows[1].value("id").toLongLong(), first);
        QVERIFY(DBQueue::deleteById(QString::number(second)));
        QCOMPARE(DBQueue::getOrders().size(), 1);
    }

    // Park then restore: saved prices come back, the bogo line returns to the offer lines with its
    // offer id, and the row stays while the restored cart is open (the cashier may give it up);
    // held again, the cart replaces its row rather than standing in the queue twice.
    void parkAndRestoreRoundTrip()
    {
        TestEnv env;
        DishOrderPojo taxed = line("12", "Tea");
        taxed.price = QStringLiteral("80.0"); // tax taken off
        taxed.price_without_tax = QStringLiteral("80.0");
        // These are the figures from before the tax was taken off. After a restore they must be
        // back as the line's price, price without tax, tax amount and total tax, in place of the
        // 80.0 set above.
        taxed.org_price
            = QMap<QString, QString> {{"price", "100.0"}, {"pricewt", "90.0"}, {"taxAmt", "10.0"}, {"totTax", "10.0"}};
        taxed.org_taxlist = QList<TaxData> {*TaxData::fromLocalJson(Json {{"id", "1"}, {"txt", "VAT"}, {"val", "10"}})};
        DishOrderPojo other = line("13", "Cake");
        // A percent offer stays on its own cart line. Unlike the bogo line below, it must not move
        // to the offer lines on restore.
        other.offer = QStringLiteral(R"({"discount_type":"percent","id":"3"})");
        DishOrderPojo free = line("12", "Tea free");
        free.offer = QStringLiteral(R"({"discount_type":"bogo","id":"7","paid_item_id":"12"})");
        AppConst::dishorederlist = {taxed, other};
        OfferHelper::offerItemList = {free};

        QVERIFY(HeldCart::park() > 0);
        const auto rows = DBQueue::getOrders();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value("queuetime").toString(), QString("2026-12-15 10:00:00"));
        // The names are read from the stored JSON, with the cart lines ahead of the offer lines.
        QCOMPARE(HeldCart::dishNames(rows[0].value("queuedata").toString()), QString("Tea, Cake, Tea free"));

        // The same row is restored twice. As the first restore leaves it in the queue, the second
        // must give the same cart, with nothing doubled.
        for (int round = 0; round < 2; ++round) {
            AppConst::dishorederlist = {};
            OfferHelper::offerItemList = {};
            QVERIFY(HeldCart::restore(rows[0]));
            QCOMPARE(AppConst::dishorederlist.size(), 2);
            // Just the two cart dishes are selected. The free line also has dish id 12 but adds no
            // second entry.
            QCOMPARE(AppConst::selidlist, (QList<int> {12, 13}));
            const DishOrderPojo &back = AppConst::dishorederlist[0];
            QCOMPARE(back.price, OptText("100.0"));
            QCOMPARE(back.price_without_tax, OptText("90.0"));
            QCOMPARE(back.tax_amt, OptText("10.0"));
            QCOMPARE(back.tot_tax, OptText("10.0"));
            QCOMPARE(back.taxlist->size(), 1);
            QCOMPARE(OfferHelper::offerItemList.size(), 1);
            // The entry joins the offer's id 7 and its paid_item_id 12. The test does not clear
            // this list between rounds, so a single entry also shows that restoring again adds no
            // repeat.
            QCOMPARE(OfferHelper::offerIds, QStringList {"7_12"});
            QCOMPARE(DBQueue::getOrders().size(), 1);
        }
        QVERIFY(HeldCart::park() > 0);
        QCOMPARE(DBQueue::getOrders().size(), 1);
        // Parking ends the tie to the restored row; a later cart must not be taken for this one.
        QVERIFY(HeldCart::restoredRow().isEmpty());
    }

    // A combo with its members and HSN code, and a soup with a 10 % line discount, come back
    // as they were parked: the discount still lowers the tax and the members still print.
    void restoredCartSettlesAsHeld()
    {
        TestEnv env;
        const QList<TaxData> taxes {*TaxData::fromLocalJson(Json {{"id", "1"}, {"txt", "CGST"}, {"val", "2.5"}}),
            *TaxData::fromLocalJson(Json {{"id", "2"}, {"txt", "SGST"}, {"val", "2.5"}})};
        DishOrderPojo combo = line("40", "Meal Combo");
        combo.price = QStringLiteral("300.0");
        combo.price_without_tax = QStringLiteral("285.71");
        combo.tax_amt = QStringLiteral("14.29");
        combo.tot_tax = QStringLiteral("5");
        combo.taxlist = taxes;
        combo.hsn_no = QStringLiteral("996331");
        combo.comboflag = QStringLiteral("true");
        combo.combolist = QList<ComboItem> {*ComboItem::fromJson(Json {{"item_id", "1"}, {"item_name", "Soup"}, {"qty", "1"}}),
            *ComboItem::fromJson(Json {{"item_id", "9"}, {"item_name", "Naan"}, {"qty", "2"}})};
        DishOrderPojo soup = line("1", "Tomato Soup");
        soup.price = QStringLiteral("150.0");
        soup.price_without_tax = QStringLiteral("142.86");
        soup.tax_amt = QStringLiteral("7.14");
        soup.tot_tax = QStringLiteral("5");
        soup.taxlist = taxes;
        soup.hsn_no = QStringLiteral("996332");
        soup.discper = QStringLiteral("10");
        soup.tot_disc = QStringLiteral("15.00");
        AppConst::dishorederlist = {combo, soup};
        OfferHelper::offerItemList = {};
        const CartTotals held = heldCartTotals();
        // The combo's tax is 14.29 and the soup's 7.14 less 10 %, about 6.43. Together that is
        // about 20.72, or 10.36 for each of two equal rates. Without the soup's discount each
        // would be over 10.70, so a lost discount would show here.
        QCOMPARE(heldCartTaxes(held), (QStringList {"CGST=10.36", "SGST=10.36"}));

        QVERIFY(HeldCart::park() > 0);
        AppConst::dishorederlist = {};
        QVERIFY(HeldCart::restore(DBQueue::getOrders().first()));
        const CartTotals back = heldCartTotals();
        // Both sides come from the same calculation, so a difference can come only from a field
        // that was lost or changed on the way through the queue.
        QCOMPARE(heldCartTaxes(back), heldCartTaxes(held));
        QCOMPARE(back.grandTotal, held.grandTotal);
        QCOMPARE(back.itemDisc, held.itemDisc);
        const DishOrderPojo &c = AppConst::dishorederlist.at(0);
        QCOMPARE(c.hsn_no, OptText("996331"));
        QCOMPARE(c.comboflag, OptText("true"));
        QCOMPARE(c.combolist->size(), 2);
        QCOMPARE(c.combolist->at(1).itemName, OptText("Naan"));
        QCOMPARE(c.combolist->at(1).qty, OptText("2"));
        QCOMPARE(AppConst::dishorederlist.at(1).discper, OptText("10"));
        QCOMPARE(AppConst::dishorederlist.at(1).hsn_no, OptText("996332"));
    }

    // A cart parked before the cart JSON carried the members, discounts and HSN codes reads as
    // it did: none of them, and nothing else lost.
    void olderParkedCartReadsAsBefore()
    {
        TestEnv env;
        const QString older = QStringLiteral(
            R"([{"dishid":"1","dishname":"Soup","qty":"2","max_qty":"","priceperdish":"90","price":"90","orderdetailid":null,)"
            R"("status":"0","prefid":"0","prenm":"","discount":"","tot_discount":"0","offer":"","comment":"","cusineid":"1",)"
            R"("cusinenm":"Soups","dishtpe":null,"description":"","dishimage":"","preflag":"false","dish_comment":"",)"
            R"("isnew":true,"sold_by":"each","weight":null,"sort_name":null,"unit_nm":null,"unit_id":null,"p_id":null,)"
            R"("p_nm":null,"u_id":null,"u_nm":null,"tot_tax":"0","tax_amt":"0","per_wt":"90","p_wt":"90","bogoId":null}])");
        // The row is handed over directly and was never put in the queue: restore() works from the
        // values it is given.
        QVERIFY(HeldCart::restore({{"id", 1}, {"queuedata", older}, {"queuetime", "2026-12-15 09:00:00"}}));
        QCOMPARE(AppConst::dishorederlist.size(), 1);
        const DishOrderPojo &l = AppConst::dishorederlist.first();
        QCOMPARE(l.qty, OptText("2"));
        QCOMPARE(l.cusineid, OptText("1"));
        QVERIFY(!JsonText::filled(l.discper));
        QVERIFY(!JsonText::filled(l.hsn_no));
        // The members come back as an empty list and not as an absent one, so code that walks
        // through them needs no special case.
        QVERIFY(l.combolist && l.combolist->isEmpty());
    }

    // The text has to be read in full before the open cart is replaced. If the list were cleared
    // first, a damaged row would cost the cashier the cart on screen.
    void unreadableRowChangesNothing()
    {
        TestEnv env;
        AppConst::dishorederlist = {line("5", "Soup")};
        QVERIFY(!HeldCart::restore({{"id", 1}, {"queuedata", "{not json"}, {"queuetime", ""}}));
        QCOMPARE(AppConst::dishorederlist.size(), 1);
    }
};

TAVIKORN_TEST_MAIN(TestHeldCarts)
#include "tst_heldcarts.moc"

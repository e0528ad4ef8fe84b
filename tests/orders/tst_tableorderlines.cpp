#include "FakeClock.h"
#include "TestMain.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBDishes.h"
#include "core/AppConst.h"
#include "core/PrintFormat.h"
#include "orders/DBOfflineOrderDetail.h"

#include <QRegularExpression>
#include <QSqlQuery>

using Lines = DBOfflineOrderDetail;

namespace {

// A pizza with two options, a combo of two members and a dish sold by weight, in two categories.
void storeCatalog()
{
    const Json dishes = Json::array(
        {{{"dishid", 1}, {"cusineid", "4"}, {"dishname", "Pizza"}, {"price", "110"}, {"price_without_tax", "100"},
             {"preflag", "true"},
             {"pre",
                 Json::array({{{"preid", 7}, {"pretype", "10"}, {"prenm", "Cheese"}, {"preprice", "20"}},
                     {{"preid", 8}, {"pretype", "10"}, {"prenm", "Olives"}, {"preprice", "5"}, {"type", "Single"}}})},
             {"modifier_cat", Json::array({{{"cat_id", 10}, {"cat_name", "Toppings"}}})}},
            {{"dishid", "3"}, {"cusineid", "5"}, {"dishname", "Meal"}, {"price", "150"}, {"combo_flag", "true"},
                {"combo_item",
                    Json::array({{{"item_id", 1}, {"item_name", "Pizza"}, {"qty", "1"}},
                        {{"item_id", 2}, {"item_name", "Pasta"}, {"qty", "2"}}})}},
            {{"dishid", "7"}, {"cusineid", "4"}, {"dishname", "Cheese wheel"}, {"price", "40"},
                {"sold_by", "weight"}}});
    QString error;
    QVERIFY2(DBDishes::addDishes(dishes, &error), qPrintable(error));
    for (const auto &[id, name] : {std::pair {"4", "Mains"}, std::pair {"5", "Combos"}}) {
        CuisinePojo c;
        c.cuisineId = QString::fromLatin1(id);
        c.cuisineName = QString::fromLatin1(name);
        QVERIFY(DBCuisine::addCuisine(c) > 0);
    }
}

// A new cart line of one unit.
DishOrderPojo cartLine(const QString &dishId, const QString &price = QStringLiteral("100"),
    const QString &withoutTax = QStringLiteral("90"), const QString &qty = QStringLiteral("1"))
{
    return DishOrderPojo {.dishid = dishId,
        .dishname = QStringLiteral("Dish ") + dishId,
        .qty = qty,
        .priceperdish = price,
        .price = price,
        .status = QStringLiteral("0"),
        .prefid = QStringLiteral("0"),
        .prenm = QString(),
        .discount = QStringLiteral("0"),
        .sold_by = QStringLiteral("each"),
        .price_without_tax = withoutTax,
        .priceper_without_tax = withoutTax,
        .tax_amt = QStringLiteral("0"),
        .tot_tax = QStringLiteral("0")};
}

// Half a kilogram of the dish.
DishOrderPojo weighedLine(const QString &dishId, const QString &pricePerKg, const QString &withoutTax)
{
    DishOrderPojo l = cartLine(dishId, pricePerKg, withoutTax, QStringLiteral("0.5"));
    l.sold_by = QStringLiteral("weight");
    l.weight = QStringLiteral("0.5");
    l.unitid = QStringLiteral("3");
    l.unitname = QStringLiteral("kg");
    return l;
}

// Stores the line for the order and gives it the status; the line id.
QString store(const QString &orderId, const DishOrderPojo &line, const QString &status = QStringLiteral("0"))
{
    const qint64 id = Lines::addOrderDetail(line, orderId);
    if (id <= 0)
        return QString();
    if (status != QLatin1String("0") && !Lines::updateItemStatus(status, QString::number(id)))
        return QString();
    return QString::number(id);
}

QString storeWithOffer(
    const QString &orderId, const QString &dishId, const QString &offer, const QString &status = QStringLiteral("0"))
{
    DishOrderPojo l = cartLine(dishId);
    l.offer = offer;
    return store(orderId, l, status);
}

QVariant stored(const QString &lineId, const char *column)
{
    return CatalogSql::scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE id = ?").arg(QLatin1String(column), QLatin1String(Lines::TABLE)),
        {lineId});
}

QStringList statuses(const QStringList &lineIds)
{
    QStringList out;
    for (const QString &id : lineIds)
        out << stored(id, "status").toString();
    return out;
}

QString bogo(const QString &paidItem, const OptText &referODId = std::nullopt)
{
    Json o {{"id", "31"}, {"discount_type", "bogo"}, {"paid_item_id", JsonText::toStd(paidItem)}};
    if (referODId)
        o["referODId"] = JsonText::toStd(*referODId);
    return JsonText::dump(o);
}

QStringList keysOf(const Json &o)
{
    QStringList keys;
    for (auto it = o.begin(); it != o.end(); ++it)
        keys << JsonText::fromStd(it.key());
    return keys;
}

} // namespace

class TestTableOrderLines : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        storeCatalog();
    }
    void cleanup()
    {
        AppConst::dishorederlist.clear();
        AppConst::selidlist.clear();
        PrintFormat::setDecimalSource({});
        env.reset();
    }

    void insertedLineHoldsLineTotalsAsNew()
    {
        DishOrderPojo l
            = cartLine(QStringLiteral("1"), QStringLiteral("110"), QStringLiteral("100"), QStringLiteral("3"));
        l.status = QStringLiteral("2");
        l.oi_time = QStringLiteral("1234");
        const QString id = store(QStringLiteral("5"), l);
        QVERIFY(!id.isEmpty());
        QCOMPARE(stored(id, "price").toString(), QStringLiteral("330.0"));
        QCOMPARE(stored(id, "price_without_tax").toString(), QStringLiteral("300.0"));
        QCOMPARE(stored(id, "status").toString(), QStringLiteral("0"));
        QCOMPARE(stored(id, "order_id").toString(), QStringLiteral("5"));
        // The moment of the insert, not the handheld's time.
        QCOMPARE(stored(id, "add_time").toString(), QString::number(env->clock->now().toMSecsSinceEpoch()));

        // A stored line already holds totals: the update writes them as they stand.
        l.orderdetailid = id;
        l.qty = QStringLiteral("4");
        l.price = QStringLiteral("440");
        l.price_without_tax = QStringLiteral("400");
        l.tot_disc = QString();
        QVERIFY(Lines::updateOrderDetail(l));
        QCOMPARE(stored(id, "qty").toString(), QStringLiteral("4"));
        QCOMPARE(stored(id, "price").toString(), QStringLiteral("440.0"));
        QCOMPARE(stored(id, "disamount").toString(), QStringLiteral("0"));
    }

    void writesToALineThatIsNotStoredFail()
    {
        const QString id = store(QStringLiteral("5"), cartLine(QStringLiteral("1")));
        QVERIFY(Lines::cancelItem(id));
        QVERIFY(!Lines::cancelItem(QStringLiteral("999")));
        QVERIFY(!Lines::updateItemStatus(QStringLiteral("1"), QStringLiteral("999")));
        QVERIFY(!Lines::changeOrderId(QStringLiteral("999"), QStringLiteral("6")));
        DishOrderPojo l = cartLine(QStringLiteral("1"));
        l.orderdetailid = QStringLiteral("999");
        QVERIFY(!Lines::updateOrderDetail(l));
        QVERIFY(!Lines::updateDiscountOffer(l));
        QCOMPARE(Lines::getCount(QStringLiteral("5")), 1);
    }

    void fullyCancelledOrder()
    {
        const QString order = QStringLiteral("8");
        const QStringList ids {store(order, cartLine(QStringLiteral("1"))),
            store(order, cartLine(QStringLiteral("3")), QStringLiteral("2"))};
        const QString other = store(QStringLiteral("9"), cartLine(QStringLiteral("1")));
        QVERIFY(Lines::cancelOrderItem(order));
        AppConst::dishorederlist = {cartLine(QStringLiteral("7"))};
        AppConst::selidlist = {7};

        QVERIFY(Lines::getOrderDetail(order));
        QVERIFY(AppConst::dishorederlist.isEmpty());
        QVERIFY(AppConst::selidlist.isEmpty());
        QVERIFY(Lines::getOrderDetailArray(order).isEmpty());
        const std::optional<QList<Order>> upload = Lines::getOrderDetailByOrderId1(order);
        QVERIFY(upload);
        QCOMPARE(upload->size(), 2);
        for (const Order &o : *upload)
            QCOMPARE(o.status, OptText(QStringLiteral("3")));
        QCOMPARE(Lines::getCount(order), 2);
        QCOMPARE(Lines::getPendingcount(order), 0);
        QCOMPARE(statuses({other}), QStringList {QStringLiteral("0")});
    }

    void statusCountInStatusOrder_data()
    {
        QTest::addColumn<QStringList>("lineStatuses");
        QTest::addColumn<QString>("counts");
        QTest::addColumn<int>("pending");
        QTest::newRow("two new, one served") << QStringList {"0", "2", "0"} << "2x0 1x2" << 2;
        QTest::newRow("every status, cancelled left out")
            << QStringList {"2", "3", "4", "1", "0", "4"} << "1x0 1x1 2x4 1x2" << 4;
        QTest::newRow("only cancelled") << QStringList {"3"} << "" << 0;
    }
    void statusCountInStatusOrder()
    {
        QFETCH(QStringList, lineStatuses);
        QFETCH(QString, counts);
        QFETCH(int, pending);
        for (const QString &s : lineStatuses)
            QVERIFY(!store(QStringLiteral("4"), cartLine(QStringLiteral("1")), s).isEmpty());
        QVERIFY(!store(QStringLiteral("40"), cartLine(QStringLiteral("1"))).isEmpty());
        QStringList got;
        for (const QVariantMap &m : Lines::statusCount(QStringLiteral("4")))
            got << QStringLiteral("%1x%2").arg(m.value("cnt").toInt()).arg(m.value("status").toString());
        QCOMPARE(got.join(' '), counts);
        QCOMPARE(Lines::getPendingcount(QStringLiteral("4")), pending);
    }

    void statusWrites()
    {
        const QStringList a {store("1", cartLine("1")), store("1", cartLine("1"), "1"), store("1", cartLine("1"), "4"),
            store("1", cartLine("1"), "3")};
        const QStringList b {store("2", cartLine("3")), store("2", cartLine("3"), "3")};
        QVERIFY(Lines::serverAll());
        QCOMPARE(statuses(a), (QStringList {"2", "2", "2", "3"}));
        QCOMPARE(statuses(b), (QStringList {"2", "3"}));

        // An id of no line in the list: the others change.
        QVERIFY(Lines::updateOrderItemStatus("1", a[0] + ", 999," + b[0]));
        QCOMPARE(statuses(a), (QStringList {"1", "2", "2", "3"}));
        QCOMPARE(statuses(b), (QStringList {"1", "3"}));

        QVERIFY(Lines::changeOrderId(a[1], "2"));
        QCOMPARE(Lines::getCount("1"), 3);
        QCOMPARE(Lines::getCount("2"), 3);
    }

    void updateTaxAndDiscount()
    {
        DishOrderPojo l = cartLine("1");
        l.tot_disc = QStringLiteral("5");
        const QString id = store("1", l);
        const QString taxes = QStringLiteral("[{\"id\":\"1\",\"txt\":\"VAT\",\"val\":\"5\"}]");
        QVERIFY(Lines::updateTax(taxes, id));
        QCOMPARE(stored(id, "taxdata").toString(), taxes);
        QCOMPARE(stored(id, "disamount").toString(), QStringLiteral("5"));
        QVERIFY(Lines::updateTax(QString(), id, QStringLiteral("7.5")));
        QCOMPARE(stored(id, "taxdata").toString(), QString());
        QCOMPARE(stored(id, "disamount").toString(), QStringLiteral("7.5"));

        l.orderdetailid = id;
        l.tot_disc = QStringLiteral("12");
        l.offer = bogo("3");
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^%1-update:").arg(id)));
        QVERIFY(Lines::updateDiscountOffer(l));
        QCOMPARE(stored(id, "disamount").toString(), QStringLiteral("12"));
        QCOMPARE(stored(id, "offer").toString(), bogo("3"));
    }

    void handheldLineStoredOnce()
    {
        DishOrderPojo l = cartLine("1");
        l.oi_time = QStringLiteral("1700000000123");
        const qint64 first = Lines::checkOrderItem("6", l);
        QVERIFY(first > 0);
        QCOMPARE(stored(QString::number(first), "add_time").toString(), *l.oi_time);

        QCOMPARE(Lines::checkOrderItem("6", l), Lines::ALREADY_STORED);
        QCOMPARE(Lines::getCount("6"), 1);

        // The same line for another order, and another line of the dish, are new.
        QVERIFY(Lines::checkOrderItem("16", l) > first);
        l.oi_time = QStringLiteral("1700000000999");
        QVERIFY(Lines::checkOrderItem("6", l) > 0);
        QCOMPARE(Lines::getCount("6"), 2);

        for (const OptText &none : {OptText(), OptText(QString())}) {
            l.oi_time = none;
            QString error;
            QCOMPARE(Lines::checkOrderItem("6", l, &error), Lines::NO_OI_TIME);
            QVERIFY(!error.isEmpty());
        }
        QCOMPARE(Lines::getCount("6"), 2);
    }

    // A handheld's lines, stored in turn through the kept statement, are the rows their maps make
    // when inserted as they stand: every column of the same kind and text, none taken from the
    // line before (a plain line after one with modifiers and taxes keeps neither).
    void handheldLinesStoredAsTheirMaps()
    {
        DishOrderPojo rich = cartLine("1", "110", "100", "2");
        rich.varPojoList = QList<VarPojo> {VarPojo {.id = QStringLiteral("7"),
            .name = QStringLiteral("Cheese"),
            .amount = QStringLiteral("20"),
            .amountWt = QStringLiteral("18")}};
        rich.taxlist = QList<TaxData> {TaxData {.id = QStringLiteral("1"),
            .text = QStringLiteral("VAT"),
            .value = QStringLiteral("5"),
            .taxAmount = QStringLiteral("1"),
            .taxValue = QStringLiteral("5.24")}};
        rich.changename = QStringLiteral("Pizza \u263a \"big\"");
        rich.dish_comment = QStringLiteral("less spicy");
        rich.offer = bogo("3");
        DishOrderPojo plain = cartLine("2");
        plain.prefid = std::nullopt;
        const QList<DishOrderPojo> lines {rich, plain, weighedLine("7", "40", "38"), rich};
        QList<QVariantMap> maps;
        QList<DishOrderPojo> sent;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            DishOrderPojo l = lines[i];
            l.oi_time = QString::number(1700000000100 + i);
            std::optional<Json> row = l.toMap(QStringLiteral("6"));
            QVERIFY(row);
            (*row)["add_time"] = JsonText::toStd(*l.oi_time);
            maps << JsonText::toVariant(*row).toMap();
            sent << l;
        }
        const QList<qint64> ids = Lines::checkOrderItems("6", sent);
        QCOMPARE(ids.size(), lines.size());
        const auto rows = [] {
            QStringList columns = DbSchema::columns(DbSchema::OfflineOrderDetail);
            columns.removeOne(QStringLiteral("id"));
            QStringList picked;
            for (const QString &c : std::as_const(columns))
                picked << QStringLiteral("typeof(%1) || ':' || IFNULL(%1, 'NULL')").arg(c);
            QStringList out;
            CatalogSql::eachRow(QStringLiteral("SELECT %1 FROM %2 ORDER BY id")
                                    .arg(picked.join(QStringLiteral(" || '|' || ")), QLatin1String(Lines::TABLE)),
                {}, [&out](const QSqlQuery &q) { out << q.value(0).toString(); });
            return out;
        };
        const QStringList kept = rows();
        QCOMPARE(kept.size(), lines.size());
        QVERIFY(CatalogSql::execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(Lines::TABLE))) >= 0);
        for (const QVariantMap &m : std::as_const(maps))
            QVERIFY(CatalogSql::insert(Lines::TABLE, m) > 0);
        QCOMPARE(kept, rows());
    }

    // A request's lines are checked in one read: a line stored before, or twice in the request,
    // is known again; a refused line keeps none of the request.
    void handheldRequestStoredOnce()
    {
        DishOrderPojo a = cartLine("1"), b = cartLine("2");
        a.oi_time = QStringLiteral("1700000000001");
        b.oi_time = QStringLiteral("1700000000002");
        QVERIFY(Lines::checkOrderItem("6", a) > 0);

        const QList<qint64> ids = Lines::checkOrderItems("6", {a, b, b});
        QCOMPARE(ids.size(), 3);
        QCOMPARE(ids.at(0), Lines::ALREADY_STORED);
        QVERIFY(ids.at(1) > 0);
        QCOMPARE(ids.at(2), Lines::ALREADY_STORED);
        QCOMPARE(stored(QString::number(ids.at(1)), "add_time").toString(), *b.oi_time);
        QCOMPARE(Lines::getCount("6"), 2);

        // The same dish at another time is a new line; the request stops at the line without a time.
        DishOrderPojo c = b, none = b;
        c.oi_time = QStringLiteral("1700000000003");
        none.oi_time = std::nullopt;
        QString error;
        const QList<qint64> refused = Lines::checkOrderItems("6", {c, none, cartLine("3")}, &error);
        QCOMPARE(refused, (QList<qint64> {refused.first(), Lines::NO_OI_TIME}));
        QVERIFY(refused.first() > 0);
        QVERIFY(!error.isEmpty());
        QCOMPARE(Lines::getCount("6"), 2);
        QVERIFY(Lines::checkOrderItems("6", {}).isEmpty());
    }

    void uploadLineSalePrices_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("withoutTax");
        QTest::addColumn<QString>("disamount");
        QTest::addColumn<QString>("salePrice");
        QTest::addColumn<QString>("saleWithoutTax");
        QTest::newRow("no discount") << "200"
                                     << "180"
                                     << "0"
                                     << "200.0"
                                     << "180.0";
        QTest::newRow("discount spread") << "200"
                                         << "180"
                                         << "20"
                                         << "180.00"
                                         << "162.00";
        QTest::newRow("free line") << "0"
                                   << "0"
                                   << "20"
                                   << "-20.00"
                                   << "0.00";
    }
    void uploadLineSalePrices()
    {
        QFETCH(QString, price);
        QFETCH(QString, withoutTax);
        QFETCH(QString, disamount);
        PrintFormat::setDecimalSource([] { return QStringLiteral("2"); });
        DishOrderPojo l = cartLine("1", price, withoutTax);
        l.tot_disc = disamount;
        QVERIFY(!store("3", l).isEmpty());
        const std::optional<QList<Order>> lines = Lines::getOrderDetailByOrderId1("3");
        QVERIFY(lines && lines->size() == 1);
        const Json j = lines->first().toJson();
        QTEST(JsonText::get(j, "sale_price"), "salePrice");
        QTEST(JsonText::get(j, "sale_price_without_tax"), "saleWithoutTax");
        QCOMPARE(JsonText::get(j, "price"), JsonText::number(price.toDouble()));
    }

    void uploadLineOfferId_data()
    {
        QTest::addColumn<QString>("offer");
        QTest::addColumn<QString>("offerId");
        QTest::addColumn<bool>("logged");
        QTest::newRow("none") << QString() << QString() << false;
        QTest::newRow("empty") << "" << QString() << false;
        QTest::newRow("offer object") << "{\"id\":12,\"discount_type\":\"flat\"}"
                                      << "12" << false;
        QTest::newRow("object without id") << "{\"discount_type\":\"flat\"}" << QString() << false;
        QTest::newRow("null id") << "{\"id\":null}" << QString() << false;
        QTest::newRow("bare id") << "17"
                                 << "17" << false;
        QTest::newRow("bare id as JSON text") << "\"A17\""
                                              << "A17" << false;
        QTest::newRow("not JSON") << "{broken" << QString() << true;
    }
    void uploadLineOfferId()
    {
        QFETCH(QString, offer);
        QFETCH(QString, offerId);
        QFETCH(bool, logged);
        DishOrderPojo l = cartLine("1");
        if (!offer.isNull())
            l.offer = offer;
        QVERIFY(!store("3", l).isEmpty());
        if (logged)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("offer that does not decode"));
        const std::optional<QList<Order>> lines = Lines::getOrderDetailByOrderId1("3");
        QVERIFY(lines && lines->size() == 1);
        QCOMPARE(lines->first().offerId.value_or("<unset>"), offerId);
        const Json j = lines->first().toJson();
        QCOMPARE(j.contains("offer_id"), !offerId.isEmpty());
    }

    void bogoLinesOfTheSameOrder()
    {
        const QString paid = store("1", cartLine("1"));
        const QString byDish = storeWithOffer("1", "3", bogo("1"));
        const QString byDishList = storeWithOffer("1", "3", bogo("9, 1"));
        const QString byLine = storeWithOffer("1", "3", bogo("9", " 77 ," + paid));
        const QString emptyReference = storeWithOffer("1", "3", bogo("1", ""));
        storeWithOffer("1", "3", bogo("1", "77")); // names another paid line
        storeWithOffer("1", "3", bogo("1"), "3"); // cancelled
        storeWithOffer("1", "3", bogo("2")); // another paid dish
        storeWithOffer("1", "3", "{\"discount_type\":\"flat\",\"name\":\"BOGO week\",\"paid_item_id\":\"1\"}");
        storeWithOffer("1", "3", "bogo, not JSON");
        storeWithOffer("2", "3", bogo("1")); // another table
        storeWithOffer("2", "3", bogo("9", paid));

        DishOrderPojo cancelling = cartLine("1");
        cancelling.orderdetailid = paid;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("offer that does not decode"));
        QCOMPARE(Lines::checkBogoList(cancelling), (QStringList {byDish, byDishList, byLine, emptyReference}));

        // A line that is not stored belongs to no order.
        cancelling.orderdetailid = std::nullopt;
        QVERIFY(Lines::checkBogoList(cancelling).isEmpty());
    }

    void freeLineOfItsOwnDishIsNotTiedToItself()
    {
        const QString paid = store("1", cartLine("6"));
        const QString free = storeWithOffer("1", "6", bogo("6"));
        DishOrderPojo l = cartLine("6");
        l.orderdetailid = free;
        QVERIFY(Lines::checkBogoList(l).isEmpty());
        l.orderdetailid = paid;
        QCOMPARE(Lines::checkBogoList(l), QStringList {free});
    }

    void cartReadKeepsLinesAndIdsInRowOrder()
    {
        const DishOrderPojo weighed = weighedLine("7", "20", "20");
        const QStringList ids {store("5", cartLine("3")), store("5", cartLine("1"), "2"), store("5", weighed),
            store("5", cartLine("12")), store("5", cartLine("1"))};
        store("5", cartLine("3"), "3");

        QVERIFY(Lines::getOrderDetail("5"));
        QCOMPARE(AppConst::selidlist, (QList<int> {3, 1, 7, 12, 1}));
        QStringList lineIds, dishIds;
        for (const DishOrderPojo &l : AppConst::dishorederlist) {
            lineIds << l.orderdetailid.value_or("?");
            dishIds << l.dishid.value_or("?");
        }
        QCOMPARE(lineIds, ids);
        QCOMPARE(dishIds, (QStringList {"3", "1", "7", "12", "1"}));

        const DishOrderPojo &combo = AppConst::dishorederlist[0];
        QCOMPARE(combo.comboflag, OptText("true"));
        QCOMPARE(combo.combolist->size(), 2);
        QCOMPARE(combo.combolist->at(1).itemName, OptText("Pasta"));
        QCOMPARE(combo.preflag, OptText("false"));
        QCOMPARE(combo.cusinenm, OptText("Combos"));

        const DishOrderPojo &pizza = AppConst::dishorederlist[1];
        QCOMPARE(pizza.preflag, OptText("true"));
        QCOMPARE(pizza.pre->size(), 2);
        QCOMPARE(pizza.pre->at(1).type, OptText("Single"));
        QCOMPARE(pizza.comboflag, OptText("false"));
        QCOMPARE(pizza.cusineid, OptText("4"));
        QCOMPARE(pizza.cusinenm, OptText("Mains"));
        QCOMPARE(pizza.isnew, std::optional<bool>(false));

        const DishOrderPojo &cheese = AppConst::dishorederlist[2];
        QCOMPARE(cheese.tempQty, OptText("0.5"));
        QCOMPARE(cheese.unitid, OptText("3"));
        QCOMPARE(cheese.price, OptText("10.0"));

        // A dish no longer in the catalog: no category, no options.
        const DishOrderPojo &gone = AppConst::dishorederlist[3];
        QCOMPARE(gone.cusineid, OptText(""));
        QVERIFY(!gone.cusinenm);
        QCOMPARE(gone.preflag, OptText("false"));
    }

    void displayLinesOfDishesStillInTheCatalog()
    {
        DishOrderPojo withCheese = cartLine("1");
        withCheese.prefid = QStringLiteral("7");
        const QString pizza = store("5", withCheese, "3");
        store("5", cartLine("12"));
        const QString meal = store("5", cartLine("3"));
        DishOrderPojo unknownOption = cartLine("1");
        unknownOption.prefid = QStringLiteral("9");
        const QString plain = store("5", unknownOption);

        const std::optional<QList<DishOrderPojo>> lines = Lines::orderDetail("5");
        QVERIFY(lines);
        QCOMPARE(lines->size(), 3);
        QCOMPARE(lines->at(0).orderdetailid, OptText(pizza));
        QCOMPARE(lines->at(0).status, OptText("3"));
        QCOMPARE(lines->at(0).cusineid, OptText("4"));
        QCOMPARE(lines->at(0).preflag, OptText("true"));
        QCOMPARE(lines->at(0).pre->size(), 1);
        QCOMPARE(lines->at(0).pre->at(0).prenm, OptText("Cheese"));
        QVERIFY(!lines->at(0).cusinenm);
        QVERIFY(!lines->at(0).tempQty);
        QCOMPARE(lines->at(1).orderdetailid, OptText(meal));
        QCOMPARE(lines->at(1).comboflag, OptText("true"));
        QCOMPARE(lines->at(1).combolist->size(), 2);
        QCOMPARE(lines->at(2).orderdetailid, OptText(plain));
        QCOMPARE(lines->at(2).preflag, OptText("false"));
        QVERIFY(lines->at(2).pre->isEmpty());
    }

    void handheldMapsCarryTheStoredTexts()
    {
        DishOrderPojo weighed = weighedLine("1", "30", "25");
        weighed.prefid = QStringLiteral("7");
        weighed.prenm = QStringLiteral("1 X Cheese");
        weighed.varPojoList = QList<VarPojo> {{.id = QStringLiteral("7"),
            .name = QStringLiteral("Cheese"),
            .amount = QStringLiteral("20"),
            .amountWt = QStringLiteral("18"),
            .quantity = QStringLiteral("2")}};
        const QString id = store("5", weighed, "1");
        store("5", cartLine("3"));
        store("5", cartLine("12"));

        const QList<Json> maps = Lines::getOrderDetailArray("5");
        QCOMPARE(maps.size(), 3);
        const Json &m = maps[0];
        QCOMPARE(keysOf(m),
            (QStringList {"cuisine_id", "dish_id", "dish_name", "description", "price", "priceperdish",
                "price_without_tax", "priceper_without_tax", "comment", "pre_id", "pre_nm", "pre_array",
                "orderdetail_id", "status", "discount", "qty", "sold_by", "sort_nm", "weight", "purchased_unit_id",
                "purchased_unit_name", "used_unit_id", "used_unit_name", "unitname", "unitid", "tax_amt", "tot_tax",
                "offer", "tot_disc", "tax", "var_array", "pref_flag", "pre", "combo_list", "combo_flag"}));
        QCOMPARE(JsonText::get(m, "cuisine_id"), QStringLiteral("4"));
        QCOMPARE(JsonText::get(m, "orderdetail_id"), id);
        QVERIFY(m.at("orderdetail_id").is_string());
        QCOMPARE(JsonText::get(m, "unitname"), QStringLiteral("3"));
        QCOMPARE(JsonText::get(m, "unitid"), QStringLiteral("kg"));
        QCOMPARE(JsonText::get(m, "price"), QStringLiteral("15.0"));
        QCOMPARE(JsonText::get(m, "status"), QStringLiteral("1"));
        // List columns stay the stored JSON text.
        QVERIFY(m.at("pre_array").is_string());
        QCOMPARE(JsonText::get(m, "pre_array"), stored(id, "var_array").toString());
        QCOMPARE(JsonText::get(m, "var_array"), stored(id, "var_array").toString());
        QCOMPARE(JsonText::get(m, "pref_flag"), QStringLiteral("true"));
        QCOMPARE(JsonText::dump(m.at("pre").at(1)),
            QStringLiteral("{\"pre_id\":\"8\",\"pre_nm\":\"Olives\",\"pre_price\":\"5\",\"pre_type\":\"10\",\"type\":"
                           "\"Single\"}"));
        QCOMPARE(JsonText::dump(m.at("combo_list")), QStringLiteral("[]"));
        QCOMPARE(JsonText::get(m, "combo_flag"), QStringLiteral("false"));

        const Json &meal = maps[1];
        QVERIFY(!meal.contains("pre"));
        QCOMPARE(JsonText::get(meal, "pref_flag"), QStringLiteral("false"));
        QCOMPARE(JsonText::dump(meal.at("combo_list").at(0)),
            QStringLiteral("{\"item_id\":\"1\",\"item_name\":\"Pizza\",\"qty\":\"1\",\"dish_id\":\"3\"}"));
        QCOMPARE(JsonText::get(meal, "combo_flag"), QStringLiteral("true"));
        QCOMPARE(JsonText::get(maps[2], "cuisine_id"), QString());
    }

    void unreadableStoredLineFailsTheCartRead()
    {
        store("5", cartLine("1"));
        const QString bad = store("5", cartLine("3"));
        QVERIFY(CatalogSql::execute(
                    QStringLiteral("UPDATE %1 SET var_array = ? WHERE id = ?").arg(QLatin1String(Lines::TABLE)),
                    {QStringLiteral("[{"), bad})
            == 1);
        QString error;
        QVERIFY(!Lines::getOrderDetail("5", &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(AppConst::dishorederlist.isEmpty());
        QVERIFY(AppConst::selidlist.isEmpty());
        QVERIFY(!Lines::orderDetail("5"));
    }
};

TAVIKORN_TEST_MAIN(TestTableOrderLines)
#include "tst_tableorderlines.moc"

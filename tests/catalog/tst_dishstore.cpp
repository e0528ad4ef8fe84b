#include "TestMain.h"
#include "catalog/DBCombo.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBDishes.h"
#include "catalog/DBModifier.h"
#include "catalog/DBPreference.h"
#include "catalog/DishPojo.h"
#include "catalog/VarPojo.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "DishFixture.h"

class TestDishStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;

private slots:
    // Every test starts from the fixture's catalog, downloaded into a fresh file.
    void init()
    {
        env = std::make_unique<TestEnv>();
        QCOMPARE(DBDishes::getDishCount(), 0);
        QString error;
        QVERIFY2(DBDishes::addDishes(fixture(), &error), qPrintable(error));
    }
    void cleanup() { env.reset(); }

    void downloadStoresEveryDish() { QCOMPARE(DBDishes::getDishCount(), 6); }

    void storesTheDishColumns()
    {
        const QVariantMap pizza = row("1");
        QCOMPARE(pizza.value("clr_code").toString(), QStringLiteral("#ff0000"));
        QCOMPARE(pizza.value("dishimage").toString(), QStringLiteral("http://img/1.png"));
        QCOMPARE(pizza.value("mrp").toString(), QStringLiteral("120"));
        QCOMPARE(pizza.value("pricewithouttax").toString(), QStringLiteral("95.24"));
        QCOMPARE(pizza.value("tax_amt").toString(), QStringLiteral("4.76"));
        QCOMPARE(pizza.value("tax_data").toString(),
            QStringLiteral(R"([{"id":"1","text":"VAT","value":"5","tax_amount":"1"}])"));
        QCOMPARE(pizza.value("extra1").toString(), QStringLiteral("false"));
        QVERIFY(pizza.contains("tax_amt_dis") && pizza.value("tax_amt_dis").isNull());
    }

    void leavesUnusableValuesOut()
    {
        const QVariantMap pasta = row("2");
        QVERIFY(pasta.value("clr_code").isNull()); // "red" is no colour code
        QVERIFY(pasta.value("dishimage").isNull()); // empty address
        QVERIFY(pasta.value("tax_data").isNull());
    }

    void rowReadBackFillsItsDefaults()
    {
        const DishPojo pastaRead = DishPojo::fromMap(row("2"), false);
        QCOMPARE(pastaRead.priceWithoutTax, OptText("80"));
        QCOMPARE(pastaRead.taxAmt, OptText("0"));
        QCOMPARE(pastaRead.preflag, OptText("false"));
        // Sent without the key: its stored text form is no price either.
        QCOMPARE(DishPojo::fromMap(row("3"), false).priceWithoutTax, OptText("150"));
    }

    // Open price: no offer applies; an absent flag stores "false".
    void openPriceDishTakesNoOffer()
    {
        const QVariantMap catering = row("5");
        QCOMPARE(catering.value("extra1").toString(), QStringLiteral("true"));
        QCOMPARE(catering.value("offer").toString(), QString());
        QCOMPARE(catering.value("discount").toString(), QString());
        QCOMPARE(row("6").value("extra1").toString(), QStringLiteral("false"));
    }

    void rowReadBackKeepsPictureAndTaxes()
    {
        const DishPojo pizzaRead = DishPojo::fromMap(row("1"), false);
        QCOMPARE(pizzaRead.dishimage, OptText("http://img/1.png"));
        QCOMPARE(pizzaRead.taxData.size(), 1);
        QCOMPARE(pizzaRead.taxData[0].value, QStringLiteral("5"));
    }

    // Dishes read one after another each get their own taxes, however the texts repeat.
    void consecutiveRowsKeepTheirOwnTaxes()
    {
        auto read = [](const char *taxes) {
            const QVariantMap m {{"dishid", "9"}, {"price", "10"}, {"tax_data", QString::fromLatin1(taxes)}};
            return DishPojo::fromMap(m, false).taxData;
        };
        const char *vat = R"([{"id":"1","text":"VAT","value":"5","tax_amount":"1"}])";
        const char *gst = R"([{"id":"2","text":"CGST","value":"2.5","tax_amount":"0"},)"
                          R"({"id":"3","text":"SGST","value":"2.5","tax_amount":"0"}])";
        QList<TaxData> first = read(vat);
        first[0].value = QStringLiteral("changed");
        QCOMPARE(read(vat).value(0).value, QStringLiteral("5"));
        QCOMPARE(read(gst).size(), 2);
        QCOMPARE(read(gst).value(1).text, QStringLiteral("SGST"));
        for (int i = 0; i < 2; ++i) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unreadable taxes")));
            QVERIFY(read("[").isEmpty());
        }
        QCOMPARE(read(vat).value(0).text, QStringLiteral("VAT"));
        QVERIFY(read("").isEmpty());
    }

    void membershipOfferKeptOnlyWhenAsked()
    {
        const DishPojo pizzaRead = DishPojo::fromMap(row("1"), false);
        QCOMPARE(pizzaRead.offers, OptText(""));
        QCOMPARE(pizzaRead.discountAmount, OptText(""));
        QCOMPARE(DishPojo::fromMap(row("1"), true).discountAmount, OptText("5"));
    }

    void bogoOfferDropsButKeepsTheDiscount()
    {
        const DishPojo salad = DishPojo::fromMap(row("6"), false);
        QCOMPARE(salad.offers, OptText(""));
        QCOMPARE(salad.discountAmount, OptText("2"));
    }

    void itemTypesReadBack()
    {
        QCOMPARE(DishPojo::fromMap(row("4"), false).itemType, OptText("package"));
        QCOMPARE(DishPojo::fromMap(row("5"), false).itemType, OptText("service"));
        QCOMPARE(DishPojo::fromMap(row("5"), false).type, std::nullopt);
    }

    // Options: type "Multi" unless the service said otherwise.
    void optionTypeIsMultiUnlessGiven()
    {
        const QList<Pre> pizzaPre = DBPreference::getPref("1");
        QCOMPARE(pizzaPre.size(), 2);
        QCOMPARE(pizzaPre[0].type, OptText("Multi"));
        QCOMPARE(pizzaPre[1].type, OptText("Single"));
        QCOMPARE(DBPreference::getPref("2").value(0).type, OptText("Multi"));
    }

    void chosenOptionsBelongToTheirDish()
    {
        QCOMPARE(DBPreference::getModifier("1", "8,7").size(), 2);
        QCOMPARE(DBPreference::getModifier("2", "7,8").size(), 0); // another dish's options
        QCOMPARE(DBPreference::getPrefArray("1").value(1).value("pre_nm").toString(), QStringLiteral("Olives"));
    }

    // A shared category is stored once per dish; no options, no categories.
    void categoriesStoredPerDishWithOptions()
    {
        QCOMPARE(DBModifier::getModifierList("1").size(), 1);
        QCOMPARE(DBModifier::getModifierList("1")[0].modifierSelection, 0);
        QCOMPARE(DBModifier::getModifierList("2").size(), 1);
        QCOMPARE(DBModifier::getModifierList("2")[0].modifierSelection, 2);
        QCOMPARE(DBModifier::getModifierList("2")[0].minSelection, 1);
        QVERIFY(DBModifier::getModifierList("6").isEmpty());
        QVERIFY(DBPreference::getPref("6").isEmpty());
    }

    void comboAndPackageMembers()
    {
        QCOMPARE(DBCombo::getcombo("3").size(), 2);
        QCOMPARE(DBCombo::getcombo("3")[1].qty, OptText("2"));
        const QList<QVariantMap> pack = DBCombo::getcomboArray("4");
        QCOMPARE(pack.size(), 1);
        QCOMPARE(pack[0].value("item_name").toString(), QStringLiteral("Meal"));
        QCOMPARE(pack[0].value("dish_id").toString(), QStringLiteral("4"));
    }

    // Several dishes in one read give each dish what its own read gives; a dish without rows is absent.
    void severalDishesAtOnce()
    {
        const QStringList asked {"2", "1", "6", "1", "99"};
        const QHash<QString, QList<Pre>> pre = DBPreference::getPrefs(asked);
        QCOMPARE(pre.keys().size(), 2);
        QCOMPARE(JsonText::array(pre.value("1")), JsonText::array(DBPreference::getPref("1")));
        QCOMPARE(JsonText::array(pre.value("2")), JsonText::array(DBPreference::getPref("2")));
        QCOMPARE(DBPreference::getPrefArrays(asked).value("1"), DBPreference::getPrefArray("1"));

        const QHash<QString, QList<ComboItem>> combos = DBCombo::getcombos({"4", "3", "1"});
        QCOMPARE(combos.keys().size(), 2);
        QCOMPARE(JsonText::array(combos.value("3")), JsonText::array(DBCombo::getcombo("3")));
        QCOMPARE(DBCombo::getcomboArrays({"4"}).value("4"), DBCombo::getcomboArray("4"));

        const QHash<QString, QString> categories = DBDishes::getCuisineIds({"1", "5", "99"});
        QCOMPARE(categories, (QHash<QString, QString> {{"1", "4"}, {"5", "6"}}));
        QVERIFY(DBPreference::getPrefs({}).isEmpty());
    }

    // Within a batch each of its dishes reads as its own read gives it, options, modifier categories,
    // combo and package members and the first of two rows of one dish included; a dish the batch
    // holds no row of, or did not name, is read alone.
    void aBatchReadsEachDishAsItsOwnRead_data()
    {
        QTest::addColumn<QStringList>("batch");
        QTest::addColumn<QStringList>("asked");
        const QStringList all {"1", "2", "3", "4", "5", "6"};
        QStringList many = all;
        for (int i = 100; i < 170; ++i)
            many << QString::number(i);
        QTest::newRow("every dish") << all << all;
        QTest::newRow("one twice, one unknown, one not named")
            << QStringList {"6", "1", "6", "99"} << QStringList {"1", "6", "99", "2"};
        QTest::newRow("more dishes than a kept read takes") << many << QStringList {"1", "3", "4", "150"};
        QTest::newRow("none") << QStringList() << QStringList {"1"};
    }
    void aBatchReadsEachDishAsItsOwnRead()
    {
        QFETCH(QStringList, batch);
        QFETCH(QStringList, asked);
        // A second row of dish 2: the first stays the dish.
        QSqlQuery q(DBCuisine::database());
        QVERIFY(q.exec(
            "INSERT INTO tblDishItemNew (dishid, cusineid, dishnmae, price) VALUES ('2', '5', 'Pasta again', '1')"));
        const auto describe = [](const std::optional<DishPojo> &dish) {
            return dish ? JsonText::dump(dish->toJson()) + JsonText::dump(JsonText::array(dish->pre)) : QString();
        };
        QHash<QString, QString> alone;
        QHash<QString, std::optional<QVariantMap>> rows;
        for (const QString &id : std::as_const(asked)) {
            alone.insert(id, describe(DBDishes::getDishData(id)));
            rows.insert(id, DBDishes::getItemById(id));
        }
        QVERIFY(alone.value("1").contains("Toppings"));
        const DBDishes::Batch dishes(batch);
        for (const QString &id : std::as_const(asked)) {
            QCOMPARE(describe(DBDishes::getDishData(id)), alone.value(id));
            QCOMPARE(DBDishes::getItemById(id), rows.value(id));
        }
    }

    void stockUpdateThenDeleteAll()
    {
        QVERIFY(DBDishes::updateStock("2", "17"));
        QCOMPARE(row("2").value("currrentstock").toString(), QStringLiteral("17"));
        QVERIFY(DBDishes::deleteAll());
        QCOMPARE(DBDishes::getDishCount(), 0);
        QVERIFY(DBCombo::getcombo("3").isEmpty());
    }

    void badDownloadKeepsTheOldCatalog_data()
    {
        QTest::addColumn<QByteArray>("dish");
        QTest::newRow("number as name") << QByteArray(R"({"dishid": "9", "dishname": 5})");
        QTest::newRow("options not a list") << QByteArray(R"({"dishid": "9", "pre": "x"})");
        QTest::newRow("selection not whole")
            << QByteArray(R"({"dishid": "9", "modifier_cat": [{"cat_id": 1, "modifier_selection": "two"}]})");
        QTest::newRow("selection real") << QByteArray(
            R"({"dishid": "9", "modifier_cat": [{"cat_id": 1, "modifier_selection": 2.5}]})");
        QTest::newRow("minimum as text") << QByteArray(
            R"({"dishid": "9", "modifier_cat": [{"cat_id": 1, "min_selection": "1"}]})");
        QTest::newRow("not an object") << QByteArray("7");
    }
    void badDownloadKeepsTheOldCatalog()
    {
        QFETCH(QByteArray, dish);
        Json download = fixture();
        download.push_back(*JsonText::parse(dish));
        QString error;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("catalog download not stored"));
        QVERIFY(!DBDishes::addDishes(download, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(DBDishes::getDishCount(), 6);
        QCOMPARE(DBPreference::getPref("1").size(), 2);
        QCOMPARE(DBCombo::getcombo("3").size(), 2);
    }

    void talveOutletStoresNoTax_data()
    {
        QTest::addColumn<QByteArray>("restId");
        QTest::addColumn<bool>("talve");
        QTest::newRow("talve outlet") << QByteArray("15") << true;
        QTest::newRow("same brand, other outlet") << QByteArray("16") << false;
    }
    void talveOutletStoresNoTax()
    {
        QFETCH(QByteArray, restId);
        QFETCH(bool, talve);
        setSetting("brand_id", "talve382");
        setSetting("rest_uniq_id", "mesiko639");
        setSetting("rest_id", restId.constData());
        QVERIFY(DBDishes::addDishes(fixture()));
        const QVariantMap pizza = row("1");
        QCOMPARE(pizza.value("pricewithouttax").toString(), talve ? QStringLiteral("100") : QStringLiteral("95.24"));
        QCOMPARE(pizza.value("tax_amt").toString(), talve ? QStringLiteral("0") : QStringLiteral("4.76"));
        QVERIFY(!pizza.value("tax_data").isNull());
    }

    void unreadableStoredJsonIsDropped()
    {
        const QVariantMap r
            = {{"dishid", "1"}, {"price", "10"}, {"offer", "{bogo"}, {"discount", "2"}, {"tax_data", "[{"}};
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unreadable taxes"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unreadable offer"));
        const DishPojo d = DishPojo::fromMap(r, true);
        QVERIFY(d.taxData.isEmpty());
        QCOMPARE(d.offers, OptText(""));
        QCOMPARE(d.price, OptText("10"));
    }

    void dishJsonKeepsTheServiceKeys()
    {
        const DishPojo d = *DishPojo::fromJson(fixture()[0]);
        QStringList keys;
        const Json json = d.toJson();
        for (auto it = json.begin(); it != json.end(); ++it)
            keys << JsonText::fromStd(it.key());
        QCOMPARE(keys.first(), QStringLiteral("dishid"));
        QCOMPARE(keys.mid(keys.size() - 3), (QStringList {"cusinenm", "mrp", "saving_amt"}));
        QVERIFY(!keys.contains("pre"));
        QVERIFY(DishPojo::fromJson(fixture()[1])->packageItem.isEmpty());
        QCOMPARE(DishPojo::fromJson(fixture()[3])->packageItem.size(), 1);
    }

    void variationForms_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("dinein");
        QTest::newRow("two of ten")
            << QByteArray(R"({"amount":"10","amount_wt":"9","id":"7","name":"Cheese","quantity":"2"})")
            << QByteArray(R"({"amount":"20.0","amount_wt":"18.0","id":"7","name":"Cheese","quantity":"2"})");
        QTest::newRow("three of 12.5")
            << QByteArray(R"({"amount":"12.5","amount_wt":"12.5","id":"8","name":"X","quantity":"3"})")
            << QByteArray(R"({"amount":"37.5","amount_wt":"37.5","id":"8","name":"X","quantity":"3"})");
        QTest::newRow("empty quantity")
            << QByteArray(R"({"amount":"4","amount_wt":"4","id":"9","name":"Y","quantity":""})")
            << QByteArray(R"({"amount":"4.0","amount_wt":"4.0","id":"9","name":"Y","quantity":"1"})");
        QTest::newRow("no quantity") << QByteArray(R"({"amount":"4","amount_wt":"4","id":"9","name":"Y"})")
                                     << QByteArray(
                                            R"({"amount":"4.0","amount_wt":"4.0","id":"9","name":"Y","quantity":"1"})");
    }
    void variationForms()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, dinein);
        const VarPojo v = *VarPojo::fromJson(*JsonText::parse(json));
        QCOMPARE(JsonText::dumpUtf8(*v.toDineinJson()), dinein);
    }
};

TAVIKORN_TEST_MAIN(TestDishStore)
#include "tst_dishstore.moc"

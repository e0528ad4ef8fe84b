// What a kitchen order card shows, read from the store's order map alone: whether it is drawn, its
// age colour, the header texts and the line and order buttons by the view.
#include "FakeClock.h"
#include "TestMain.h"
#include "kitchen/KDSCard.h"
#include "kitchen/KDSLocalOrder.h"
#include "platform/Platform.h"
#include "ui/theme/ColorHelper.h"

namespace {

// The quantity is text, as in the stored orders, and only the status varies between tests.
Json kdsLine(const char *status)
{
    return Json {{"id", 1}, {"qty", "2"}, {"dnm", "Tea"}, {"status", status}};
}

// One new line is added by default, because an order without lines is not drawn at all. `items`
// replaces whatever the fields held under that name.
Json kdsOrder(Json fields, Json items = Json::array({kdsLine("0")}))
{
    fields["items"] = std::move(items);
    return fields;
}

// Gives one entry per line in the order of the items; a line without a button gives an empty
// string, so positions still match the statuses.
QStringList lineButtons(const Json &order, const QString &view)
{
    QStringList out;
    for (const Json &l : KDSCard::items(order))
        out << KDSCard::lineButton(l, view);
    return out;
}

} // namespace

// Feeds small hand-made JSON orders to the card's static functions, so no card widget is needed.
// Tests with a _data partner run once per row, and each row is one rule or one edge of a rule.
class TestKdsCard : public QObject
{
    Q_OBJECT

private slots:
    void ageColourByTheClock_data()
    {
        QTest::addColumn<qint64>("ageMs");
        QTest::addColumn<QRgb>("colour");
        // Both limits belong to the younger colour: 600000 ms is still green and 600001 is blue,
        // 1200000 is still blue and 1200001 is red.
        QTest::newRow("new") << qint64(0) << ColorHelper::k_green;
        QTest::newRow("10 minutes") << qint64(600000) << ColorHelper::k_green;
        QTest::newRow("10 minutes and 1 ms") << qint64(600001) << ColorHelper::k_blue;
        QTest::newRow("20 minutes") << qint64(1200000) << ColorHelper::k_blue;
        QTest::newRow("20 minutes and 1 ms") << qint64(1200001) << ColorHelper::k_red;
    }
    void ageColourByTheClock()
    {
        QFETCH(qint64, ageMs);
        QFETCH(QRgb, colour);
        TestEnv env;
        const Json order = kdsOrder({{"order_time", "2026-12-15 09:00:00"}});
        // The order is from 09:00 and the clock is set to that time plus the age, so 600001 ms
        // reads as 09:10:00.001. The age is then worked out from the platform clock, which has to
        // be the fake one by now.
        env.clock->setNow(QDateTime(QDate(2026, 12, 15), QTime(9, 0)).addMSecs(ageMs));
        const KDSCard::Age age = KDSCard::age(order, Platform::clock().now());
        QCOMPARE(KDSLocalOrder::ageColor(age).rgba(), colour);
    }

    // A time that does not read gives no time text and the green header.
    void unreadableTimeIsFreshWithoutTime_data()
    {
        QTest::addColumn<QString>("time");
        QTest::newRow("empty") << "";
        QTest::newRow("date only") << "2026-12-15";
        QTest::newRow("other pattern") << "15/12/2026 09:00";
    }
    void unreadableTimeIsFreshWithoutTime()
    {
        QFETCH(QString, time);
        TestEnv env;
        // Seventeen days after the date in the rows. If "2026-12-15" were read as a time after
        // all, the order would be far past twenty minutes and the check for Fresh would fail.
        const QDateTime now = QDateTime(QDate(2027, 1, 1), QTime(9, 0));
        const Json order = kdsOrder({{"order_time", JsonText::toStd(time)}, {"user_name", "Asha"}});
        QCOMPARE(KDSCard::age(order, now), KDSCard::Age::Fresh);
        // Without a time the name stands alone, with no comma in front of it.
        QCOMPARE(KDSCard::timeText(order, now), QStringLiteral("Asha"));
        QCOMPARE(KDSCard::timeText(kdsOrder(Json::object()), now), QString());
    }

    void timeAndAuthor()
    {
        TestEnv env;
        const Json order = kdsOrder({{"order_time", "2026-12-15 09:30:00"}, {"user_name", "Asha"}});
        // From 09:30 to 09:35 makes five minutes, and the author follows after a comma.
        QCOMPARE(KDSCard::timeText(order, QDateTime(QDate(2026, 12, 15), QTime(9, 35))),
            QStringLiteral("5 minutes ago, Asha"));
    }

    void tokenFilter_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("shown");
        // The filter is "12" and may stand anywhere in the token: "112" and "120" match, "21" does
        // not. It is not turned round either, so token "1" stays hidden although the filter
        // contains it.
        QTest::newRow("12") << "12" << true;
        QTest::newRow("112") << "112" << true;
        QTest::newRow("120") << "120" << true;
        QTest::newRow("21") << "21" << false;
        QTest::newRow("1") << "1" << false;
    }
    void tokenFilter()
    {
        QFETCH(QString, token);
        QFETCH(bool, shown);
        const Json order = kdsOrder({{"token_number", JsonText::toStd(token)}});
        QCOMPARE(KDSCard::shown(order, QStringLiteral("12")), shown);
        // An empty filter lets any of these tokens through.
        QVERIFY(KDSCard::shown(order, QString()));
    }

    void noLinesNoCard_data()
    {
        QTest::addColumn<bool>("withItems");
        QTest::newRow("empty items") << true;
        QTest::newRow("no items") << false;
    }
    void noLinesNoCard()
    {
        QFETCH(bool, withItems);
        Json order {{"token_number", "12"}};
        if (withItems)
            order["items"] = Json::array();
        QVERIFY(!KDSCard::shown(order, QString()));
        // The token equals the filter here, yet the card stays hidden: having no lines weighs more
        // than a match.
        QVERIFY(!KDSCard::shown(order, QStringLiteral("12")));
    }

    void placeText_data()
    {
        QTest::addColumn<QString>("tableName");
        QTest::addColumn<QString>("tableId");
        QTest::addColumn<QString>("type"); // "<none>": absent
        QTest::addColumn<QString>("place");
        // A table id other than 0 puts "Table: " in front of the name.
        QTest::newRow("table") << "T4"
                               << "4"
                               << "dine_in"
                               << "Table: T4";
        // With table id 0 the name is shown as it is, without the word "Table".
        QTest::newRow("sitting") << "Garden"
                                 << "0"
                                 << "dine_in"
                                 << "Garden";
        // With neither a table nor a name, the text falls back to the order type.
        QTest::newRow("table 0 without name") << ""
                                              << "0"
                                              << "delivery"
                                              << "Delivery";
        QTest::newRow("customer app") << ""
                                      << ""
                                      << "customer_app"
                                      << "Customer app";
        // A type with no text of its own is shown as it was received.
        QTest::newRow("unknown type") << ""
                                      << ""
                                      << "appointment"
                                      << "appointment";
        // This type is left blank on purpose, unlike an unknown one, which would show its raw
        // name.
        QTest::newRow("barcode payment") << ""
                                         << ""
                                         << "barcode_payment"
                                         << "";
        QTest::newRow("no type") << ""
                                 << ""
                                 << "<none>"
                                 << "";
        // The name counts only together with a table id, so "T4" is passed over and the type is
        // shown.
        QTest::newRow("name without table id") << "T4"
                                               << ""
                                               << "takeaway"
                                               << "takeaway";
    }
    void placeText()
    {
        QFETCH(QString, tableName);
        QFETCH(QString, tableId);
        QFETCH(QString, type);
        QFETCH(QString, place);
        TestEnv env;
        Json order {{"table_nm", JsonText::toStd(tableName)}, {"table_id", JsonText::toStd(tableId)}};
        // The marker leaves the key out entirely, which is a different case from an empty type.
        if (type != QLatin1String("<none>"))
            order["order_type"] = JsonText::toStd(type);
        QCOMPARE(KDSCard::placeText(order), place);
    }

    void customerRow()
    {
        // Spaces around the name are cut off. A name of spaces only and a missing name both give
        // an empty text.
        QCOMPARE(KDSCard::customerText({{"cust_name", "  Ravi "}}), QStringLiteral("Ravi"));
        QCOMPARE(KDSCard::customerText({{"cust_name", "   "}}), QString());
        QCOMPARE(KDSCard::customerText(Json::object()), QString());
    }

    void buttonsByView_data()
    {
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QStringList>("lineButtons");
        QTest::addColumn<QString>("orderButton");
        const QString status = QStringLiteral("mkstatusview"), serve = QStringLiteral("mkserveview");
        // A prepared line (4) has only serving left, in the line's button and in the order's.
        QTest::newRow("prepared, status-wise")
            << QStringList {"4"} << status << QStringList {"btn_served"} << "btn_all_served";
        // In the serve-only view there is no accept step, so even a new line (0) offers serving at
        // once.
        QTest::newRow("new, serve-only") << QStringList {"0"} << serve << QStringList {"btn_served"}
                                         << "btn_all_served";
        // One new line is enough to make the order button accept, although the two preparing lines
        // (1) already offer serving.
        QTest::newRow("new and preparing, status-wise")
            << QStringList {"0", "1", "1"} << status << QStringList {"accept", "btn_served", "btn_served"}
            << "btn_all_accept";
        // Served (2) and cancelled (3) lines have no button, and an order made up of them has none
        // either.
        QTest::newRow("all served") << QStringList {"2", "2"} << status << QStringList {"", ""} << "";
        QTest::newRow("all served, serve-only") << QStringList {"2", "3"} << serve << QStringList {"", ""} << "";
        // The cancelled line does not hold the order back: its button follows the prepared line.
        QTest::newRow("cancelled and prepared")
            << QStringList {"3", "4"} << status << QStringList {"", "btn_served"} << "btn_all_served";
    }
    void buttonsByView()
    {
        QFETCH(QStringList, statuses);
        QFETCH(QString, view);
        QFETCH(QStringList, lineButtons);
        QFETCH(QString, orderButton);
        Json items = Json::array();
        for (const QString &s : statuses)
            items.push_back(kdsLine(s.toLatin1().constData()));
        const Json order = kdsOrder(Json::object(), items);
        // The leading :: is needed because the fetched variable of the same name hides the
        // function.
        QCOMPARE(::lineButtons(order, view), lineButtons);
        QCOMPARE(KDSCard::orderButton(order, view), orderButton);
    }

    void lineTexts()
    {
        Json l = kdsLine("0");
        l["prenm"] = "Large";
        l["dishcmt"] = "no sugar";
        l["weight"] = "0.5";
        // The title joins quantity and name: "2" and "Tea" give "2 x Tea". The weight set above
        // does not show in it.
        const KDSCard::Line line = KDSCard::line(l, QStringLiteral("mkstatusview"));
        QCOMPARE(line.title, QStringLiteral("2 x Tea"));
        QCOMPARE(line.modifiers, QStringLiteral("Large"));
        QCOMPARE(line.comment, QStringLiteral("no sugar"));
        // A null modifier is how the store hands over a line without any, and it must read as
        // empty text.
        l["prenm"] = nullptr;
        QCOMPARE(KDSCard::line(l, QStringLiteral("mkstatusview")).modifiers, QString());
    }
};

TAVIKORN_TEST_MAIN(TestKdsCard)
#include "tst_kdscard.moc"

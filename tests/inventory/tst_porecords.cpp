// The purchase-order records as the service sends them: "any" values in their text form, texts
// that come as numbers or null, the dispatch quantities only when sent, and the line list.
#include "TestMain.h"
#include "core/Json.h"
#include "inventory/POPojo.h"

namespace {

// Turns an absent value into a marker text, so that one QCOMPARE serves present and absent alike.
// An empty text comes out as "" and stays distinct from "<absent>".
QString shown(const OptText &t)
{
    return t ? *t : QStringLiteral("<absent>");
}

} // namespace

// Each slot feeds literal JSON to the static fromJson functions and reads the fields back, so the
// tests share no state. Qt Test runs a slot once for each row of the slot with the same name plus
// _data.
class TestPORecords : public QObject
{
    Q_OBJECT

private slots:
    void anyValuesAsText_data()
    {
        QTest::addColumn<Json>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("a text") << Json("7") << "7";
        QTest::newRow("a whole number") << Json(7) << "7";
        QTest::newRow("a decimal") << Json(12.5) << "12.5";
        // For these keys a JSON null turns into the four letters "null", not into an absent value;
        // textKeys shows the other rule.
        QTest::newRow("null") << Json(nullptr) << "null";
    }
    void anyValuesAsText()
    {
        QFETCH(Json, value);
        QFETCH(QString, text);
        // One value goes under three keys at once. A key read by a different rule then fails in
        // its own comparison.
        const Json order = {{"id", value}, {"total_amount", value}, {"supplier_id", value}};
        const std::optional<POPojo> o = POPojo::fromJson(order);
        QVERIFY(o);
        QCOMPARE(o->id, text);
        QCOMPARE(o->totalAmount, text);
        QCOMPARE(o->supplierId, text);
        const std::optional<PurchaseDetails> d
            = PurchaseDetails::fromJson({{"id", value}, {"order_qty", value}, {"price", value}});
        QVERIFY(d);
        QCOMPARE(d->id, text);
        QCOMPARE(d->orderQty, text);
        QCOMPARE(d->price, text);
    }

    // Missing "any" keys read "null"; missing texts are absent.
    void missingKeys()
    {
        // An empty object still makes an order: fromJson returns a record and the missing keys
        // show only in its fields.
        const std::optional<POPojo> o = POPojo::fromJson(Json::object());
        QVERIFY(o);
        QCOMPARE(o->id, u"null"_qs);
        QCOMPARE(o->pendingAmount, u"null"_qs);
        QCOMPARE(shown(o->purchaseOrderNo), u"<absent>"_qs);
        QCOMPARE(shown(o->showAcceptBtn), u"<absent>"_qs);
        // Without show_accept_btn the answer is no, so an order that lacks the key offers no
        // accept form.
        QVERIFY(!o->showsAcceptForm());
        const std::optional<PurchaseDetails> d = PurchaseDetails::fromJson(Json::object());
        QVERIFY(d);
        QCOMPARE(d->itemId, u"null"_qs);
        QCOMPARE(shown(d->itemName), u"<absent>"_qs);
    }

    // Where a text is expected, a number stands as its text and null as no value.
    void textKeys_data()
    {
        QTest::addColumn<Json>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("a text") << Json("PO-0002") << "PO-0002";
        QTest::newRow("a number") << Json(1002) << "1002";
        QTest::newRow("null") << Json(nullptr) << "<absent>";
        // An empty text counts as sent: the field holds "" and is not absent.
        QTest::newRow("an empty text") << Json("") << "";
    }
    void textKeys()
    {
        QFETCH(Json, value);
        QFETCH(QString, text);
        const std::optional<POPojo> o
            = POPojo::fromJson({{"purchase_order_no", value}, {"status", value}, {"order_date", value}});
        QVERIFY(o);
        QCOMPARE(shown(o->purchaseOrderNo), text);
        QCOMPARE(shown(o->status), text);
        QCOMPARE(shown(o->orderDate), text);
        const std::optional<PurchaseDetails> d = PurchaseDetails::fromJson({{"item_name", value}, {"unit_name", value}});
        QVERIFY(d);
        QCOMPARE(shown(d->itemName), text);
        QCOMPARE(shown(d->unitName), text);
    }

    // The ordered and dispatched quantities of the accept form only when the service sent them.
    void dispatchQuantities_data()
    {
        QTest::addColumn<Json>("line");
        QTest::addColumn<QString>("mainQty");
        QTest::addColumn<QString>("qty");
        // One quantity comes as a text and one as a number; the number 8 reads "8".
        QTest::newRow("both sent") << Json {{"main_qty", "10"}, {"qty", 8}} << "10"
                                   << "8";
        // The order_qty of a line does not stand in for main_qty: with "10" ordered, both dispatch
        // fields stay absent.
        QTest::newRow("neither") << Json {{"order_qty", "10"}} << "<absent>"
                                 << "<absent>";
        // The presence of the key decides, not its value. A key sent as null gives the text
        // "null", where a missing key gives no value.
        QTest::newRow("sent as null") << Json {{"main_qty", nullptr}, {"qty", nullptr}} << "null"
                                      << "null";
    }
    void dispatchQuantities()
    {
        QFETCH(Json, line);
        QFETCH(QString, mainQty);
        QFETCH(QString, qty);
        const std::optional<PurchaseDetails> d = PurchaseDetails::fromJson(line);
        QVERIFY(d);
        QCOMPARE(shown(d->mainQty), mainQty);
        QCOMPARE(shown(d->qty), qty);
    }

    // A missing list and a null one both give no list, while an empty array gives a list of size
    // 0. The two cases must stay apart.
    void lineList_data()
    {
        QTest::addColumn<Json>("order");
        QTest::addColumn<int>("lines"); // -1: no list at all
        QTest::newRow("missing") << Json {{"id", "1"}} << -1;
        QTest::newRow("null") << Json {{"id", "1"}, {"purchase_details", nullptr}} << -1;
        QTest::newRow("empty") << Json {{"id", "1"}, {"purchase_details", Json::array()}} << 0;
        QTest::newRow("two lines") << Json {{"id", "1"},
            {"purchase_details", Json::array({{{"id", "1"}, {"item_name", "Rice"}}, {{"id", 2}}})}} << 2;
    }
    void lineList()
    {
        QFETCH(Json, order);
        QFETCH(int, lines);
        const std::optional<POPojo> o = POPojo::fromJson(order);
        QVERIFY(o);
        // For -1 lines the optional has to be empty; for 0 lines it has to hold a list, whose size
        // is compared next.
        QCOMPARE(o->purchaseDetails.has_value(), lines >= 0);
        if (lines >= 0)
            QCOMPARE(int(o->purchaseDetails->size()), lines);
        // The second line has nothing but a numeric id, which shows that a line needs no item name
        // and that 2 reads "2".
        if (lines == 2) {
            QCOMPARE(shown(o->purchaseDetails->at(0).itemName), u"Rice"_qs);
            QCOMPARE(o->purchaseDetails->at(1).id, u"2"_qs);
        }
    }

    // Shapes that are refused outright, in contrast to the missing keys and null values that the
    // tests above accept.
    void notAnOrder_data()
    {
        QTest::addColumn<Json>("order");
        QTest::newRow("a list") << Json::array();
        QTest::newRow("lines that are no list") << Json {{"purchase_details", "none"}};
        // One bad line refuses the whole order; it is not dropped from the list.
        QTest::newRow("a line that is no object") << Json {{"purchase_details", Json::array({"x"})}};
    }
    void notAnOrder()
    {
        QFETCH(Json, order);
        QString error;
        // A refusal has two parts: no record comes back, and the error text is filled for the
        // caller.
        QVERIFY(!POPojo::fromJson(order, &error));
        QVERIFY(!error.isEmpty());
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it.
TAVIKORN_TEST_MAIN(TestPORecords)
#include "tst_porecords.moc"

// What a sync stores and what an upload posts, letter for letter: the rows of the catalog and
// outlet tables, the settings, the outbox copies and every request body sent, compared with the
// text this version wrote (recordbytes.golden). A faster writer or reader must change none of it.
#include "FakeBackOffice.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "app/AppWiring.h"
#include "core/DbConnection.h"
#include "core/KeyConst.h"
#include "core/PinHash.h"
#include "core/PlaceOrderProvider.h"
#include "orders/DBOrder.h"
#include "orders/SendOrderPojo.h"
#include "orders/UploadOrderService.h"
#include "signin/MasterDataSync.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

using Reply = FakeBackOffice::Reply;

namespace {

// The text this version wrote for the sync and the upload below.
const char kGoldenSync[] =
#include "recordbytes_sync.golden"
    ;
// The golden file is pasted between the equals sign and the semicolon, so it must hold C++ string
// literals and nothing else. Being compiled in, a changed text counts only after a rebuild.
const char kGoldenUpload[] =
#include "recordbytes_upload.golden"
    ;

// The PIN every PIN setting of the outlet gets; its stored form is salted, so rows show whether
// they verify against it rather than their text.
const char kPin[] = "4071";

// Settings of every kind the reader takes: texts, numbers, reals, null, empty and missing keys.
const char kSettings[] = R"json({"is_rounding_on":"on","rounding_id":2,"interval_number":"0.5",
"rounding_tag":"nearest","show_item_price_without_tax":"false","allow_payment":"true","pin":"4071",
"points_per_one_currency":"1","service_charges":"5","check_pin_admin":"true","check_pin_cashier":"false",
"decimal_value":3,"name":"Caf\u00e9 \"Zwei\" \u0928\u092e\u0938\u094d\u0924\u0947","address":"12 Rue\tHaute\nEtage 2",
"phno":"+33 1 23","logo":"logo.png","gst_no":null,"currency":"\u20ac","cash_drawer":"on","brand_name":"Zwei",
"type_of_business":"1","reporting_emails":"a@b.c","recipe_inventory":"1","start_stock_deduct":"0",
"recipt_footer_phone":"","packaging_charge":12.5,"urbanpiper_status":"on","foc_amt":"250.00","check_foc":"true",
"is_customer_app_enabled":"yes","advance_order":"1","adv_order_duration":10,"allow_update_order":"enable",
"allow_item_wise_discount":"disable","item_master_on_app":"enable","kiosk_url":"https://k.example/a?b=1&c=2",
"tip_calculation":"enable","tip_calculation_preference":"percent","cust_card_membership_enable":"yes",
"phonepe_enable":"true","phonepe_mapped_pay_mode":"4","phonepe_upi_dynamic_qrcode":"on","paytm_enable":"true",
"dynamicqr_status":"true","dynamicqr_payment_mode":"6","edc_status":"false","edc_payment_mode":"7",
"paymentrequest_status":"true","paymentrequest_payment_mode":"8","settlement_restriction":"yes",
"sms_setting":"enable","payment_wise_charges":"enable","bharatpe_enable":"true","bharatpe_edc_status":"true",
"bharatpe_edc_payment_mode":"9","bharatpe_dynamicqr_status":"false","nmi_enable":"true","nmi_payment_mode":"10",
"pinelabs_enable":"true","pinelabs_mapped_pay_mode":"11","category_tag":"enable","bingage_enable":"false",
"werafoods_status":"on","werafood_merchant_id":880011,"loyalty_offer_exist":"true","volm_enable":true,
"upi_id":"zwei@upi","reelo_enable":"false","manual_discount_pin":"4071","manual_discount_pin_status":"enable",
"cancel_order_pin":"4071","cancel_order_pin_status":"enable","end_day_pin":"4071","end_day_pin_status":"disable",
"printer_settings_pin":"4071","printer_settings_pin_status":"disable","change_pay_mode_pin":"",
"change_pay_mode_pin_status":"disable","duplicate_print_pin":"4071","duplicate_print_pin_status":"enable",
"cancel_item_dinein_pin":"4071","cancel_item_dinein_pin_status":"disable",
"cancel_previous_date_orders_status":"enable","admin_access_from_order_screen_status":"enable",
"razorpay_instore_cloud_enable":"enable","razorpay_instore_cloud_payment_mode":"12","salesman_selection_setting":"enable",
"canteen_module":"disable","allow_other_pay_modes":"true","report_restriction_pin":"4071",
"report_restriction_pin_status":"enable","advance_bank_deposite":"on","pelmo_dinein_status":"enable",
"dinein_order_update_after_print_status":"enable","upload_photo_per_order_status":"disable","is_data_updated":"yes",
"customer_custom_fields":[{"id":1,"field_belongs_to":"customer","field_name":"Birthday","is_required":0,
"field_type":"date","options_data":null,"default_value":"","value":null}]})json";

// Dishes of every shape the store knows: a full one with options and an offer, a combo, a package
// with stock items, a bare one, options without the flag, and numbers, reals, booleans and big
// integers where the service sends them as text.
const char kDishes[] = R"json([
{"dishid":101,"cusineid":"1","dishname":"Caf\u00e9 Cr\u00e8me \"\u03a9\" \\ slash","dishimage":"c.png",
 "dishimage_url":"https://img.example/c.png","color_code":"#E57373","sold_by":"each","barcode_no":8900000101,
 "batch_no":"B-1","prodct_no":"P0101","hsn_no":12345678901234567890,"item_type":"normal","type":"veg",
 "mrp":130.0,"saving_amt":"10","time_period":"all","service_duration":15,"buffer_duration":5,
 "description":"Line one\nline\ttwo \u0001","composite_item_track_stock":"1","allow_open_price":"false",
 "best_selling_item":true,"purchased_unit_id":2,"purchased_unit_name":"Kilogram","used_unit_id":3,
 "used_unit_name":"Gram","default_sale_value":0.25,"price":120.0,"price_without_tax":114.29,"tax_amt":5.71,
 "in_stock":12,"low_stock":null,"preflag":"true","combo_flag":"false","package_flag":"false",
 "offers":"{\"type\":\"item_wise\",\"discount_type\":\"amount\",\"discount\":\"5\"}","discount_amount":"5",
 "allow_open_dish_name":"false","cusinenm":"Soups",
 "tax_data":[{"id":"1","text":"CGST","value":"2.5","tax_amount":"2.86"},{"id":2,"text":"SGST","value":2.5,"tax_amount":null}],
 "pre":[{"preid":1010,"pretype":"101","prenm":"Regular","preprice":"0.00","type":"Single"},
        {"preid":"1011","pretype":101,"prenm":"Gro\u00df","preprice":12.5,"type":"Single"},
        {"preid":1012,"pretype":"102","prenm":"Extra","preprice":"20"}],
 "modifier_cat":[{"cat_id":101,"cat_name":"Size","modifier_selection":1,"min_selection":1},
                 {"cat_id":"102","cat_name":"Add-ons","modifier_selection":null,"min_selection":0}]},
{"dishid":"102","cusineid":2,"dishname":"Meal Combo","color_code":"336699","sold_by":"each","price":"299",
 "price_without_tax":"284.76","tax_amt":"14.24","allow_open_price":"true","combo_flag":"true",
 "offers":"{\"type\":\"membership_card_wise\",\"discount\":\"3\"}","discount_amount":"3",
 "combo_item":[{"item_id":101,"item_name":"Caf\u00e9 Cr\u00e8me","qty":"1"},{"item_id":"104","item_name":"Tea","qty":2}],
 "tax_data":[]},
{"dishid":103,"cusineid":"2","dishname":"Party Box","item_type":"package","package_flag":"true","price":"999.00",
 "allow_open_dish_name":"true","mrp":"","saving_amt":"50",
 "package_item":[{"item_id":101,"item_name":"Caf\u00e9 Cr\u00e8me","qty":"4"}],
 "inventory_item":[{"stock_item_id":7,"qty":"0.5","stock_item_name":"Milk"}]},
{"dishid":104,"dishname":"Tea"},
{"dishid":105,"cusineid":"1","dishname":"Options unflagged","preflag":"false","barcode_no":"0890105",
 "pre":[{"preid":1050,"pretype":"105","prenm":"Hidden","preprice":"1"}],
 "modifier_cat":[{"cat_id":105,"cat_name":"Hidden","modifier_selection":1,"min_selection":0}]}
])json";

// Endpoint to reply body for the outlet's tables. Bodies stay text rather than Json values, so
// spellings such as 130.0 or 12345678901234567890 in kDishes are handed over as typed, with no
// parse and dump in between.
const std::map<std::string, std::string> &outletReplies()
{
    // Built on the first call and shared afterwards. Neighbouring raw literals are joined by the
    // compiler: the two get_cuisine_by_restaurant pieces form one array, where cuisine_id comes
    // once as the number 1 and once as the text "2".
    static const std::map<std::string, std::string> m {
        {"get_cuisine_by_restaurant",
            R"json([{"cuisine_id":1,"cuisine_name":"Soups","cuisine_image":"","item_pricing":"1","tax_id":"1,2",)json"
            R"json("item_count":3},{"cuisine_id":"2","cuisine_name":"Sp\u00e9cial","item_count":2}])json"},
        {"get_all_dish_modifier_new", kDishes},
        {"payment_mode",
            R"json([{"id":1,"type":"Cash","is_rounding_on":"on"},{"id":"2","type":"Carte bleue","is_rounding_on":null}])json"},
        {"get_unit_list",
            R"json([{"purchased_unit_id":1,"purchased_unit_name":"Kilogram","used_unit_id":2,"used_unit_name":"Gram",)json"
            R"json("used_unit":"1000"}])json"},
        {"get_item_comments", R"json([{"id":1,"comment":"Moins \u00e9pic\u00e9"},{"id":2,"comment":""}])json"},
        {"get_bill_amt_offer_data",
            R"json([{"id":1,"name":"Ten off","bill_amt":"1000","discount":10.0,"discount_type":"amount"}])json"},
        {"get_loyalty_offer_data", R"json([{"id":9,"name":"Loyal","min_point":"200"}])json"},
        {"get_category_groups", R"json([{"id":1,"name":"Food","category_id":"1,2"}])json"},
        {"get_salesman", R"json([{"user_id":31,"user_name":"ravi","name":"Ravi Kumar","role":"2"}])json"},
        {"low_stock_item_list", R"json([{"dish_name":"Tea","in_stock":"4"}])json"},
        {"expiry_date_wise_item_stock_list", "[]"},
        {"get_rest_logo_footer", R"json([{"text":"receipt_footer","value":"Merci \u00e0 bient\u00f4t"}])json"},
    };
    return m;
}

// Stands in for the screens a sync may open and finishes at once. The outlet replies include a
// low-stock dish, so a host that waited for a tap could hold up run() for good.
class QuietHost : public MasterDataSync::Host
{
public:
    QCoro::Task<void> showLowStock(Json, Json) override { co_return; }
    QCoro::Task<void> showKitchenChoice() override { co_return; }
};

// A value as the dump shows it: its kind and its text, JSON-quoted so every byte shows.
QString shown(const QVariant &v)
{
    // The kind is printed because SQLite may store the same characters as different types: the
    // number 4 shows as i:4 and the text "4" as t:"4", so a writer that switches from one to the
    // other is caught.
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QStringLiteral("i:") + v.toString();
    case QMetaType::Double:
        // Seventeen significant digits tell any two doubles apart, so a change in the last bit
        // shows. 0.25 stays r:0.25, while 0.1 becomes r:0.10000000000000001.
        return QStringLiteral("r:") + QString::number(v.toDouble(), 'g', 17);
    case QMetaType::QByteArray:
        return QStringLiteral("b:") + QString::fromLatin1(v.toByteArray().toHex());
    default: {
        const QString text = v.toString();
        // A new salt gives a new hash on each run, so the stored text could not match a golden
        // line. Checking it against kPin prints the same word for 4071 each time.
        if (PinHash::isHash(text))
            return PinHash::verify(QString::fromLatin1(kPin), text) ? QStringLiteral("pin-hash(verifies)")
                                                                    : QStringLiteral("pin-hash(other)");
        // Quoting also keeps a row on one line: the line break in the outlet's address prints as
        // an escape, where a raw one would split the row and shift the comparison after it.
        return QStringLiteral("t:") + JsonText::dump(Json(JsonText::toStd(text)));
    }
    }
}

// Every row of the table, one line each in the given order, NULL columns left out (so a column
// added later changes nothing here).
QStringList rowsOf(const char *table, const char *order = "rowid")
{
    QStringList out {QStringLiteral("== %1").arg(QLatin1String(table))};
    QSqlQuery q(DbConnection::database());
    // Table and column names cannot be bound as query values, so both are pasted in; callers pass
    // literals. Any failed statement, an unknown order column included, ends as the line (no
    // table), which is then compared like any other.
    if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(QLatin1String(table), QLatin1String(order)))) {
        out << QStringLiteral("(no table)");
        return out;
    }
    // Names come from the result itself, in the order SELECT * gives them. Moving a filled column
    // in the schema therefore changes the dump, unlike adding one that stays NULL.
    const QSqlRecord rec = q.record();
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < rec.count(); ++i)
            if (!q.value(i).isNull())
                cells << rec.fieldName(i) + u'=' + shown(q.value(i));
        out << cells.join(u' ');
    }
    return out;
}

// By endpoint, posts to one endpoint in the order sent: the outlet pictures are asked for beside
// the sync's own steps.
QStringList requestsOf(const FakeBackOffice &bo)
{
    std::vector<FakeBackOffice::Request> sent = bo.requests();
    // Stability matters: two posts to take_away_order_add compare equal, and a plain sort would be
    // free to put the second order before the first.
    std::stable_sort(sent.begin(), sent.end(), [](const auto &a, const auto &b) { return a.endpoint < b.endpoint; });
    QStringList out {QStringLiteral("== requests")};
    // One arg() call with all four texts fills the markers in a single pass, so a %1 inside a
    // posted body stays as it is. Chained calls would replace it with the next value.
    for (const FakeBackOffice::Request &r : sent)
        out << QStringLiteral("%1 %2 brand-id=%3 body=%4")
                   .arg(QString::fromStdString(r.method), QString::fromStdString(r.endpoint),
                       QString::fromStdString(r.header("brand-id")), JsonText::dump(Json(r.body)));
    return out;
}

// The first line where the two texts part, with both versions, or empty when they are the same.
// The whole text now written goes to a file beside the temporary files, to compare at leisure.
QString firstDifference(const QString &actual, const char *golden, const QString &name)
{
    const QStringList got = actual.split(u'\n');
    // The dump is joined without a closing line break, so a golden text that ends in one has an
    // extra empty line and is reported as a difference.
    const QStringList want = QString::fromUtf8(golden).split(u'\n');
    // Runs to the longer of the two, so lines added or lost at the end count. With 10 lines now
    // and 12 before, the eleventh is reported as <end> against the old text.
    for (qsizetype i = 0; i < qMax(got.size(), want.size()); ++i) {
        const QString g = got.value(i, QStringLiteral("<end>"));
        const QString w = want.value(i, QStringLiteral("<end>"));
        if (g != w) {
            // The name is fixed per test, so each failing run overwrites the last file. If it
            // cannot be opened, the difference is still returned.
            QFile out(QDir::temp().filePath(QStringLiteral("tst_recordbytes_%1.txt").arg(name)));
            if (out.open(QIODevice::WriteOnly))
                out.write(actual.toUtf8());
            // Lines count from 1, as in an editor. The number goes in by itself, then the three
            // texts in one arg() call, so percent signs in the compared lines are left alone.
            return QStringLiteral("line %1\n  now: %2\n  was: %3\n  whole text now: %4")
                .arg(i + 1)
                .arg(g, w, out.fileName());
        }
    }
    return QString();
}

// A counter order with text of every kind in its lines and header.
SendOrderPojo order(int n, int lines)
{
    // Only n and lines vary, so the text is the same on each run. Keep n to one digit: in the
    // order time 1 gives 10:01:00, but 10 would give 10:010:00.
    SendOrderPojo p {.restUniqueId = QStringLiteral("ZW-1"), .restaurantId = QStringLiteral("41")};
    p.orderNo = QStringLiteral("A%1").arg(n);
    p.orderTime = QStringLiteral("2026-12-15 10:0%1:00").arg(n);
    p.orderTimestamp = QStringLiteral("179732880%1000").arg(n);
    p.orderType = QStringLiteral("Take Away");
    p.payMode = QStringLiteral("1");
    p.payModeTxt = QStringLiteral("Esp\u00e8ces");
    // Both totals follow n alone, whatever the number of lines: n = 1 gives 100.50 and 100.00,
    // although a single line is already priced at 240.00.
    p.grandTotal = QStringLiteral("%1.50").arg(100 * n);
    p.totalAmt = QStringLiteral("%1.00").arg(100 * n);
    p.custName = QStringLiteral("Zo\u00eb \"Q\" \\ O'Neil");
    p.custPhone = QStringLiteral("+33 6");
    p.orderComment = QStringLiteral("ring twice\nthen wait\t\u263a");
    p.roundingJson = QStringLiteral(R"({"val_interval":"0.5","rounding_amt":"-0.50"})");
    p.customerData = QStringLiteral(R"({"id":"5","pin":"9999"})");
    p.tableId = QStringLiteral("7");
    p.token = QString::number(n);
    p.userId = QStringLiteral("3");
    p.brandId = QStringLiteral("B9");
    p.taxes = QList<Tax> {
        {.taxName = QStringLiteral("CGST"), .taxPer = QStringLiteral("2.5"), .taxValue = QStringLiteral("2.38")},
        {.taxId = QStringLiteral("2"),
            .taxName = QStringLiteral("SGST"),
            .taxPer = QStringLiteral("2.5"),
            .taxValue = QStringLiteral("2.38")}};
    QList<Order> list;
    for (int i = 0; i < lines; ++i) {
        // Designated initialisers must follow the order in which Order declares its members, so a
        // new one goes in at its declared place. The amounts agree with quantity 2: twice 120.00
        // is 240.00 and twice 114.29 is 228.58.
        Order o {.dishComment = i % 2 ? QString() : QStringLiteral("sans sucre \u00e9"),
            .dishid = QString::number(101 + i),
            .dishnm = QStringLiteral("Caf\u00e9 %1").arg(i),
            .preferencesid = QStringLiteral("1010,1012"),
            .prenm = QStringLiteral("1 X Regular,1 X Extra"),
            .price = QStringLiteral("240.00"),
            .pricePerDish = QStringLiteral("120.00"),
            .pricePerDishWithoutTax = QStringLiteral("114.29"),
            .priceWithoutTax = QStringLiteral("228.58"),
            .quantity = QStringLiteral("2"),
            .weight = QStringLiteral("0"),
            .taxesData = QList<Tax> {{.taxId = QStringLiteral("1"),
                .taxName = QStringLiteral("CGST"),
                .taxPer = QStringLiteral("2.5"),
                .taxValue = QStringLiteral("2.86")}},
            .unitId = QStringLiteral("0"),
            .unitNm = i == 0 ? OptText(QStringLiteral("Gram")) : std::nullopt,
            .cusineid = QStringLiteral("1"),
            .cuisinenm = QStringLiteral("Soups")};
        list.append(o);
    }
    p.order = list;
    return p;
}

} // namespace

// Each test sets up its own environment and fake service, runs the program's code, joins its dump
// with line breaks and hands it to firstDifference. After an intended change of text, the file
// named in the failure holds the new dump, which must be turned into string literals before it can
// serve as a golden file.
class TestRecordBytes : public QObject
{
    Q_OBJECT
private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { AppWiring::install(); }
    // Runs before each test but after initTestCase, so this tag replaces any that the wiring
    // installed. A fixed text keeps the platform the tests run on out of the orders.
    void init()
    {
        SendOrderPojo::setPlatformTag([] { return QStringLiteral("tavikorn"); });
    }

    // Runs a whole sync against the fake service. The dump lists the tables first, then the
    // settings, then the requests, and the golden text relies on that sequence.
    void syncStoresTheSameText()
    {
        TestEnv env;
        RecordingUiHook ui;
        FakeBackOffice bo;
        QVERIFY(bo.start());
        env.writeInstallation({"backoffice/base_url=" + bo.baseUrl()});
        KeyConst::saveString(QStringLiteral("rest_id"), QStringLiteral("41"));
        KeyConst::saveString(QStringLiteral("rest_uniq_id"), QStringLiteral("ZW-1"));
        KeyConst::saveString(QStringLiteral("brand_id"), QStringLiteral("B9"));
        bo.setReply("sync_data", Reply::raw(kSettings, "application/json"));
        for (const auto &[endpoint, body] : outletReplies())
            bo.setReply(endpoint, Reply::raw(body, "application/json"));

        PlaceOrderProvider provider;
        QuietHost host;
        MasterDataSync sync(false, provider, host);
        QCOMPARE(runTask(sync.run()), MasterDataSync::Ending::HomeScreen);
        // The footer comes in the background; its setting is the last write.
        QTRY_COMPARE(
            KeyConst::retriveString(QStringLiteral("receipt_footer")), QStringLiteral("Merci \u00e0 bient\u00f4t"));

        // The dump starts only once the footer is stored. Taken earlier, it could lack the
        // receipt_footer row in tblsavepref, and the result would depend on timing.
        QStringList dump;
        // The sequence of names is that of the golden text, so a new table belongs at the same
        // place in both. Rows come by rowid; where SQLite assigns that number itself, the order of
        // insertion is compared too.
        for (const char *table :
            {"tblcusines", "tblDishItemNew", "tblpreference", "tblmodifier", "tblcombo", "tblpaymenttype", "tblunit",
                "tblitemcomment", "tbldiscount", "tblcusinesgroup", "tblwaiter", "tblcustfields"})
            dump << rowsOf(table);
        // Sorted by key, so it does not matter when each setting was written, which the background
        // footer would otherwise leave uncertain.
        dump << rowsOf("tblsavepref", "sp_key");
        dump << requestsOf(bo);
        const QString difference = firstDifference(dump.join(u'\n'), kGoldenSync, QStringLiteral("sync"));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Two unsent orders go through the upload service. The dump then holds the outbox rows as the
    // upload left them, the posts, and the two dine-in forms, which are made straight from an
    // order and not posted.
    void uploadPostsTheSameText()
    {
        TestEnv env;
        FakeBackOffice bo;
        QVERIFY(bo.start());
        env.writeInstallation({"backoffice/base_url=" + bo.baseUrl()});
        KeyConst::saveString(QStringLiteral("rest_id"), QStringLiteral("41"));
        KeyConst::saveString(QStringLiteral("type"), QStringLiteral("1"));
        bo.setReply("take_away_order_add", Reply::json({{"status", 200}, {"message", "Order added"}}));
        for (int n = 1; n <= 2; ++n) {
            LocalOrderPojo row;
            row.orderdata = JsonText::dump(order(n, n == 1 ? 3 : 1).toJson(true));
            row.issend = DBOrder::SEND_NO;
            // Both rows get the same time, while the orders inside them say 10:01:00 and 10:02:00,
            // so the dump tells the column from the time in the body.
            row.ordertime = QStringLiteral("2026-12-15 10:00:00");
            row.user_id = QStringLiteral("3");
            QVERIFY(DBOrder::addOrder(row) >= 0);
        }

        UploadOrderService svc(nullptr);
        QSignalSpy ended(&svc, &UploadOrderService::chainEnded);
        svc.getData();
        // Both halves are needed: the pending count may reach zero while the service is still
        // finishing, and an idle service alone does not show that both orders went out. The macro
        // keeps the event loop running meanwhile.
        QTRY_VERIFY(DBOrder::getPendingcount() == 0 && !svc.isBusy());

        QStringList dump = rowsOf("tblorder");
        dump << requestsOf(bo);
        // Order 3 is never stored. Its two lines give each form one dish with a comment and unit
        // name and one without.
        const SendOrderPojo wide = order(3, 2);
        dump << QStringLiteral("== forms") << JsonText::dump(wide.toDineinJson())
             << JsonText::dump(wide.toDineinFinishJson());
        const QString difference = firstDifference(dump.join(u'\n'), kGoldenUpload, QStringLiteral("upload"));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
};

TAVIKORN_TEST_MAIN(TestRecordBytes)
#include "tst_recordbytes.moc"

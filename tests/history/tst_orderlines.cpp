// The read-only order line lists: the texts of a line's block, for server and local lines.
#include "TestEnv.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "history/ItemsUI.h"
#include "online/OrderItemsUI.h"
#include "online/OrderLineText.h"

#include <QLabel>
#include <functional>

namespace {

// Both texts pass through fromLatin1, so plain ASCII literals are expected here. amountWt stays
// optional: passing {} leaves it unset, which lets a row test the fall back to amount. The fixed
// quantity of 1 is what appears as "1 X " before the name in the expected texts.
VarPojo modifier(const char *name, const char *amount, std::optional<QString> amountWt)
{
    VarPojo v;
    v.name = QString::fromLatin1(name);
    v.amount = QString::fromLatin1(amount);
    v.amountWt = std::move(amountWt);
    v.quantity = u"1"_qs;
    return v;
}

// One served line of two, weighed, with a chosen topping, a saving and a comment.
OrderDetailPojo servedLine()
{
    // Every price comes as a pair that differs with and without tax: 105 and 100 for the unit, 210
    // and 200 for the line, 21 and 20 for the modifier. A wrong number in a failed row therefore
    // tells which field was read.
    OrderDetailPojo d;
    d.quantity = u"2"_qs;
    d.dishname = u"Kaju Katli"_qs;
    d.weight = u"0.500"_qs;
    d.display_name = u"kg"_qs;
    d.priceperdish = u"105"_qs;
    d.price_per_dish_without_tax = u"100"_qs;
    d.price = u"210"_qs;
    d.price_without_tax = u"200"_qs;
    // The modifiers appear for this exact lower-case text; the rows with "True" and with an empty
    // flag expect none.
    d.preflag = u"true"_qs;
    d.preferences_json = QList<VarPojo> {modifier("Silver foil", "21", u"20"_qs)};
    d.discount = u"5"_qs;
    d.comment = u"Gift box"_qs;
    // Status 2 leaves the line plain. The cancelled rows change either this to 3 or the order's
    // own status to 4.
    d.status = u"2"_qs;
    return d;
}

// The same line as a cart holds it.
DishOrderPojo cartLine()
{
    // The values equal those of servedLine() under the cart's own field names, such as sort_nm for
    // display_name and tot_disc for discount. Keep the two in step, as both tables expect the same
    // prices and modifier texts.
    DishOrderPojo d;
    d.qty = u"2"_qs;
    d.dishname = u"Kaju Katli"_qs;
    d.weight = u"0.500"_qs;
    d.sort_nm = u"kg"_qs;
    d.priceperdish = u"105"_qs;
    d.priceper_without_tax = u"100"_qs;
    d.price = u"210"_qs;
    d.price_without_tax = u"200"_qs;
    d.preflag = u"true"_qs;
    d.varPojoList = QList<VarPojo> {modifier("Silver foil", "21", u"20"_qs)};
    d.tot_disc = u"5"_qs;
    d.dish_comment = u"Gift box"_qs;
    d.status = u"2"_qs;
    return d;
}

using ServerChange = std::function<void(OrderDetailPojo &)>;
using LocalChange = std::function<void(DishOrderPojo &)>;

// Flattens the block into seven strings so that a single compare covers it. The order here is the
// order of every expected list below, and the cancelled flag becomes a word so that it fits among
// the texts.
QStringList textsOf(const OrderLineText &t)
{
    return {t.name, t.unitPrice, t.total, t.modifiers, t.saving, t.comment, t.cancelled ? u"red"_qs : u"plain"_qs};
}

} // namespace

class TestOrderLines : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    // Qt Test calls this before each data row as well as before each plain test, so no two rows
    // share an environment.
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() { env.reset(); }

    // A line read back from the service, as its block shows it: name, unit price, total,
    // modifiers, saving, comment and whether it is red.
    void serverLine_data()
    {
        QTest::addColumn<ServerChange>("change");
        QTest::addColumn<QString>("orderStatus");
        QTest::addColumn<bool>("withoutTax");
        QTest::addColumn<QStringList>("shown");
        // The label is looked up rather than spelled out, so a change to its wording does not
        // break the rows. Qt Test runs a data function before init(), so env is still empty here.
        const QString save = tr_("txt_save") + u": Rs 5.00"_qs;
        // The values must be streamed in the order and with the types of the columns added above.
        // The status literal is turned into a QString for that reason, because a char pointer
        // would not match its column.
        const auto row = [](const char *name, ServerChange c, const char *status, bool wt, QStringList shown) {
            QTest::newRow(name) << c << QString::fromLatin1(status) << wt << shown;
        };
        // For rows that vary just the tax setting or the order status and keep the line as built.
        const ServerChange same = [](OrderDetailPojo &) {};
        row("with tax", same, "", false,
            {"2 x Kaju Katli 0.500 kg", "2 X Rs 105.00", "Rs 210.00", "1 X Silver foil-Rs 21.00", save, "Gift box",
                "plain"});
        row("without tax", same, "", true,
            {"2 x Kaju Katli 0.500 kg", "2 X Rs 100.00", "Rs 200.00", "1 X Silver foil-Rs 20.00", save, "Gift box",
                "plain"});
        // Weight and unit are shown together or not at all: here the unit is blank, in the next
        // row the weight is unset, and both names end at "2 x Kaju Katli".
        row("weight without its unit", [](OrderDetailPojo &d) { d.display_name = QString(); }, "", false,
            {"2 x Kaju Katli", "2 X Rs 105.00", "Rs 210.00", "1 X Silver foil-Rs 21.00", save, "Gift box", "plain"});
        row("unit without a weight", [](OrderDetailPojo &d) { d.weight.reset(); }, "", false,
            {"2 x Kaju Katli", "2 X Rs 105.00", "Rs 210.00", "1 X Silver foil-Rs 21.00", save, "Gift box", "plain"});
        // Each empty without-tax field falls back on its own.
        row("no unit price without tax", [](OrderDetailPojo &d) { d.price_per_dish_without_tax = QString(); }, "", true,
            {"2 x Kaju Katli 0.500 kg", "2 X Rs 105.00", "Rs 200.00", "1 X Silver foil-Rs 20.00", save, "Gift box",
                "plain"});
        row("no line price without tax", [](OrderDetailPojo &d) { d.price_without_tax.reset(); }, "", true,
            {"2 x Kaju Katli 0.500 kg", "2 X Rs 100.00", "Rs 210.00", "1 X Silver foil-Rs 20.00", save, "Gift box",
                "plain"});
        // The modifier is rebuilt with amountWt unset, so its text takes the 21 of amount although
        // the unit price and the total are still without tax.
        row("modifier without its amount without tax",
            [](OrderDetailPojo &d) { d.preferences_json = QList<VarPojo> {modifier("Silver foil", "21", {})}; }, "",
            true,
            {"2 x Kaju Katli 0.500 kg", "2 X Rs 100.00", "Rs 200.00", "1 X Silver foil-Rs 21.00", save, "Gift box",
                "plain"});
        // The chosen list is present but empty, which counts as none chosen. The option names then
        // come one per line, without quantity or amount.
        row("modifier options when none is chosen",
            [](OrderDetailPojo &d) {
                d.preferences_json = QList<VarPojo> {};
                Pre a, b;
                a.prenm = u"Less sugar"_qs;
                b.prenm = u"Box of 12"_qs;
                d.pre = QList<Pre> {a, b};
            },
            "", false,
            {"2 x Kaju Katli 0.500 kg", "2 X Rs 105.00", "Rs 210.00", "Less sugar\nBox of 12", save, "Gift box",
                "plain"});
        // With preferences_json unset and no options filled in by servedLine(), pref is the text
        // that is left, and it is shown unchanged, comma included.
        row("modifier text last",
            [](OrderDetailPojo &d) {
                d.preferences_json.reset();
                d.pref = u"Large, Extra Cheese"_qs;
            },
            "", false,
            {"2 x Kaju Katli 0.500 kg", "2 X Rs 105.00", "Rs 210.00", "Large, Extra Cheese", save, "Gift box",
                "plain"});
        // pref is filled as well, to prove that a flag other than "true" hides the fallback text
        // along with the chosen modifiers. Capturing the bare pointer is fine since it points to a
        // string literal, which outlives the loop.
        for (const char *flag : {"false", "True", ""})
            row(qPrintable(u"modifier flag \"%1\""_qs.arg(QLatin1String(flag))),
                [flag](OrderDetailPojo &d) {
                    d.preflag = QString::fromLatin1(flag);
                    d.pref = u"Large"_qs;
                },
                "", false, {"2 x Kaju Katli 0.500 kg", "2 X Rs 105.00", "Rs 210.00", "", save, "Gift box", "plain"});
        // Zero, empty, unparsable and negative savings all give an empty text, so the label itself
        // disappears as well and not just the amount.
        for (const char *saving : {"0", "", "abc", "-3"})
            row(qPrintable(u"saving \"%1\""_qs.arg(QLatin1String(saving))),
                [saving](OrderDetailPojo &d) { d.discount = QString::fromLatin1(saving); }, "", false,
                {"2 x Kaju Katli 0.500 kg", "2 X Rs 105.00", "Rs 210.00", "1 X Silver foil-Rs 21.00", "", "Gift box",
                    "plain"});
        // A price that is not a number keeps its own text behind the currency, unlike an
        // unparsable saving, which is dropped.
        row("unparsable price", [](OrderDetailPojo &d) { d.price = u"n/a"_qs; }, "", false,
            {"2 x Kaju Katli 0.500 kg", "2 X Rs 105.00", "Rs n/a", "1 X Silver foil-Rs 21.00", save, "Gift box",
                "plain"});
        // The order status alone turns the block red: the line itself still has status 2.
        row("cancelled order", same, "4", false,
            {"2 x Kaju Katli 0.500 kg", "2 X Rs 105.00", "Rs 210.00", "1 X Silver foil-Rs 21.00", save, "Gift box",
                "red"});
        row("cancelled line", [](OrderDetailPojo &d) { d.status = u"3"_qs; }, "", false,
            {"2 x Kaju Katli 0.500 kg", "2 X Rs 105.00", "Rs 210.00", "1 X Silver foil-Rs 21.00", save, "Gift box",
                "red"});
    }
    void serverLine()
    {
        QFETCH(ServerChange, change);
        QFETCH(QString, orderStatus);
        QFETCH(bool, withoutTax);
        QFETCH(QStringList, shown);
        OrderDetailPojo line = servedLine();
        change(line);
        // The currency is passed with its trailing blank, which is what separates "Rs" from the
        // number in the expected texts.
        QCOMPARE(textsOf(OrderLineText::server(line, orderStatus, {withoutTax, u"Rs "_qs})), shown);
    }

    // A cart or table line: its typed name, no repeated quantity, a saving without currency.
    void localLine_data()
    {
        QTest::addColumn<LocalChange>("change");
        QTest::addColumn<QString>("orderStatus");
        QTest::addColumn<bool>("withoutTax");
        QTest::addColumn<QStringList>("shown");
        const QString save = tr_("txt_save") + u": 5.00"_qs;
        const auto row = [](const char *name, LocalChange c, const char *status, bool wt, QStringList shown) {
            QTest::newRow(name) << c << QString::fromLatin1(status) << wt << shown;
        };
        // The typed name goes in brackets between the dish name and the weight. The quantity is
        // absent from the name but still leads the unit price, as in "2 X Rs 100.00".
        row("typed name", [](DishOrderPojo &d) { d.changename = u"Diwali box"_qs; }, "", true,
            {"Kaju Katli (Diwali box) 0.500 kg", "2 X Rs 100.00", "Rs 200.00", "1 X Silver foil-Rs 20.00", save,
                "Gift box", "plain"});
        row("unit without a weight", [](DishOrderPojo &d) { d.weight = QString(); }, "", false,
            {"Kaju Katli", "2 X Rs 105.00", "Rs 210.00", "1 X Silver foil-Rs 21.00", save, "Gift box", "plain"});
        // A cart line holds its fallback modifier text as one string in prenm, where a served line
        // has a list of options.
        row("modifier text when none is chosen",
            [](DishOrderPojo &d) {
                d.varPojoList.reset();
                d.prenm = u"Less sugar"_qs;
            },
            "", false, {"Kaju Katli 0.500 kg", "2 X Rs 105.00", "Rs 210.00", "Less sugar", save, "Gift box", "plain"});
        // varPojoList still holds the chosen modifier, so the flag alone empties this text.
        row("modifier flag off", [](DishOrderPojo &d) { d.preflag = u"false"_qs; }, "", false,
            {"Kaju Katli 0.500 kg", "2 X Rs 105.00", "Rs 210.00", "", save, "Gift box", "plain"});
        row("saving abc", [](DishOrderPojo &d) { d.tot_disc = u"abc"_qs; }, "", false,
            {"Kaju Katli 0.500 kg", "2 X Rs 105.00", "Rs 210.00", "1 X Silver foil-Rs 21.00", "", "Gift box", "plain"});
        row("cancelled line", [](DishOrderPojo &d) { d.status = u"3"_qs; }, "", false,
            {"Kaju Katli 0.500 kg", "2 X Rs 105.00", "Rs 210.00", "1 X Silver foil-Rs 21.00", save, "Gift box", "red"});
        row("cancelled order", [](DishOrderPojo &) {}, "4", false,
            {"Kaju Katli 0.500 kg", "2 X Rs 105.00", "Rs 210.00", "1 X Silver foil-Rs 21.00", save, "Gift box", "red"});
    }
    void localLine()
    {
        QFETCH(LocalChange, change);
        QFETCH(QString, orderStatus);
        QFETCH(bool, withoutTax);
        QFETCH(QStringList, shown);
        DishOrderPojo line = cartLine();
        change(line);
        QCOMPARE(textsOf(OrderLineText::local(line, orderStatus, {withoutTax, u"Rs "_qs})), shown);
    }

    // The lists lay out one block per line, nothing for none, and follow the cached settings.
    void listsShowOneBlockPerLine()
    {
        KeyConst::saveString("currency", "Rs");
        KeyConst::saveString("show_pricewt", "false");
        // Declared before the widgets that are given its address, so that it is destroyed after
        // them. The settings have to be saved before getConfig(), which brings them into the
        // provider.
        PlaceOrderProvider provider;
        provider.getConfig();
        // Labels are found by object name, and the result follows the order in which the children
        // were added, so index 0 belongs to the first line.
        const auto texts = [](QWidget &w, const char *name) {
            QStringList out;
            for (QLabel *l : w.findChildren<QLabel *>(QString::fromLatin1(name)))
                out << l->text();
            return out;
        };
        OrderItemsUI none({}, u""_qs, &provider);
        QVERIFY(none.findChildren<QLabel *>().isEmpty());
        // The second line differs from the first in its status alone: its total stays 210.00, and
        // just the style of its name changes.
        OrderDetailPojo cancelled = servedLine();
        cancelled.status = u"3"_qs;
        OrderItemsUI server({servedLine(), cancelled}, u""_qs, &provider);
        QCOMPARE(texts(server, "lineTotal"), (QStringList {"Rs 210.00", "Rs 210.00"}));
        const QList<QLabel *> names = server.findChildren<QLabel *>(u"lineName"_qs);
        QVERIFY(names.at(0)->font().bold());
        QVERIFY(!names.at(0)->styleSheet().contains(u"#ffff4444"_qs));
        QVERIFY(names.at(1)->styleSheet().contains(u"#ffff4444"_qs));

        ItemsUI local({cartLine()}, u""_qs, &provider);
        QCOMPARE(texts(local, "lineTotal"), QStringList {"Rs 210.00"});
        // The list was built while the setting was false. After the next getConfig() the same
        // widget must go from 210.00 to 200.00 without being made again, and the check retries
        // because the change may need the event loop.
        KeyConst::saveString("show_pricewt", "true");
        provider.getConfig();
        QTRY_COMPARE(texts(local, "lineTotal"), QStringList {"Rs 200.00"});
    }
};

TAVIKORN_TEST_MAIN(TestOrderLines)
#include "tst_orderlines.moc"

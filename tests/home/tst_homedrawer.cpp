/*
 * Checks the decisions behind the home drawer without building a widget: which entries a set of
 * settings yields, the label of the membership entry, the step and route of a cash action, and
 * what the order list's result does to the cart. Tests come in pairs, where a slot ending in _data
 * supplies rows and Qt Test runs its namesake once for each row. The cash checks are plain calls
 * on their arguments, while the others create a TestEnv first. The re-order test also writes the
 * static cart lists in AppConst, so it empties them when it ends.
 */
#include "TestMain.h"
#include "app/AppWiring.h"
#include "catalog/DishOrderPojo.h"
#include "core/AppConst.h"
#include "history/ReorderLines.h"
#include "signin/HomeDrawerModel.h"

using Model = HomeDrawerModel;
using Entry = Model::Entry;

class TestHomeDrawer : public QObject
{
    Q_OBJECT

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { AppWiring::install(); }
    // The shown and hidden lists name just the entries a row is about; an entry in neither list is
    // not checked. An empty list therefore demands nothing.
    void visibility_data()
    {
        QTest::addColumn<Model::Settings>("settings");
        QTest::addColumn<bool>("dialogMode");
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<QList<int>>("hidden");
        // The restriction is switched off here so that DeviceSummary can appear in the plain row;
        // "restriction on" switches it back to show the entry going away.
        Model::Settings base;
        base.enddayRestriction = false;
        // Works on a copy of base, so a change made for one row cannot leak into the next.
        auto with = [base](auto f) {
            Model::Settings s = base;
            f(s);
            return s;
        };
        // Entries travel as ints so the columns are plain QList<int> and a failure can print the
        // number.
        const auto E = [](Entry e) { return int(e); };
        QTest::newRow("plain") << base << false
                               << QList<int> {E(Entry::Sync), E(Entry::Queue), E(Entry::Logout),
                                      E(Entry::DeviceSummary)}
                               << QList<int> {E(Entry::Kot), E(Entry::FocOrder), E(Entry::Admin), E(Entry::Membership)};
        QTest::newRow("type 1") << with([](auto &s) { s.type = "1"; }) << false << QList<int> {E(Entry::Kot)}
                                << QList<int> {};
        QTest::newRow("type 3") << with([](auto &s) { s.type = "3"; }) << false << QList<int> {E(Entry::Kot)}
                                << QList<int> {};
        QTest::newRow("foc") << with([](auto &s) { s.checkfoc = true; }) << false << QList<int> {E(Entry::FocOrder)}
                             << QList<int> {};
        QTest::newRow("admin") << with([](auto &s) { s.allow_cashier_admin = "enable"; }) << false
                               << QList<int> {E(Entry::Admin)} << QList<int> {};
        // The device code outweighs the permission: the same "enable" that shows Admin in the row
        // above no longer does once device_code is set.
        QTest::newRow("admin with device code") << with([](auto &s) {
            s.allow_cashier_admin = "enable";
            s.device_code = "D1";
        }) << false << QList<int> {} << QList<int> {E(Entry::Admin)};
        QTest::newRow("restriction on") << with([](auto &s) { s.enddayRestriction = true; }) << false << QList<int> {}
                                        << QList<int> {E(Entry::DeviceSummary)};
        // Uses the same settings as the plain row, so the loss of Sync, Queue and Logout comes
        // from the mode alone.
        QTest::newRow("dialog mode") << base << true << QList<int> {}
                                     << QList<int> {E(Entry::Sync), E(Entry::Queue), E(Entry::Logout)};
    }
    void visibility()
    {
        QFETCH(Model::Settings, settings);
        QFETCH(bool, dialogMode);
        QFETCH(QList<int>, shown);
        QFETCH(QList<int>, hidden);
        TestEnv env;
        QList<int> entries;
        // One column drives three arguments: dialogMode false passes true, true, false and
        // dialogMode true passes false, false, true.
        for (const auto &item : Model::entries(settings, !dialogMode, !dialogMode, dialogMode))
            entries.append(int(item.entry));
        // The entry's number is the failure message, since the line alone would not tell which
        // pass of the loop failed.
        for (int e : shown)
            QVERIFY2(entries.contains(e), qPrintable(QString::number(e)));
        for (int e : hidden)
            QVERIFY2(!entries.contains(e), qPrintable(QString::number(e)));
    }

    // With both card and wallet on, the card's label wins; the wallet's own configured name is
    // used when the card is off.
    void membershipLabel_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("wallet");
        QTest::addColumn<QString>("label"); // empty: no entry
        QTest::newRow("card and wallet") << "true"
                                         << "enable"
                                         << "New membership card";
        QTest::newRow("wallet only") << ""
                                     << "enable"
                                     << "Canteen Wallet";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "";
    }
    void membershipLabel()
    {
        QFETCH(QString, card);
        QFETCH(QString, wallet);
        QFETCH(QString, label);
        TestEnv env;
        Model::Settings s;
        s.cust_card_membership = card;
        // The wallet column sets both fields, so a row turns them on or off together.
        s.wallet_status = s.wallet_settings = wallet;
        s.wallet_name = "Canteen Wallet";
        // Stays empty when no Membership entry is listed, which is what the "neither" row expects.
        QString found;
        for (const auto &item : Model::entries(s, true, true, false))
            if (item.entry == Entry::Membership)
                found = item.label;
        QCOMPARE(found, label);
    }

    // With no setting saved by the test, getData() must report the restriction as on, the state in
    // which visibility() expects DeviceSummary to be hidden.
    void endDayRestrictionOnlyOffShowsSummary()
    {
        TestEnv env;
        QVERIFY(Model::getData().enddayRestriction);
    }

    // A drawer that is on leads to the balance check. With it off, cash in and cash out go
    // straight to their route, but a bank deposit stops at CashDrawerOff; the cash out row passes
    // an empty setting, which counts as off.
    void cashSteps_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cashDrawer");
        QTest::addColumn<int>("step");
        QTest::newRow("cash in, drawer on") << "cashin"
                                            << "on" << int(Model::CashStep::BalanceCheck);
        QTest::newRow("cash in, drawer off") << "cashin"
                                             << "off" << int(Model::CashStep::Route);
        QTest::newRow("cash out, drawer off") << "cashout"
                                              << "" << int(Model::CashStep::Route);
        QTest::newRow("bank, drawer off") << "bankdeposite"
                                          << "off" << int(Model::CashStep::CashDrawerOff);
        QTest::newRow("end day, drawer on") << "endday"
                                            << "on" << int(Model::CashStep::BalanceCheck);
    }
    void cashSteps()
    {
        QFETCH(QString, kind);
        QFETCH(QString, cashDrawer);
        QFETCH(int, step);
        QCOMPARE(int(Model::cashStep(kind, cashDrawer)), step);
    }

    void balanceRoutes()
    {
        // The flag picks between the two bank deposit pages. The names are compared letter for
        // letter, spelling included.
        QCOMPARE(Model::balanceRoute("endday", false), QString("EndDay"));
        QCOMPARE(Model::balanceRoute("bankdeposite", true), QString("AdvanceBankDeposite"));
        QCOMPARE(Model::balanceRoute("bankdeposite", false), QString("BankDeposite"));
        QCOMPARE(Model::balanceRoute("cashout", false), QString("CashFlow"));
    }

    // The order list's result: only a re-order map goes to the cart, whose lines it replaces.
    void reorderResultFillsTheCart()
    {
        TestEnv env;
        AppConst::dishorederlist = {DishOrderPojo {.dishid = u"4"_qs, .dishname = u"Tea"_qs, .qty = u"1"_qs}};
        AppConst::selidlist = {4};
        // A null result and a map with another action are both refused, and the id list must still
        // hold 4 afterwards.
        QVERIFY(!Model::receiveReorder(QVariant()));
        QVERIFY(!Model::receiveReorder(QVariantMap {{u"action"_qs, u"cancel"_qs}}));
        QCOMPARE(AppConst::selidlist, QList<int> {4});
        // The map is built by ReorderLines::toMap rather than by hand, so the test follows any
        // change in the format both sides share.
        ReorderLines::Result lines;
        lines.items << DishOrderPojo {.dishid = u"2"_qs, .dishname = u"Masala Chai"_qs, .qty = u"2"_qs};
        lines.ids << 2;
        QVERIFY(Model::receiveReorder(ReorderLines::toMap(lines)));
        // The ids go from 4 to 2, not to 4 and 2, and one line is left: the old cart is replaced,
        // not added to.
        QCOMPARE(AppConst::selidlist, QList<int> {2});
        QCOMPARE(AppConst::dishorederlist.size(), 1);
        QCOMPARE(AppConst::dishorederlist.first().dishname, OptText(u"Masala Chai"_qs));
        AppConst::dishorederlist = {};
        AppConst::selidlist = {};
    }
};

// A Q_OBJECT class declared in a .cpp file needs its generated .moc included after it, or the
// program does not link.
TAVIKORN_TEST_MAIN(TestHomeDrawer)
#include "tst_homedrawer.moc"

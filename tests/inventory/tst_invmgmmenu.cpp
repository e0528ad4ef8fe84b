/*
 * Drives the inventory menu's state without a real screen. Each test saves settings, builds the
 * menu from them, then reads its two panels or taps entries. Hooks stand in for navigation, the
 * send-to chooser and the PIN pad: they log each route with its argument, count how often they are
 * asked and give back the answers the test has set. The settings have to be stored before the menu
 * is built, because it keeps most of what it read at that moment.
 */
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "inventory/InvMgmState.h"

#include <QPair>

namespace {

using Settings = QList<QPair<QString, QString>>;
using Entry = InvMgmState::Entry;

// Reduces a panel to its title keys in display order, so comparing with a list checks which
// entries are offered and also their sequence.
QStringList keys(const QList<InvMgmState::Model> &panel)
{
    QStringList out;
    for (const InvMgmState::Model &m : panel)
        out.append(InvMgmState::titleKey(m.entry));
    return out;
}

// The settings that can each hide one item entry; the row with every item status off disables them
// together.
const QStringList kItemStatuses {"add_item_stock_status", "item_stock_consumption_status", "item_stock_request_status",
    "reconcile_item_stock_status", "transfer_item_stock_status"};

// The menu over recording hooks: the routes it opens, the chooser's and the pad's answers.
struct Menu {
    // Declared first, so it is constructed before the menu state and destroyed after it, and it is
    // already in place when the constructor saves the settings.
    TestEnv env;
    RecordingUiHook ui;
    InvMgmState state;
    QList<QPair<QString, QVariant>> opened;
    // The chooser's answer; no value stands for a dismissed chooser.
    std::optional<QString> choice;
    int choosersShown = 0;
    bool pinPasses = true;
    int padsShown = 0;

    // The order matters: settings first, then the hooks, then setMenu, which reads the settings.
    // The hooks capture this, so a Menu must stay where it was constructed and not be copied or
    // moved.
    explicit Menu(const Settings &settings)
    {
        for (const auto &[key, value] : settings)
            KeyConst::saveString(key, value);
        InvMgmState::Hooks hooks;
        hooks.open = [this](QString route, QVariant argument) { opened.append({route, argument}); };
        hooks.chooseSendTo = [this]() -> QCoro::Task<std::optional<QString>> {
            // Counted before the answer is given, so a dismissed chooser counts as shown too.
            ++choosersShown;
            // A copy: the member itself is handed out again at the next tap.
            const std::optional<QString> answer = choice;
            co_return answer;
        };
        hooks.outletPin = [this]() -> QCoro::Task<bool> {
            ++padsShown;
            co_return pinPasses;
        };
        state.setHooks(std::move(hooks));
        state.setMenu();
    }
    // The tests look at the opened routes and the counters right after this returns, so the tap's
    // task must have run to its end by then.
    void tap(Entry e) { runTask(state.tap(e)); }
};

} // namespace

// Which entries the outlet's settings offer, and what a tap opens.
class TestInvMgmMenu : public QObject
{
    Q_OBJECT

private slots:
    // A status setting that is not stored counts as enabled: rows that name no status still expect
    // the entries it governs. Each row lists only what differs from that.
    void entries_data()
    {
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("recipes");
        const QStringList allRecipes {"item_recipe_stock", "item_wise_recipe_consumption", "Recipe_Stock_Consumption",
            "recipe_stock_request", "reconcile_recipe_stock", "transfer_recipe_stock"};
        // Type 2 offers three of the five item entries, without reconcile and transfer, and no
        // recipe entry, although no status is disabled.
        QTest::newRow("type 2: the item entries of every outlet, a bare recipe panel")
            << Settings {{"type", "2"}}
            << QStringList {"item_manage_stock", "Item_Stock_Consumption", "item_stock_request"} << QStringList {};
        // Disabling item requests removes only the entry in the item panel; "recipe_stock_request"
        // remains among the recipes.
        QTest::newRow("type 1 without requests") << Settings {{"type", "1"}, {"item_stock_request_status", "disable"}}
                                                 << QStringList {"item_manage_stock", "Item_Stock_Consumption",
                                                        "reconcile_item_stock", "transfer_item_stock"}
                                                 << allRecipes;
        // Starts with the type and then gets one "disable" for each item status, seven texts short
        // of nothing in the recipe panel, which stays complete.
        Settings noItems {{"type", "3"}};
        for (const QString &s : kItemStatuses)
            noItems.append({s, "disable"});
        QTest::newRow("type 3, every item status off") << noItems << QStringList {} << allRecipes;
        // "Disable" and "off" leave their entries visible, while the three statuses set to
        // "disable" in small letters remove theirs. The comparison is by exact text.
        QTest::newRow("only exactly \"disable\" switches off")
            << Settings {{"type", "3"}, {"add_item_stock_status", "Disable"}, {"item_stock_consumption_status", "off"},
                   {"item_stock_request_status", "disable"}, {"reconcile_item_stock_status", "disable"},
                   {"transfer_item_stock_status", "disable"}}
            << QStringList {"item_manage_stock", "Item_Stock_Consumption"} << allRecipes;
        // All six ordinary recipe entries are disabled, so "stock_accept" stands alone and is seen
        // to depend on the approval setting. The item panel does not change.
        QTest::newRow("purchase-order approval on")
            << Settings {{"type", "3"}, {"po_stock_approval", "on"}, {"add_recipe_stock_status", "disable"},
                   {"item_wise_recipe_consumption_status", "disable"}, {"recipe_stock_consumption_status", "disable"},
                   {"raw_material_stock_request_status", "disable"}, {"reconcile_recipe_stock_status", "disable"},
                   {"transfer_recipe_stock_status", "disable"}}
            << QStringList {"item_manage_stock", "Item_Stock_Consumption", "item_stock_request", "reconcile_item_stock",
                   "transfer_item_stock"}
            << QStringList {"stock_accept"};
        // For this brand id one expiry setting that is on is enough: stock_expiry is "on" and
        // brand_stock_expiry "off", and the reconcile entry disappears from both panels. Transfer
        // stays.
        QTest::newRow("the firm tracking expiry: no reconciling")
            << Settings {{"type", "3"}, {"brand_id", "lunde308"}, {"stock_expiry", "on"}, {"brand_stock_expiry", "off"}}
            << QStringList {"item_manage_stock", "Item_Stock_Consumption", "item_stock_request", "transfer_item_stock"}
            << QStringList {"item_recipe_stock", "item_wise_recipe_consumption", "Recipe_Stock_Consumption",
                   "recipe_stock_request", "transfer_recipe_stock"};
        // Differs from the row above only in stock_expiry, which is now "off", and that brings
        // both reconcile entries back.
        QTest::newRow("the firm with both expiry settings off reconciles")
            << Settings {{"type", "3"}, {"brand_id", "lunde308"}, {"stock_expiry", "off"},
                   {"brand_stock_expiry", "off"}}
            << QStringList {"item_manage_stock", "Item_Stock_Consumption", "item_stock_request", "reconcile_item_stock",
                   "transfer_item_stock"}
            << allRecipes;
        // Both expiry settings are on, yet nothing is hidden, so the rule depends on the brand id
        // as well. The row also shows type 1 offering the full set when no status is disabled.
        QTest::newRow("another brand reconciles with expiry on")
            << Settings {{"type", "1"}, {"brand_id", "7"}, {"stock_expiry", "on"}, {"brand_stock_expiry", "on"}}
            << QStringList {"item_manage_stock", "Item_Stock_Consumption", "item_stock_request", "reconcile_item_stock",
                   "transfer_item_stock"}
            << allRecipes;
    }
    void entries()
    {
        QFETCH(Settings, settings);
        QFETCH(QStringList, items);
        QFETCH(QStringList, recipes);
        Menu menu(settings);
        // The Menu constructor has already called setMenu, so the state must report itself built
        // before any tap.
        QVERIFY(menu.state.built());
        QCOMPARE(keys(menu.state.itemEntries()), items);
        QCOMPARE(keys(menu.state.recipeEntries()), recipes);
        // The item entries share one image, and each title must be the translation of the entry's
        // own key.
        for (const InvMgmState::Model &m : menu.state.itemEntries()) {
            QCOMPARE(m.title, AppLocalizations::of().translate(InvMgmState::titleKey(m.entry)));
            QCOMPARE(m.image, u"ui/cart.png"_qs);
        }
    }

    void requestGoesWhereTheSettingSays_data()
    {
        QTest::addColumn<QString>("requestTo");
        QTest::addColumn<std::optional<QString>>("chosen");
        // How often the chooser appears for one tap. The slot taps two entries and so expects
        // twice this number.
        QTest::addColumn<int>("choosers");
        QTest::addColumn<QStringList>("arguments"); // of the routes opened
        // With "both" the user is asked, and the answer is handed on unchanged as the argument of
        // the route.
        QTest::newRow("both: the chooser's location")
            << "both" << std::optional<QString>(u"outlet"_qs) << 1 << QStringList {"outlet"};
        QTest::newRow("both: the chooser's supplier")
            << "both" << std::optional<QString>(u"supplier"_qs) << 1 << QStringList {"supplier"};
        // The chooser was shown but gave no answer, so no route may open.
        QTest::newRow("both: chooser dismissed") << "both" << std::optional<QString>() << 1 << QStringList {};
        QTest::newRow("supplier at once") << "supplier" << std::optional<QString>() << 0 << QStringList {"supplier"};
        // An empty setting falls back to "supplier", whereas "location" in the next row is passed
        // on exactly as stored. Neither asks the user.
        QTest::newRow("empty: supplier at once") << "" << std::optional<QString>() << 0 << QStringList {"supplier"};
        QTest::newRow("location as stored") << "location" << std::optional<QString>() << 0 << QStringList {"location"};
    }
    void requestGoesWhereTheSettingSays()
    {
        QFETCH(QString, requestTo);
        QFETCH(std::optional<QString>, chosen);
        QFETCH(int, choosers);
        QFETCH(QStringList, arguments);
        // truck_inv has to be "true", or the raw material request would be refused with a message
        // instead of opening its route.
        Menu menu(Settings {{"type", "3"}, {"po_request_to", requestTo}, {"truck_inv", "true"}});
        menu.choice = chosen;
        // The item request and the raw material request follow the same setting, so both are
        // tapped and must end with the same argument.
        menu.tap(Entry::Request);
        menu.tap(Entry::RawMaterialRequest);
        QCOMPARE(menu.choosersShown, 2 * choosers);
        QStringList got;
        QStringList routes;
        // Splits the log into two lists that keep the tap order: the item request first, then the
        // raw material request.
        for (const auto &[route, argument] : menu.opened) {
            routes.append(route);
            got.append(argument.toString());
        }
        QStringList expected;
        QStringList expectedRoutes;
        for (const QString &a : arguments) {
            // One expected argument stands for both taps: "outlet" becomes "outlet", "outlet",
            // next to the routes "RequestStock" and "RequestRawMaterial". An empty list means that
            // nothing opened.
            expected << a << a;
            expectedRoutes << "RequestStock"
                           << "RequestRawMaterial";
        }
        QCOMPARE(routes, expectedRoutes);
        QCOMPARE(got, expected);
    }

    void switchedOffFeaturesSaySo_data()
    {
        QTest::addColumn<Settings>("settings");
        // The entry travels through the table as an int and is cast back to Entry before the tap.
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("route"); // empty: the snackbar
        QTest::addColumn<QString>("message");
        // "TRUE" is accepted for deduct but counts as off for truck_inv in a later row: the two
        // switches treat capitals differently.
        QTest::newRow("deduct in capitals enables recipe consumption")
            << Settings {{"deduct", "TRUE"}} << int(Entry::RecipeConsumption) << "RecipeConsumptionStock"
            << "";
        // A deduct setting that is not stored counts as off. The message is the same one that
        // item-wise consumption shows.
        QTest::newRow("no deduct") << Settings {} << int(Entry::RecipeConsumption) << ""
                                   << "txt_disable_item_wise_receipe_consumtion";
        QTest::newRow("truck_inv in capitals is off") << Settings {{"truck_inv", "TRUE"}} << int(Entry::AddRecipe) << ""
                                                      << "txt_disable_receipe_stock_add";
        QTest::newRow("recipe stock") << Settings {{"truck_inv", "true"}} << int(Entry::AddRecipe) << "AddRecipeStock"
                                      << "";
        QTest::newRow("item-wise consumption off") << Settings {} << int(Entry::ItemWiseRecipe) << ""
                                                   << "txt_disable_item_wise_receipe_consumtion";
        QTest::newRow("item-wise consumption")
            << Settings {{"truck_inv", "true"}} << int(Entry::ItemWiseRecipe) << "ItemRecipeConsumptionStock"
            << "";
        // With "both" an enabled request would bring up the chooser. The slot expects none, so the
        // switch must be looked at before the user is asked.
        QTest::newRow("raw material requests off")
            << Settings {{"po_request_to", "both"}} << int(Entry::RawMaterialRequest) << ""
            << "txt_disable_raw_material_req";
        QTest::newRow("recipe transfer off") << Settings {{"truck_inv", "TRUE"}} << int(Entry::TransferRecipe) << ""
                                             << "txt_disable_recipe_transfer";
        QTest::newRow("add stock") << Settings {} << int(Entry::AddStock) << "AddItemStock"
                                   << "";
        QTest::newRow("consumption") << Settings {} << int(Entry::Consumption) << "ConsumptionStock"
                                     << "";
        QTest::newRow("stock accept") << Settings {{"po_stock_approval", "on"}} << int(Entry::StockAccept) << "POList"
                                      << "";
    }
    void switchedOffFeaturesSaySo()
    {
        QFETCH(Settings, settings);
        QFETCH(int, entry);
        QFETCH(QString, route);
        QFETCH(QString, message);
        // Every row runs as type 3, which offers both panels; under type 2 the recipe panel would
        // be empty.
        settings.append(QPair<QString, QString>(u"type"_qs, u"3"_qs));
        Menu menu(settings);
        menu.tap(Entry(entry));
        QCOMPARE(menu.choosersShown, 0);
        if (route.isEmpty()) {
            QVERIFY(menu.opened.isEmpty());
            // The row holds a message key, so it is translated before the comparison. Exactly one
            // message is allowed.
            QCOMPARE(menu.ui.messages, QStringList {tr_(message.toLatin1().constData())});
        } else {
            QCOMPARE(menu.opened.size(), 1);
            QCOMPARE(menu.opened.front().first, route);
            // An invalid QVariant means the route was opened without an argument, unlike the
            // request routes, which carry their destination.
            QVERIFY(!menu.opened.front().second.isValid());
            QVERIFY(menu.ui.messages.isEmpty());
        }
    }

    // All four reconcile and transfer entries are covered, for items and for recipes, since each
    // of them must ask for the PIN.
    void reconcileAndTransferAskThePin_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("route");
        QTest::newRow("reconcile") << int(Entry::ReconcileItem) << "ReconcileStock";
        QTest::newRow("reconcile recipe") << int(Entry::ReconcileRecipe) << "ReconcileRecipe";
        QTest::newRow("transfer") << int(Entry::TransferItem) << "TransferStock";
        QTest::newRow("transfer recipe") << int(Entry::TransferRecipe) << "TransferRecipe";
    }
    void reconcileAndTransferAskThePin()
    {
        QFETCH(int, entry);
        QFETCH(QString, route);
        // The switch is on because the recipe transfer would otherwise end in its refusal message.
        Menu menu(Settings {{"type", "3"}, {"truck_inv", "true"}});
        // The first tap meets a failing pad: it is shown once and no route opens.
        menu.pinPasses = false;
        menu.tap(Entry(entry));
        QCOMPARE(menu.padsShown, 1);
        QVERIFY(menu.opened.isEmpty());
        menu.pinPasses = true;
        // The same entry is tapped again with a passing pad. A count of 2 shows that the PIN is
        // asked for at each tap, and the single route comes from this second tap alone.
        menu.tap(Entry(entry));
        QCOMPARE(menu.padsShown, 2);
        QCOMPARE(menu.opened.size(), 1);
        QCOMPARE(menu.opened.front().first, route);
    }

    // The menu keeps the switches it read; only transfer-recipe reads its own again.
    void aSwitchChangedWhileOpenReachesOnlyTransferRecipe()
    {
        // The menu is built while the switch is "false"; the stored value changes to "true" only
        // afterwards.
        Menu menu(Settings {{"type", "3"}, {"truck_inv", "false"}});
        QVERIFY(KeyConst::saveString(SettingKey::RecipeInventory, u"true"_qs));
        // These three entries go by the value read when the menu was built, so each tap adds one
        // message and no route, although the stored switch is on by now.
        for (Entry e : {Entry::AddRecipe, Entry::ItemWiseRecipe, Entry::RawMaterialRequest})
            menu.tap(e);
        QVERIFY(menu.opened.isEmpty());
        QCOMPARE(menu.ui.messages.size(), 3);
        // This tap sees the new value: the pad appears once, passes by default, and the route
        // opens.
        menu.tap(Entry::TransferRecipe);
        QCOMPARE(menu.padsShown, 1);
        QCOMPARE(menu.opened.size(), 1);
        QCOMPARE(menu.opened.front().first, u"TransferRecipe"_qs);
    }

    void theMenuIsReadOnce()
    {
        // Type 3 would fill the recipe panel with six entries, so a count of 0 after the change
        // shows that the panel still reflects type 2.
        Menu menu(Settings {{"type", "2"}});
        QVERIFY(KeyConst::saveString(SettingKey::BusinessType, u"3"_qs));
        // Nothing reads the settings again until the menu is built anew.
        QCOMPARE(menu.state.recipeEntries().size(), 0);
    }
};

TAVIKORN_TEST_MAIN(TestInvMgmMenu)
#include "tst_invmgmmenu.moc"

/*
 * Turns a route request into a page in two steps: decodeArgument checks and reshapes the argument
 * for the route, then generateRoute runs down a chain of name comparisons and constructs the
 * matching screen with the decoded value. The file-local decoders accept the shapes their route
 * can take and answer nullopt for anything else, which ends the request without a page. Both
 * functions spell the route names as literals, so a change to what a route carries has to be made
 * in its decoder and in its construction together. The shared cart lists are reset on the way to
 * the home screen.
 */
#include "app/RouteGenerator.h"

#include "app/PlaceholderPage.h"
#include "app/SplashScreen.h"
#include "catalog/DishOrderPojo.h"
#include "checkout/splitbill/SplitBillScreen.h"
#include "core/AppConst.h"
#include "core/Json.h"
#include "customers/AddCardMembership.h"
#include "customers/CustomerDetailScreen.h"
#include "customers/CustomerListScreen.h"
#include "customers/WalletBalanceScreen.h"
#include "dayclose/AddCashFlowScreen.h"
#include "dayclose/AdvBankTransferScreen.h"
#include "dayclose/BalanceSummaryScreen.h"
#include "dayclose/BankTransferScreen.h"
#include "dayclose/DeviceSummaryScreen.h"
#include "dayclose/EndDayScreen.h"
#include "dinein/DineInScreen.h"
#include "dinein/TableScreen.h"
#include "dinein/WaiterScreen.h"
#include "history/CancelKOTScreen.h"
#include "history/CustomerOrderListScreen.h"
#include "history/DeviceOrderScreen.h"
#include "history/FOCOrderDetailScreen.h"
#include "history/FOCOrderList.h"
#include "history/LocalListView.h"
#include "history/LocalOrderDetail.h"
#include "history/OrderDetailScreen.h"
#include "history/OrderListScreen.h"
#include "history/UpdateOrderScreen.h"
#include "home/HomeScreen.h"
#include "inventory/AddRecipeScreen.h"
#include "inventory/AddStockScreen.h"
#include "inventory/ConsumptionScreen.h"
#include "inventory/InvMgmScreen.h"
#include "inventory/ItemRecipeConsumptionScreen.h"
#include "inventory/ItemStockScreen.h"
#include "inventory/PODetailScreen.h"
#include "inventory/POListScreen.h"
#include "inventory/ReconcileScreen.h"
#include "inventory/RequestRawMaterialScreen.h"
#include "inventory/RequestStockScreen.h"
#include "inventory/TransferStockScreen.h"
#include "itemmaster/CategoryList.h"
#include "itemmaster/IECategoryList.h"
#include "itemmaster/ItemList.h"
#include "itemmaster/ItemMaster.h"
#include "itemmaster/MemberList.h"
#include "itemmaster/PaymentTypeList.h"
#include "itemmaster/SearchItemScreen.h"
#include "itemmaster/SettingScreen.h"
#include "itemmaster/TableList.h"
#include "itemmaster/TaxListScreen.h"
#include "itemmaster/VarList.h"
#include "kitchen/KDSPlaceOrder.h"
#include "kitchen/KitchenOrderHistory.h"
#include "kitchen/KitchenScreen.h"
#include "kitchen/MultiKitchenScreen.h"
#include "lan/WaiterService.h"
#include "online/DeliveryDetailScreen.h"
#include "online/DeliveryListScreen.h"
#include "online/OnlineItemScreen.h"
#include "online/OnlineMenuScreen.h"
#include "online/OnlineOrderListScreen.h"
#include "orderentry/QueueScreen.h"
#include "orderentry/SearchDish.h"
#include "orders/Waiter.h"
#include "printing/KitchenPrintOrderDetailScreen.h"
#include "printing/KitchenPrintOrderListScreen.h"
#include "printsettings/BarcodePrintScreen.h"
#include "printsettings/KitchenCategoryScreen.h"
#include "printsettings/PrinterScreen.h"
#include "printsettings/PrinterSetting.h"
#include "reports/BalanceReport.h"
#include "reports/CashFlowReport.h"
#include "reports/CategoryItemReport.h"
#include "reports/ExpiryDateStockReport.h"
#include "reports/ItemSalesReport.h"
#include "reports/MasterSaleReport.h"
#include "reports/MonthlyDayReport.h"
#include "reports/PurchaseItemReport.h"
#include "reports/PurchaseRecipeReport.h"
#include "reports/ReportMaster.h"
#include "reports/SalesReport.h"
#include "reports/SortDishScreen.h"
#include "reports/StockReport.h"
#include "reports/TotalInventoryReport.h"
#include "signin/ChangePwdScreen.h"
#include "signin/DeviceCodeLogin.h"
#include "signin/LoginScreen.h"
#include "signin/OutletAdminDashboard.h"
#include "signin/OutletDashboard.h"
#include "signin/OutletList.h"
#include "signup/ProfileScreen.h"
#include "signup/QuoteScreen.h"
#include "signup/SignUpScreen.h"
#include "ui/host/AppScope.h"
#include "ui/host/RouteNames.h"

#include <QDebug>
#include <QSet>
#include <QWidget>

namespace {

// Tests the stored type itself, not whether a conversion would work: the number 7 is not text
// although QVariant could turn it into "7". An invalid variant is not text either, while an empty
// QString is.
bool isText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString;
}

// For routes that cannot open without a text. A missing argument is refused like a wrong type, but
// an empty text gets through.
std::optional<QVariant> text(const QVariant &v)
{
    if (!isText(v))
        return std::nullopt;
    return v;
}

// A map whose named members, when present, are texts.
std::optional<QVariant> textMap(const QVariant &v, const QStringList &keys)
{
    // A missing argument is refused as well, since an invalid variant is not a map; an empty map
    // is accepted.
    if (v.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap in = v.toMap();
    // Starting from a copy lets members outside keys pass through unchecked. waiterList depends on
    // this to find its "waiters" member afterwards.
    QVariantMap out = in;
    for (const QString &k : keys) {
        const QVariant member = in.value(k);
        if (member.isValid() && !isText(member))
            return std::nullopt;
        // An absent member is written as an empty text, so the result holds each key asked for.
        // With the keys custId and custName, {"custId": "7"} becomes {"custId": "7", "custName":
        // ""}.
        out.insert(k, member.toString());
    }
    return QVariant(out);
}

// The closed day's id, and from the close its four texts; only the keys given are kept, since
// the summary prints the map as it came.
std::optional<QVariant> balanceSummary(const QVariant &v)
{
    if (v.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap in = v.toMap();
    // Built up from nothing, unlike the copy in textMap, so unknown members are dropped and absent
    // ones stay absent: {"balId": "12", "note": "x"} comes out as {"balId": "12"}.
    QVariantMap out;
    for (const char *key : {"balId", "expected", "actual", "diffamt", "comment"}) {
        const QVariant member = in.value(QLatin1String(key));
        if (!member.isValid())
            continue;
        if (!isText(member))
            return std::nullopt;
        out.insert(QLatin1String(key), member.toString());
    }
    // The id is the one member that must be there; the other four may be missing, but a member
    // present with a type other than text has already refused the whole map.
    if (!out.contains(QStringLiteral("balId")))
        return std::nullopt;
    return QVariant(out);
}

// The type of the argument selects its meaning: a list fills the staff, a text names a route to
// open, and the field not addressed keeps its default. The result is wrapped as
// OutletDashboardArgs because generateRoute reads it back with value<OutletDashboardArgs>().
std::optional<QVariant> outletDashboard(const QVariant &v)
{
    OutletDashboardArgs args;
    if (!v.isValid() || v.isNull()) {
        // No argument: an empty staff list and nothing opened on top.
    } else if (v.typeId() == QMetaType::QVariantList) {
        args.waiters = v.toList();
    } else if (isText(v)) {
        args.openRoute = v.toString();
    } else {
        return std::nullopt;
    }
    return QVariant::fromValue(args);
}

// The staff list: a role and title text and a list of staff records.
std::optional<QVariant> waiterList(const QVariant &v)
{
    // Settles the two texts first: after this both exist in the map, possibly empty, and the
    // remaining work concerns the staff records alone.
    std::optional<QVariant> decoded = textMap(v, {QStringLiteral("roleView"), QStringLiteral("title")});
    if (!decoded)
        return std::nullopt;
    QVariantMap m = decoded->toMap();
    const QVariant waiters = m.value(QStringLiteral("waiters"));
    if (waiters.isValid() && waiters.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    // One element of another type refuses the whole list rather than being skipped. When "waiters"
    // is absent, toList() gives an empty list and the loop does nothing.
    for (const QVariant &w : waiters.toList()) {
        if (w.metaType() != QMetaType::fromType<Waiter>())
            return std::nullopt;
    }
    // Writes the list back so that the member exists even when the caller left it out; the screen
    // then gets an empty list.
    m.insert(QStringLiteral("waiters"), waiters.toList());
    return QVariant(m);
}

// Takes either a bare text, which sets the tag and leaves the other fields at their defaults, or a
// map with "tag", "kp" and "screen". No argument at all is refused.
std::optional<QVariant> printerScreen(const QVariant &v)
{
    PrinterScreenArgs args;
    if (isText(v)) {
        args.tag = v.toString();
    } else if (v.typeId() == QMetaType::QVariantMap) {
        const QVariantMap m = v.toMap();
        for (const char *k : {"tag", "screen"}) {
            const QVariant member = m.value(QString::fromLatin1(k));
            // A null member is let through here, unlike in textMap, and reads as an empty text
            // below.
            if (member.isValid() && !member.isNull() && !isText(member))
                return std::nullopt;
        }
        args.tag = m.value(QStringLiteral("tag")).toString();
        // Carried on as a raw QVariant with no type test, so its interpretation is left to the
        // receiver. Without the member it is an invalid variant.
        args.kitchenPrinter = m.value(QStringLiteral("kp"));
        args.screen = m.value(QStringLiteral("screen")).toString();
    } else {
        return std::nullopt;
    }
    return QVariant::fromValue(args);
}

// The split-by-items page: the order's id, its grand total as a number or its text, and the bill
// offer (the record, or its row map) or none.
std::optional<QVariant> splitBill(const QVariant &v)
{
    if (v.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap m = v.toMap();
    SplitBillArgs args;
    const QVariant id = m.value(QStringLiteral("orderId"));
    // A missing id yields an invalid variant, which is not text, so this one test covers both
    // absence and a wrong type.
    if (!isText(id))
        return std::nullopt;
    args.orderId = id.toString();
    const QVariant grand = m.value(QStringLiteral("grand"));
    // A text is kept character for character, while a number goes through JsonText::number to
    // become text. An int 250 is thus passed on as the double 250.0. A missing total, a bool or an
    // unsigned number ends in the refusal.
    if (isText(grand)) {
        args.grand = grand.toString();
    } else if (grand.typeId() == QMetaType::Double || grand.typeId() == QMetaType::Int
        || grand.typeId() == QMetaType::LongLong) {
        args.grand = JsonText::number(grand.toDouble());
    } else {
        return std::nullopt;
    }
    // The offer may come as the record, as an optional that can itself be empty, or as a row map
    // to be parsed. Absent or null leaves discountPojo at its default, and any other type refuses
    // the request instead of silently dropping the offer.
    const QVariant offer = m.value(QStringLiteral("discountPojo"));
    if (offer.metaType() == QMetaType::fromType<DiscountPojo>())
        args.discountPojo = offer.value<DiscountPojo>();
    else if (offer.metaType() == QMetaType::fromType<std::optional<DiscountPojo>>())
        args.discountPojo = offer.value<std::optional<DiscountPojo>>();
    else if (offer.typeId() == QMetaType::QVariantMap)
        args.discountPojo = DiscountPojo::fromMap(offer.toMap()); // the payment page's DiscountPojo::toMap()
    else if (offer.isValid() && !offer.isNull())
        return std::nullopt;
    return QVariant::fromValue(args);
}

// None (a re-order reaches no cart) or the list's arguments.
std::optional<QVariant> orderList(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QVariant::fromValue(OrderListArgs {});
    // Reached only with a real value, because the missing argument was replaced by default
    // arguments above. The variant already has the type that generateRoute unpacks, so it is
    // returned untouched.
    if (v.metaType() != QMetaType::fromType<OrderListArgs>())
        return std::nullopt;
    return v;
}

// The order id (a re-order reaches no cart) or the detail's arguments.
std::optional<QVariant> orderDetail(const QVariant &v)
{
    // Only the id is filled in; the other members of OrderDetailArgs take their defaults. Both
    // accepted shapes leave as the same type, so the screen is built in one way.
    if (isText(v))
        return QVariant::fromValue(OrderDetailArgs {.id = v.toString()});
    if (v.metaType() != QMetaType::fromType<OrderDetailArgs>())
        return std::nullopt;
    return v;
}

// The order to update: {"detail": the order, "id": its id as text}.
std::optional<QVariant> updateOrder(const QVariant &v)
{
    if (v.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap m = v.toMap();
    // Both members are required, as a missing one reads as an invalid variant and fails its test.
    // The map stays a map here; generateRoute takes it apart when it builds the screen.
    if (m.value(QStringLiteral("detail")).metaType() != QMetaType::fromType<Order_DetailPojo>()
        || !isText(m.value(QStringLiteral("id"))))
        return std::nullopt;
    return v;
}

// The detail of a server-held order: its arguments, or the map {"order", "refresh", "p"} (the
// order is needed; the reload and the local order server may be left out).
std::optional<QVariant> deliveryDetail(const QVariant &v)
{
    // Arguments already in their final form skip the map checks below and go on unchanged.
    if (v.metaType() == QMetaType::fromType<DeliveryDetailArgs>())
        return v;
    if (v.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap m = v.toMap();
    const QVariant order = m.value(QStringLiteral("order"));
    const QVariant refresh = m.value(QStringLiteral("refresh"));
    const QVariant server = m.value(QStringLiteral("p"));
    // The type has to be settled before value<Order_DetailPojo>() is called, since on a mismatch
    // that call yields a default-made order instead of an error.
    if (order.metaType() != QMetaType::fromType<Order_DetailPojo>())
        return std::nullopt;
    DeliveryDetailArgs args {.order = order.value<Order_DetailPojo>()};
    // Absence is accepted, but a value that is present must be a DeliveryDetailRefresh. The record
    // serves to carry its run member through the QVariant, and that member alone is kept.
    if (refresh.isValid()) {
        if (refresh.metaType() != QMetaType::fromType<DeliveryDetailRefresh>())
            return std::nullopt;
        args.refresh = refresh.value<DeliveryDetailRefresh>().run;
    }
    // Null is treated like absence for the server, which is not so for the reload above.
    if (server.isValid() && !server.isNull()) {
        // The cast gives null both for a QObject of another class and for a value that is no
        // QObject pointer, so one test refuses both.
        auto *service = qobject_cast<WaiterService *>(server.value<QObject *>());
        if (!service)
            return std::nullopt;
        args.server = service;
    }
    return QVariant::fromValue(args);
}

} // namespace

// Names are compared exactly, case included, and each branch returns, so at most one decoder runs.
// The function changes no application state, which lets a caller check an argument without opening
// a page.
std::optional<QVariant> RouteGenerator::decodeArgument(const QString &name, const QVariant &argument)
{
    if (name == QLatin1String("OutletDashboard"))
        return outletDashboard(argument);
    if (name == QLatin1String("PrinterScreen"))
        return printerScreen(argument);
    if (name == QLatin1String("WaiterList"))
        return waiterList(argument);
    if (name == QLatin1String("SplitBill"))
        return splitBill(argument);
    if (name == QLatin1String("UpdateOrder"))
        return updateOrder(argument);
    if (name == QLatin1String("DeliveryDetail"))
        return deliveryDetail(argument);
    // These routes share one rule, a single required text, and so need no decoder of their own.
    // "PODetail" with "15" passes, and with the number 15 it is refused. The set is built on the
    // first call that gets this far and then reused.
    static const QSet<QString> textRoutes = {QStringLiteral("CashFlow"), QStringLiteral("FOCOrderDetail"),
        QStringLiteral("RequestStock"), QStringLiteral("RequestRawMaterial"), QStringLiteral("PODetail")};
    if (textRoutes.contains(name))
        return text(argument);
    if (name == QLatin1String("OrderList"))
        return orderList(argument);
    if (name == QLatin1String("OrderDetail"))
        return orderDetail(argument);
    if (name == QLatin1String("CustomerOrderList"))
        return textMap(argument, {QStringLiteral("custId"), QStringLiteral("custName")});
    // The keys have to match the ones generateRoute reads for this route. A part left out arrives
    // as an empty text, so a request for a year and month alone is still accepted.
    if (name == QLatin1String("SortDish"))
        return textMap(argument, {QStringLiteral("year"), QStringLiteral("mon"), QStringLiteral("day")});
    if (name == QLatin1String("BalanceSummary"))
        return balanceSummary(argument);
    // value<CustomerPojo>() would answer a mismatch with a default-made customer and no error.
    // Testing the exact type here keeps the detail screen from opening on such an empty record.
    if (name == QLatin1String("CustomerDetail")) {
        if (argument.metaType() != QMetaType::fromType<CustomerPojo>())
            return std::nullopt;
        return argument;
    }
    if (name == QLatin1String("AddCardMembership")) {
        // The customer to give a card, true to have the phone back, or nothing.
        if (argument.isValid() && argument.metaType() != QMetaType::fromType<CustomerPojo>()
            && argument.typeId() != QMetaType::Bool)
            return std::nullopt;
        return argument;
    }
    // The shape is judged by WalletBalanceArgs itself; here the result is just wrapped again so
    // that generateRoute can unpack it like the other argument records.
    if (name == QLatin1String("WalletBalance")) {
        const std::optional<WalletBalanceArgs> args = WalletBalanceArgs::fromVariant(argument);
        if (!args)
            return std::nullopt;
        return QVariant::fromValue(*args);
    }
    // The same exact-type rule as for CustomerDetail holds here and for the two detail routes that
    // follow. A missing argument is refused too, because an invalid variant has none of these
    // types.
    if (name == QLatin1String("KOTDetail")) {
        if (argument.metaType() != QMetaType::fromType<KOPojo>())
            return std::nullopt;
        return argument;
    }
    if (name == QLatin1String("LocalOrderDetail")) {
        if (argument.metaType() != QMetaType::fromType<LocalOrderPojo>())
            return std::nullopt;
        return argument;
    }
    if (name == QLatin1String("OfflineOrderDetail")) {
        if (argument.metaType() != QMetaType::fromType<OfflineOrder>())
            return std::nullopt;
        return argument;
    }
    // Names without a rule above end here, whatever they carry. A stray argument to a route such
    // as "Login" is therefore no error: it passes, and the construction ignores it.
    return argument;
}

void RouteGenerator::startFreshCart()
{
    AppConst::dishorederlist = {};
    AppConst::selidlist = {};
}

// Each successful call constructs a new page; nothing is cached or reused here. Callers must be
// ready for nullptr, the answer to a refused argument.
QWidget *RouteGenerator::generateRoute(const RouteSettings &settings, AppScope &scope)
{
    const QString &name = settings.name;
    // Comes before decoding, so an unknown name leads to the splash screen whatever its argument,
    // and nullptr is left to mean a known route with an unusable argument.
    if (!RouteNames::isRoute(name))
        return new SplashScreen(scope);

    // Past the check below the optional holds a value, which is why the branches dereference it
    // freely. It may still be an invalid QVariant, as for a route opened without an argument.
    const std::optional<QVariant> argument = decodeArgument(name, settings.arguments);
    if (!argument) {
        // Logs the type of the argument and not its content, so order or customer data stays out
        // of this message.
        qCritical().noquote() << "route" << name << "cannot take an argument of type" << settings.arguments.typeName();
        return nullptr;
    }
    if (name == QLatin1String("HomeScreen")) {
        // Must run before the constructor so that the screen is built over empty lists. The lists
        // are shared, so opening this route discards the current cart for other readers of
        // AppConst as well.
        startFreshCart();
        return new HomeScreen(scope);
    }
    if (name == QLatin1String("QueueOrderList"))
        return new QueueScreen(scope);
    // The route names and class names cross over: "SearchItem" opens the class SearchDish, while
    // the route "SearchDish" further down opens SearchItemScreen. This constructor also takes a
    // mode and the navigator instead of the scope.
    if (name == QLatin1String("SearchItem"))
        return new SearchDish(SearchDish::SEARCH_SCREEN, scope.navigator());
    if (name == QLatin1String("ItemImpostCSV"))
        return new QWidget;
    if (name == QLatin1String("OutletDashboard"))
        return new OutletDashboard(scope, argument->value<OutletDashboardArgs>());
    if (name == QLatin1String("OutletAdminDashboard"))
        return new OutletAdminDashboard(scope);
    if (name == QLatin1String("ChangePassword"))
        return new ChangePwdScreen(scope);
    if (name == QLatin1String("Login"))
        return new LoginScreen(scope);
    if (name == QLatin1String("OutletList"))
        return new OutletList(scope);
    if (name == QLatin1String("DeviceCodeLogin"))
        return new DeviceCodeLogin(scope);
    if (name == QLatin1String("SignUp"))
        return new SignUpScreen(scope);
    if (name == QLatin1String("Profile"))
        return new ProfileScreen(scope);
    if (name == QLatin1String("Quote"))
        return new QuoteScreen(scope);
    if (name == QLatin1String("WaiterList"))
        return new WaiterScreen(scope, argument->toMap());
    // decodeArgument has no rule for this route, so a missing or different argument gives a
    // default-made DineInArgs and its default delivery value, not a refusal. "DineInOnline"
    // behaves the same way with TableScreenArgs.
    if (name == QLatin1String("DineIn"))
        return new DineInScreen(scope, argument->value<DineInArgs>().delivery);
    // Without a decoder, anything other than a WaiterService becomes a null pointer and the screen
    // is still built. "OnlineOrderList" does the same, whereas "DeliveryDetail" refuses a non-null
    // server of the wrong kind.
    if (name == QLatin1String("DeliveryList"))
        return new DeliveryListScreen(scope, qobject_cast<WaiterService *>(argument->value<QObject *>()));
    if (name == QLatin1String("DeliveryDetail"))
        return new DeliveryDetailScreen(scope, argument->value<DeliveryDetailArgs>());
    if (name == QLatin1String("OnlineOrderList"))
        return new OnlineOrderListScreen(scope, qobject_cast<WaiterService *>(argument->value<QObject *>()));
    if (name == QLatin1String("DineInOnline"))
        return new TableScreen(scope, argument->value<TableScreenArgs>());
    if (name == QLatin1String("PrinterSettings"))
        return new PrinterSetting(scope);
    if (name == QLatin1String("PrinterScreen"))
        return new PrinterScreen(scope, argument->value<PrinterScreenArgs>());
    if (name == QLatin1String("CategoryKitchenPrinterScreen"))
        return new KitchenCategoryScreen(scope);
    if (name == QLatin1String("BarcodePrint"))
        return new BarcodePrintScreen(scope);
    if (name == QLatin1String("CustomerList"))
        return new CustomerListScreen(scope);
    if (name == QLatin1String("CustomerDetail"))
        return new CustomerDetailScreen(scope, argument->value<CustomerPojo>());
    if (name == QLatin1String("AddCardMembership")) {
        // The decoder has let through a customer, a bool or nothing. With nothing, neither branch
        // runs and the inputs keep their defaults.
        AddCardMembershipState::Inputs inputs;
        if (argument->metaType() == QMetaType::fromType<CustomerPojo>())
            inputs.customer = argument->value<CustomerPojo>();
        else if (argument->typeId() == QMetaType::Bool)
            inputs.isReturn = argument->toBool();
        return new AddCardMembership(scope, std::move(inputs));
    }
    if (name == QLatin1String("WalletBalance"))
        return new WalletBalanceScreen(scope, argument->value<WalletBalanceArgs>());
    if (name == QLatin1String("KOTList"))
        return new KitchenPrintOrderListScreen(scope);
    if (name == QLatin1String("KOTDetail"))
        return new KitchenPrintOrderDetailScreen(scope, argument->value<KOPojo>());
    if (name == QLatin1String("SplitBill"))
        return new SplitBillScreen(scope, argument->value<SplitBillArgs>());
    if (name == QLatin1String("OrderList"))
        return new OrderListScreen(scope, argument->value<OrderListArgs>());
    // Easily confused with "MultipleKDS" below, which opens a different screen,
    // MultiKitchenScreen.
    if (name == QLatin1String("MultiKDS"))
        return new KDSPlaceOrder(scope);
    if (name == QLatin1String("Kitchen"))
        return new KitchenScreen(scope);
    if (name == QLatin1String("KitchenHistory"))
        return new KitchenOrderHistory(scope);
    if (name == QLatin1String("MultipleKDS"))
        return new MultiKitchenScreen(scope);
    if (name == QLatin1String("OrderDetail"))
        return new OrderDetailScreen(scope, argument->value<OrderDetailArgs>());
    if (name == QLatin1String("CustomerOrderList"))
        return new CustomerOrderListScreen(scope, argument->toMap());
    if (name == QLatin1String("FOCOrderList"))
        return new FOCOrderList(scope);
    if (name == QLatin1String("FOCOrderDetail"))
        return new FOCOrderDetailScreen(scope, argument->toString());
    if (name == QLatin1String("CancelKOTs"))
        return new CancelKOTScreen(scope);
    if (name == QLatin1String("OnlineItems"))
        return new OnlineItemScreen(scope);
    if (name == QLatin1String("OnlineMenu"))
        return new OnlineMenuScreen(scope);
    if (name == QLatin1String("DeviceOrders"))
        return new DeviceOrderScreen(scope);
    if (name == QLatin1String("LocalOrderList"))
        return new LocalOrderScreen(scope);
    if (name == QLatin1String("LocalOrderDetail"))
        return new LocalOrderDetail(scope, argument->value<LocalOrderPojo>());
    if (name == QLatin1String("OfflineOrderList"))
        return new OfflineOrderListScreen(scope);
    if (name == QLatin1String("OfflineOrderDetail"))
        return new OfflineOrderDetailScreen(scope, argument->value<OfflineOrder>());
    // Takes apart the map that updateOrder checked; both members are present with the right types,
    // so neither conversion falls back to a default.
    if (name == QLatin1String("UpdateOrder")) {
        const QVariantMap m = argument->toMap();
        return new UpdateOrderScreen(scope, m.value(QStringLiteral("detail")).value<Order_DetailPojo>(),
            m.value(QStringLiteral("id")).toString());
    }
    if (name == QLatin1String("ItemMaster"))
        return new ItemMaster(scope);
    if (name == QLatin1String("InvMgm"))
        return new InvMgmScreen(scope);
    if (name == QLatin1String("Settings"))
        return new SettingScreen(scope);
    if (name == QLatin1String("CategoryList"))
        return new CategoryList(scope);
    if (name == QLatin1String("TaxList"))
        return new TaxListScreen(scope);
    if (name == QLatin1String("PaymentTypeList"))
        return new PaymentTypeList(scope);
    if (name == QLatin1String("TableList"))
        return new TableList(scope);
    if (name == QLatin1String("MemberList"))
        return new MemberList(scope);
    if (name == QLatin1String("VariationList"))
        return new VarList(scope);
    if (name == QLatin1String("ItemList"))
        return new ItemList(scope);
    if (name == QLatin1String("SearchDish"))
        return new SearchItemScreen(scope);
    if (name == QLatin1String("ReportMaster"))
        return new ReportMaster(scope);
    if (name == QLatin1String("EndDay"))
        return new EndDayScreen(scope);
    if (name == QLatin1String("BalanceSummary"))
        return new BalanceSummaryScreen(scope, argument->toMap());
    if (name == QLatin1String("DeviceSummary"))
        return new DeviceSummaryScreen(scope);
    if (name == QLatin1String("CashFlow"))
        return new AddCashFlowScreen(scope, argument->toString());
    // Names have to match letter for letter, here and in "AdvanceBankDeposite". Changing the
    // spelling in this comparison alone would send the route on to the placeholder page at the
    // end.
    if (name == QLatin1String("BankDeposite"))
        return new BankTransferScreen(scope);
    if (name == QLatin1String("AdvanceBankDeposite"))
        return new AdvBankTransferScreen(scope);
    if (name == QLatin1String("ReportSales"))
        return new SalesReport(scope);
    if (name == QLatin1String("ReportSalesSummary"))
        return new MasterSaleReport(scope);
    if (name == QLatin1String("ReportCatItem"))
        return new CategoryItemReport(scope);
    if (name == QLatin1String("ReportMonthlyDayWise"))
        return new MonthlyDayReport(scope);
    if (name == QLatin1String("ReportEndDay"))
        return new BalanceReport(scope);
    if (name == QLatin1String("ReportStock"))
        return new StockReport(scope);
    if (name == QLatin1String("ReportRecipeStock"))
        return new RecipeStockReport(scope);
    if (name == QLatin1String("ReportExpiryDateStock"))
        return new ExpiryDateStockReport(scope);
    if (name == QLatin1String("ReportInvValuation"))
        return new TotalInventoryReport(scope);
    if (name == QLatin1String("ReportCashFlow"))
        return new CashFlowReport(scope);
    if (name == QLatin1String("ReportItemWiseSales"))
        return new ItemSalesReport(scope);
    if (name == QLatin1String("ReportPurchaseItem"))
        return new PurchaseItemReport(scope);
    if (name == QLatin1String("ReportPurchaseRecipe"))
        return new PurchaseRecipeReport(scope);
    // The constructor takes three texts told apart by position alone, so a swapped pair would
    // still compile. The order is year, month, day, and textMap has made sure that all three keys
    // exist.
    if (name == QLatin1String("SortDish")) {
        const QVariantMap m = argument->toMap();
        return new SortDishScreen(scope, m.value(QStringLiteral("year")).toString(),
            m.value(QStringLiteral("mon")).toString(), m.value(QStringLiteral("day")).toString());
    }
    // Opens IECategoryList; the similarly named route "CategoryList" has its own screen.
    if (name == QLatin1String("CashFlowCategory"))
        return new IECategoryList(scope);
    if (name == QLatin1String("ItemStock"))
        return new ItemStockScreen(scope);
    // One of three near-identical names with separate screens: "ConsumptionStock" and
    // "RecipeConsumptionStock" follow below.
    if (name == QLatin1String("ItemRecipeConsumptionStock"))
        return new ItemRecipeConsumptionScreen(scope);
    if (name == QLatin1String("POList"))
        return new POListScreen(scope);
    if (name == QLatin1String("PODetail"))
        return new PODetailScreen(scope, argument->toString());
    if (name == QLatin1String("TransferStock"))
        return new TransferStockScreen(scope);
    if (name == QLatin1String("TransferRecipe"))
        return new TransferRecipeScreen(scope);
    if (name == QLatin1String("AddItemStock"))
        return new AddStockScreen(scope);
    if (name == QLatin1String("AddRecipeStock"))
        return new AddRecipeScreen(scope);
    // This route and "RequestRawMaterial" need a text even if it is empty; opened with no argument
    // they have already ended in nullptr.
    if (name == QLatin1String("RequestStock"))
        return new RequestStockScreen(scope, argument->toString());
    if (name == QLatin1String("RequestRawMaterial"))
        return new RequestRawMaterialScreen(scope, argument->toString());
    if (name == QLatin1String("ConsumptionStock"))
        return new ConsumptionScreen(scope);
    if (name == QLatin1String("RecipeConsumptionStock"))
        return new RecipeConsumptionScreen(scope);
    if (name == QLatin1String("ReconcileStock"))
        return new ReconcileStockScreen(scope);
    if (name == QLatin1String("ReconcileRecipe"))
        return new ReconcileRecipeScreen(scope);
    // Reached by names that RouteNames knows but no branch above handles, so a newly added route
    // shows this page until it gets a branch. None of these names has a decoder either, so the
    // argument is kept just as the caller gave it.
    return new PlaceholderPage(name, *argument, scope.navigator());
}

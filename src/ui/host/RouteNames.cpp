/*
 * Holds one fixed list of route names and answers two questions about it: what the names are, in
 * order, and whether a given string is one of them. Both answers come from the same constant list:
 * all() hands it out directly, while isRoute() searches a hash set filled from it on the first
 * call. A name added to the list therefore reaches both without further edits here.
 */
#include "ui/host/RouteNames.h"

#include <QSet>

namespace {

// Matching is by the exact characters, so respelling an entry changes what isRoute() accepts:
// "MultiKDS" and "MultipleKDS" are two separate routes. The list is built during static
// initialisation, so a static initialiser in another source file must not rely on it being ready.
const QStringList kRouteNames = {QStringLiteral("Login"), QStringLiteral("DeviceCodeLogin"), QStringLiteral("SignUp"),
    QStringLiteral("OutletList"), QStringLiteral("OutletAdminDashboard"), QStringLiteral("OutletDashboard"),
    QStringLiteral("WaiterList"), QStringLiteral("HomeScreen"), QStringLiteral("PrinterSettings"),
    QStringLiteral("SearchItem"), QStringLiteral("ChangePassword"), QStringLiteral("LocalOrderList"),
    QStringLiteral("LocalOrderDetail"), QStringLiteral("CustomerOrderList"), QStringLiteral("OrderList"),
    QStringLiteral("OrderDetail"), QStringLiteral("CustomerDetail"), QStringLiteral("QueueOrderList"),
    QStringLiteral("CustomerList"), QStringLiteral("WalletBalance"), QStringLiteral("AddCardMembership"),
    QStringLiteral("UpdateOrder"), QStringLiteral("ItemMaster"), QStringLiteral("CategoryList"),
    QStringLiteral("ItemList"), QStringLiteral("TaxList"), QStringLiteral("VariationList"),
    QStringLiteral("MemberList"), QStringLiteral("PaymentTypeList"), QStringLiteral("TableList"),
    QStringLiteral("ItemImpostCSV"), QStringLiteral("CashFlowCategory"), QStringLiteral("Settings"),
    QStringLiteral("Quote"), QStringLiteral("DeliveryList"), QStringLiteral("DeliveryDetail"), QStringLiteral("DineIn"),
    QStringLiteral("DineInOnline"), QStringLiteral("Profile"), QStringLiteral("DeviceSummary"),
    QStringLiteral("EndDay"), QStringLiteral("BalanceSummary"), QStringLiteral("OnlineItems"),
    QStringLiteral("OfflineOrderList"), QStringLiteral("OfflineOrderDetail"), QStringLiteral("PrinterScreen"),
    QStringLiteral("CategoryKitchenPrinterScreen"), QStringLiteral("SplitBill"), QStringLiteral("CashFlow"),
    QStringLiteral("BankDeposite"), QStringLiteral("Kitchen"), QStringLiteral("KitchenHistory"),
    QStringLiteral("KOTList"), QStringLiteral("KOTDetail"), QStringLiteral("ReportMaster"),
    QStringLiteral("ReportSalesSummary"), QStringLiteral("ReportSales"), QStringLiteral("ReportMonthlyDayWise"),
    QStringLiteral("ReportEndDay"), QStringLiteral("ReportCatItem"), QStringLiteral("ReportItemWiseSales"),
    QStringLiteral("ReportCashFlow"), QStringLiteral("ReportStock"), QStringLiteral("ReportRecipeStock"),
    QStringLiteral("ReportPurchaseItem"), QStringLiteral("ReportPurchaseRecipe"),
    QStringLiteral("ReportExpiryDateStock"), QStringLiteral("ReportInvValuation"), QStringLiteral("SortDish"),
    QStringLiteral("AddItemStock"), QStringLiteral("AddRecipeStock"), QStringLiteral("FOCOrderList"),
    QStringLiteral("FOCOrderDetail"), QStringLiteral("ConsumptionStock"), QStringLiteral("ItemRecipeConsumptionStock"),
    QStringLiteral("RecipeConsumptionStock"), QStringLiteral("ReconcileStock"), QStringLiteral("ReconcileRecipe"),
    QStringLiteral("TransferStock"), QStringLiteral("TransferRecipe"), QStringLiteral("RequestStock"),
    QStringLiteral("RequestRawMaterial"), QStringLiteral("MultiKDS"), QStringLiteral("MultipleKDS"),
    QStringLiteral("OnlineMenu"), QStringLiteral("BarcodePrint"), QStringLiteral("DeviceOrders"),
    QStringLiteral("ItemStock"), QStringLiteral("OnlineOrderList"), QStringLiteral("POList"),
    QStringLiteral("PODetail"), QStringLiteral("InvMgm"), QStringLiteral("SearchDish"), QStringLiteral("CancelKOTs"),
    QStringLiteral("AdvanceBankDeposite")};

} // namespace

// Gives a reference to the one shared list, not a copy; it stays valid until static objects are
// destroyed at exit.
const QStringList &RouteNames::all()
{
    return kRouteNames;
}

bool RouteNames::isRoute(const QString &name)
{
    // Built once, on the first call, which the language makes thread-safe; later calls cost one
    // hash look-up instead of a walk through the list. The set has no order, so all() cannot be
    // served from it. It cannot drift from the list, since both are const.
    static const QSet<QString> known(kRouteNames.cbegin(), kRouteNames.cend());
    return known.contains(name);
}

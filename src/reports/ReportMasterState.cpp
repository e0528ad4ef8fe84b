/*
 * Keeps a fixed table of reports and the choice made from it, and works out from both which rows
 * and title bar buttons apply. open() reads the business type that entries() filters by, so until
 * it has run the recipe reports stay out. select() changes the route and drops the old report's
 * actions; the new report hands over its own through the function from registerFun(), and email()
 * and print() run them. Listeners hear of open() and of a real change of route, but not of actions
 * arriving.
 */
#include "reports/ReportMasterState.h"

#include "core/KeyConst.h"
#include "core/SettingKeys.h"

#include <QPointer>

ReportMasterState::ReportMasterState(QObject *parent)
    : QObject(parent)
{ }

void ReportMasterState::open()
{
    m_businessType = KeyConst::retriveString(SettingKey::BusinessType);
    emit changed();
}

const QList<ReportMasterState::Entry> &ReportMasterState::allEntries()
{
    // Built on the first call and not changed afterwards, so the pointers entryOf() gives out stay
    // valid.
    static const QList<Entry> all {
        {"report_sale_summary", QStringLiteral("ReportSalesSummary"), true, true, false},
        {"report_sales", QStringLiteral("ReportSales"), true, true, false},
        {"report_monthly", QStringLiteral("ReportMonthlyDayWise"), false, true, false},
        {"report_balance", QStringLiteral("ReportEndDay"), false, true, false},
        {"report_category_item", QStringLiteral("ReportCatItem"), true, true, false},
        {"report_item_wise_sales", QStringLiteral("ReportItemWiseSales"), false, true, false},
        {"report_cash_in_out", QStringLiteral("ReportCashFlow"), false, true, false},
        {"report_stock", QStringLiteral("ReportStock"), true, true, false},
        {"report_recipe_stock", QStringLiteral("ReportRecipeStock"), false, true, true},
        {"report_purchase_item_stock", QStringLiteral("ReportPurchaseItem"), false, true, false},
        {"report_purchase_recipe_stock", QStringLiteral("ReportPurchaseRecipe"), false, true, true},
        {"report_expiry_date_wise_stock", QStringLiteral("ReportExpiryDateStock"), false, false, false},
        {"total_inventory_valuation", QStringLiteral("ReportInvValuation"), false, false, false},
    };
    return all;
}

const ReportMasterState::Entry *ReportMasterState::entryOf(const QString &route)
{
    for (const Entry &entry : allEntries()) {
        if (entry.route == route)
            return &entry;
    }
    return nullptr;
}

QList<ReportMasterState::Entry> ReportMasterState::entries() const
{
    // Of the 13 entries two are for recipes: business type "1" gets all 13 rows, a type outside
    // the two named here gets 11.
    const bool recipes
        = m_businessType == BusinessType::SelfOrderDining || m_businessType == BusinessType::TableService;
    QList<Entry> shown;
    for (const Entry &entry : allEntries()) {
        if (!entry.recipesOnly || recipes)
            shown.append(entry);
    }
    return shown;
}

bool ReportMasterState::select(const QString &route)
{
    if (route == m_selected)
        return false;
    m_selected = route;
    // The actions belong to the screen that goes now: kept, they would act for a closed report.
    m_emailFun = {};
    m_printFun = {};
    emit changed();
    return true;
}

void ReportMasterState::registered(ReportActions::Action email, ReportActions::Action print)
{
    // An empty e-mail action does replace the old one, unlike an empty print action.
    m_emailFun = std::move(email);
    if (print)
        m_printFun = std::move(print);
}

ReportActions::RegisterFun ReportMasterState::registerFun()
{
    // A report calls this function some time after it was made, when the list may be closed; the
    // guarded pointer then drops the actions.
    QPointer<ReportMasterState> self(this);
    return [self](QObject *, ReportActions::Action email, ReportActions::Action print) {
        if (self)
            self->registered(std::move(email), std::move(print));
    };
}

QList<ReportMasterState::Button> ReportMasterState::buttons(bool landscape) const
{
    // An empty or unknown route finds no entry and so gives no buttons. In landscape "ReportSales"
    // gives all three, "ReportMonthlyDayWise" only Email.
    const Entry *entry = entryOf(m_selected);
    if (!landscape || !entry)
        return {};
    QList<Button> shown;
    if (entry->printable)
        shown << Button::PrinterSettings << Button::Print;
    if (entry->emailed)
        shown << Button::Email;
    return shown;
}

QCoro::Task<void> ReportMasterState::email()
{
    if (!m_emailFun)
        co_return;
    // A copy: the action may outlive a new registration while it runs.
    ReportActions::Action action = m_emailFun;
    co_await action();
}

QCoro::Task<void> ReportMasterState::print()
{
    if (!m_printFun)
        co_return;
    ReportActions::Action action = m_printFun;
    co_await action();
}

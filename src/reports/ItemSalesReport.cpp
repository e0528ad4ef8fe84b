/*
 * Wires the item sales state to the common report screen: the base class gets a request function
 * for the chosen date range, and the reply goes through adopt() into the model that the list
 * shows.
 */
#include "reports/ItemSalesReport.h"

#include "reports/ReportLineDelegates.h"

#include <QListView>
#include <QVBoxLayout>

namespace {

ReportScreen::Options itemSalesOptions()
{
    ReportScreen::Options o;
    o.titleKey = "report_item_wise_sales";
    o.emailType = QStringLiteral("item_wise_sales_report");
    o.dateRange = true;
    // The list scrolls itself: a day can hold thousands of lines.
    o.bodyScrolls = false;
    return o;
}

} // namespace

// The request function reads m_state, which is built after the base class, so it must not run
// before this body.
ItemSalesReport::ItemSalesReport(AppScope &scope, ReportActions::RegisterFun registerFun, QWidget *parent)
    : ReportScreen(
        scope, itemSalesOptions(), [this] { return m_state.request(range().startSent(), range().endSent()); },
        std::move(registerFun), parent)
{
    load().setAdopt([this](const Json &reply) { return m_state.adopt(reply); });
    begin();
}

void ItemSalesReport::fillBody(QVBoxLayout *body)
{
    // No lines leave the body empty.
    body->setContentsMargins(0, 0, 0, 0);
    m_list = ReportLines::makeList(&m_state.model(), new ItemSaleRowDelegate, true);
    m_list->setObjectName(QStringLiteral("saleLines"));
    body->addWidget(m_list, 1);
}

/*
 * Lays out one sales summary reply as two boxes, a list of amounts and three sections of entries.
 * The reply is read straight from the load object when the body is filled; this class keeps no
 * copy. The fixed tables in fillBody() pair text keys with reply fields, so a new amount or
 * section is a new table row. Printing works from the same load and sends the whole reply, not
 * what is laid out.
 */
#include "reports/MasterSaleReport.h"

#include "core/AppLocalizations.h"
#include "reports/ReportRows.h"
#include "reports/ReportText.h"
#include "reports/SalesReportState.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

ReportScreen::Options summaryOptions()
{
    ReportScreen::Options o;
    o.titleKey = "report_sale_summary";
    o.emailType = QStringLiteral("sales");
    o.printable = true;
    o.dateRange = true;
    return o;
}

QWidget *summaryBox(const QString &name, const QString &label, const QString &figure)
{
    auto *box = new QFrame;
    box->setObjectName(name);
    // The selector uses the object name so that the border stays on the box; a bare rule would
    // also reach the labels inside.
    box->setStyleSheet(QStringLiteral("#%1{border:2px solid %2;}").arg(name, ColorHelper::theme().divider.name()));
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(10, 10, 10, 10);
    auto *top = new QLabel(label);
    top->setFont(ColorHelper::font(16));
    top->setAlignment(Qt::AlignCenter);
    top->setWordWrap(true);
    l->addWidget(top);
    auto *value = new QLabel(figure);
    value->setObjectName(QStringLiteral("boxFigure"));
    // The figure can come from the reply, so characters such as "<" are shown as they are.
    value->setTextFormat(Qt::PlainText);
    value->setFont(ColorHelper::font(25, true));
    value->setAlignment(Qt::AlignCenter);
    value->setWordWrap(true);
    l->addWidget(value);
    return box;
}

QWidget *summaryDivider()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::theme().divider.name()));
    return line;
}

} // namespace

MasterSaleReport::MasterSaleReport(AppScope &scope, ReportActions::RegisterFun registerFun, QWidget *parent)
    : ReportScreen(
        scope, summaryOptions(), [this] { return adminAPI::masterReport(range().startSent(), range().endSent()); },
        std::move(registerFun), parent)
{
    begin();
}

void MasterSaleReport::fillBody(QVBoxLayout *body)
{
    const Json &reply = load().reply();
    auto *boxes = new QHBoxLayout;
    boxes->setSpacing(13);
    // Equal stretches on both sides keep the boxes in the middle.
    boxes->addStretch(1);
    boxes->addWidget(
        summaryBox(QStringLiteral("grossBox"), tr_("txt_gross_sales"), money(reply, "total_sales_amount")));
    boxes->addWidget(
        summaryBox(QStringLiteral("ordersBox"), tr_("total_sales"), ReportText::plain(reply, "total_order")));
    boxes->addStretch(1);
    auto *boxRow = new QWidget;
    boxRow->setLayout(boxes);
    body->addWidget(boxRow);
    body->addSpacing(13);
    body->addWidget(new Report_Title(tr_("txt_gross_sales"), money(reply, "total_sales_amount")));
    // The text key comes first, then the reply's field: "txt_cash_in" labels the amount in
    // "total_cash_in_amt".
    const std::pair<const char *, const char *> figures[]
        = {{"total_tax", "total_tax"}, {"txt_cash_in", "total_cash_in_amt"}, {"txt_cash_out", "total_cash_out_amt"},
            {"purchase_item_stock_amount", "total_purchase_item_stock_price"},
            {"purchase_recipe_stock_amount", "total_purchase_stock_price"}};
    for (const auto &[label, key] : figures)
        body->addWidget(new Report_Item(tr_(label), money(reply, key), true));
    // A title's text key, the reply's list, and the two fields read from each of its entries. An
    // entry with type "Card" and sales 50 in "pay_mode_sales" becomes a line "Card" with 50 as
    // money.
    struct Section {
        const char *title;
        const char *list;
        const char *name;
        const char *amount;
    };
    const Section sections[] = {{"payment_type", "pay_mode_sales", "type", "sales"},
        {"txt_offer", "offer_data", "offer_name", "discount_amt"},
        {"partial_due", "partial_pay_due", "cust_name", "due_amt"}};
    for (const Section &section : sections) {
        // Divider and title are added before the entries are looked at, so an empty section still
        // shows its title.
        body->addWidget(summaryDivider());
        body->addWidget(new Report_Title(tr_(section.title)));
        for (const Json &entry : ReportText::list(reply, section.list))
            body->addWidget(
                new Report_Item(ReportText::plain(entry, section.name), money(entry, section.amount), true));
    }
}

QCoro::Task<void> MasterSaleReport::printClick()
{
    // The same rule as the sales slip: the reply unchanged, once it holds the sales amount.
    std::optional<Json> data = SalesReportState::printData(load().held());
    // Without data the click ends in noData(); past this point the optional is filled and can be
    // moved from.
    if (!data) {
        noData();
        co_return;
    }
    co_await printSlip(QStringLiteral("p_sales_summary"), std::move(*data));
}

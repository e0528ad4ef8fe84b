#pragma once

#include "reports/ReportScreen.h"
#include "reports/StockReportState.h"

class ExpandableSection;
class QListView;

// The outlet's current stock as the service counts it: the items by category, each category a
// section open at first (printed as the stock slip "p_stock", e-mailed as "item_stock_report").
// RecipeStockReport shows the raw materials on the same screen.
class StockReport : public ReportScreen
{
    Q_OBJECT
public:
    explicit StockReport(AppScope &scope, ReportActions::RegisterFun registerFun = {}, QWidget *parent = nullptr);

    const StockReportState &state() const { return m_state; }
    QCoro::Task<void> printClick() override;

    // The body as last laid out: the category sections (item stock) and every list of rows.
    QList<ExpandableSection *> sections() const;
    QList<QListView *> lists() const;

protected:
    StockReport(AppScope &scope, StockReportState::Kind kind, ReportActions::RegisterFun registerFun, QWidget *parent);
    void fillBody(QVBoxLayout *body) override;

private:
    static Options optionsOf(StockReportState::Kind kind);

    StockReportState m_state;
};

// The raw materials' stock with their units, one list (e-mailed as "recipe_stock_report").
class RecipeStockReport : public StockReport
{
    Q_OBJECT
public:
    explicit RecipeStockReport(AppScope &scope, ReportActions::RegisterFun registerFun = {}, QWidget *parent = nullptr);
};

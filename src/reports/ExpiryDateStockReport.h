#pragma once

#include "reports/ExpiryDateStockReportState.h"
#include "reports/ReportScreen.h"

#include <QStyledItemDelegate>

class QAbstractItemView;
class QListView;

// Draws a batch of ExpiryStockModel as a table line: three columns sharing the width 50 : 25 : 25,
// each of two lines (wrapped when narrow), a thin divider under it.
class ExpiryRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int fontSize = 16;
    static constexpr int padding = 8;
    // The columns' shares of the width, as the header lays them out too.
    static constexpr int shares[3] = {2, 1, 1};

    explicit ExpiryRowDelegate(QAbstractItemView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The three column rectangles of a line, in reading order.
    static QList<QRect> columns(const QRect &line, Qt::LayoutDirection direction);

private:
    QAbstractItemView *m_view;
};

// The stock batches that expire within a period (30 to 180 days, or all), of every category or
// one: per batch the item and its days left, the stock added and remaining, and its dates. The
// period and the category are chosen in the bar above; each new choice loads again.
class ExpiryDateStockReport : public ReportScreen
{
    Q_OBJECT
public:
    explicit ExpiryDateStockReport(
        AppScope &scope, ReportActions::RegisterFun registerFun = {}, QWidget *parent = nullptr);

    const ExpiryDateStockReportState &state() const { return m_state; }
    VelkoIconField *periodField() const { return m_periodField; }
    VelkoIconField *categoryField() const { return m_categoryField; }
    // The table as last laid out; null without rows.
    QListView *table() const { return m_table; }
    QWidget *tableHeader() const { return m_header; }

    QCoro::Task<void> pickPeriod();
    QCoro::Task<void> pickCategory();

protected:
    void firstStep() override;
    void fillBody(QVBoxLayout *body) override;

private:
    void showChoice();

    ExpiryDateStockReportState m_state;
    VelkoTextController *m_periodText = nullptr;
    VelkoTextController *m_categoryText = nullptr;
    VelkoIconField *m_periodField = nullptr;
    VelkoIconField *m_categoryField = nullptr;
    QPointer<QListView> m_table;
    QPointer<QWidget> m_header;
};

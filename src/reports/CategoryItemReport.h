#pragma once

#include "reports/ReportScreen.h"

class QScrollArea;

// What each item and each category sold over a date range, as two boxes: one scrolling list in
// portrait, side by side in landscape, each scrolling inside itself. The two lists are asked one
// after the other and shown together. Printed as "p_catitem", e-mailed as "cat_item".
class CategoryItemReport : public ReportScreen
{
    Q_OBJECT
public:
    explicit CategoryItemReport(
        AppScope &scope, ReportActions::RegisterFun registerFun = {}, QWidget *parent = nullptr);

    // The held state of a pair of replies: the categories' map reply (101, 102) as it came, or
    // an empty map; with the two lists ("cat", "items") that were lists, else empty ones.
    static std::optional<Json> heldOf(const Json &pair);
    // The slip's map, `items` then `cat`; none when both are empty.
    static std::optional<Json> printData(const Json &held);

    QCoro::Task<void> printClick() override;
    // The boxes as last laid out.
    QWidget *itemBox() const;
    QWidget *categoryBox() const;

protected:
    void fillBody(QVBoxLayout *body) override;

private:
    static QCoro::Task<Json> bothLists(QString startDate, QString endDate);
    QWidget *box(const QString &name, const QString &title, const Json &entries, const char *nameKey, bool scrolls);
};

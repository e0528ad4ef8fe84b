#pragma once

#include <QStyledItemDelegate>
#include <functional>

class CustomerListState;

// One customer row: name and phone in size 18, then the due (red, under the due list) and the
// points (red, at the end) side by side when there are any; a divider below.
class CustomerRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // `currency` is asked at every paint: the order screen's settings may change under the list.
    CustomerRowDelegate(const CustomerListState &state, std::function<QString()> currency, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static constexpr int textSize = 18;
    static constexpr int padding = 10;

private:
    const CustomerListState &m_state;
    std::function<QString()> m_currency;
};

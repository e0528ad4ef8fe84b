#pragma once

#include <QStyledItemDelegate>
#include <functional>

// The rows of the online screens, finger-sized: a category head, an item (its name) or a
// variation (its group above its name, bold), each ending in a switch or in its online price
// and an edit button. A tap on the switch or the button is handed on; the row itself changes
// only when its model does.
class OnlineRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum class Trailing { Switch, Edit };
    // `priceText` turns a row's price (OnlineRows::Price) into what the row shows before its button.
    OnlineRowDelegate(
        Trailing trailing, std::function<QString(const QVariant &)> priceText = {}, QObject *parent = nullptr);

    // Where the switch or the edit button of a row sits.
    static QRect trailingRect(const QRect &row, Trailing trailing, Qt::LayoutDirection direction);
    Trailing trailing() const { return m_trailing; }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

signals:
    void trailingTapped(const QModelIndex &index);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
        const QModelIndex &index) override;

private:
    static bool isCategory(const QModelIndex &index);

    Trailing m_trailing;
    std::function<QString(const QVariant &)> m_priceText;
};

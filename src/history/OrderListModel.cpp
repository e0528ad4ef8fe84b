/*
 * Turns a list reply into rows for a view and narrows them by a search text. setReply() reads the
 * rows and hands them to setOrders(), which stores them, adds a search key per order and
 * refilters. m_shown then holds indexes into m_orders, and order() goes through it, so a view's
 * row number is not an index into m_orders. Keys and orders must stay in step, which is why
 * setOrders() replaces both within one model reset.
 */
#include "history/OrderListModel.h"

#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/PrintFormat.h"

namespace {

QString listText(const OptText &t)
{
    return t.value_or(QString());
}

// The kind of order a table-service or counter outlet sees in the row.
QString orderKind(const OrderListPojo &o, const OrderListModel::Context &c)
{
    const QString type = listText(o.order_type);
    if (c.businessType != u"1" && c.businessType != u"3")
        return type == u"delivery" ? tr_("delivery") : QString();
    // A row without a table (none sent, or "null" for a missing key) is no table order either.
    const QString table = listText(o.table_id);
    // Table id "5" with the name "T5" gives the word for table, a colon and T5; id "0" falls
    // through to the sitting, then to the order type.
    if (!table.isEmpty() && table != u"0" && table != u"null")
        return tr_("table") + u':' + listText(o.table_name);
    if (!listText(o.sitting).isEmpty())
        return *o.sitting;
    if (type == u"delivery")
        return tr_("delivery");
    if (type == u"customer_app")
        return tr_("customer_app");
    if (type == u"urban_piper" || type == u"werafood" || type == u"barcode_payment")
        return listText(o.payment_mode);
    return type;
}

} // namespace

int OrderListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant OrderListModel::data(const QModelIndex &index, int role) const
{
    const OrderListPojo *o = order(index.row());
    if (!o)
        return {};
    if (role == Qt::DisplayRole)
        return listText(o->order_no);
    // Builds every text of the row whichever role is asked, so the plain order number is answered
    // before this step.
    const RowTexts t = texts(*o, m_context);
    switch (role) {
    case TitleRole:
        return t.title;
    case AmountRole:
        return t.amount;
    case KindRole:
        return t.kind;
    case CustomerRole:
        return t.customer;
    case TimeRole:
        return t.time;
    case CancelledRole:
        return t.cancelled;
    default:
        return {};
    }
}

void OrderListModel::setContext(const Context &context)
{
    beginResetModel();
    m_context = context;
    endResetModel();
}

void OrderListModel::setReply(const Json &rows)
{
    QList<OrderListPojo> orders;
    if (rows.is_array()) {
        orders.reserve(qsizetype(rows.size()));
        for (const Json &row : rows) {
            QString why;
            if (std::optional<OrderListPojo> o = OrderListPojo::fromJson(row, &why))
                orders.append(std::move(*o));
            else
                AppConst::printLog(QVariant(QStringLiteral("order list: row left out: ") + why));
        }
    }
    setOrders(std::move(orders));
}

void OrderListModel::setOrders(QList<OrderListPojo> orders)
{
    beginResetModel();
    m_orders = std::move(orders);
    m_keys.clear();
    m_keys.reserve(m_orders.size(), 16 * m_orders.size());
    // An order without number or token gets a key too, since the positions matching() returns are
    // used as indexes into m_orders.
    for (const OrderListPojo &o : std::as_const(m_orders))
        m_keys.add(o.order_no.value_or(QString()), o.display_token.value_or(QString()));
    // Until this runs m_shown still belongs to the old list; it must come before endResetModel(),
    // after which views read the rows again.
    refilter();
    endResetModel();
}

void OrderListModel::refilter()
{
    m_shown = m_keys.matching(m_search);
}

// The pointer leads into m_orders and holds only until the next setOrders(). An invalid index has
// row -1 and gets none.
const OrderListPojo *OrderListModel::order(int row) const
{
    if (row < 0 || row >= m_shown.size())
        return nullptr;
    return &m_orders.at(m_shown.at(row));
}

OrderListModel::RowTexts OrderListModel::texts(const OrderListPojo &o, const Context &c)
{
    RowTexts t;
    t.title = listText(o.order_no);
    if (c.showToken && !listText(o.display_token).isEmpty())
        t.title += u'(' + *o.display_token + u')';
    t.amount = PrintFormat::setFormat(listText(o.grand_total)) + u'\n' + listText(o.payment_mode).toUpper();
    t.kind = orderKind(o, c);
    t.customer = listText(o.cust_name);
    // The tab marks where the phone number starts, also when the name before it is empty.
    if (!listText(o.cust_phone).isEmpty())
        t.customer += u'\t' + *o.cust_phone;
    t.time = listText(o.start_time);
    t.cancelled = listText(o.status) == u"4";
    return t;
}

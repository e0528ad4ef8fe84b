/*
 * Puts one customer's orders on a page driven by a state object. The constructor wires the parts
 * and starts the first load, each changed signal switches the visible page, and a click on a row
 * opens that order in the frame. A route closing in the frame and the callback given to the detail
 * both lead back to a reload.
 */
#include "history/CustomerOrderListScreen.h"

#include "core/AppLocalizations.h"
#include "ui/controls/ListDetailFrame.h"
#include "history/OrderDetailScreen.h"
#include "history/OrderRouteArgs.h"
#include "history/ServerRowList.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/AppScope.h"

#include <QListView>
#include <QPointer>
#include <QVBoxLayout>

CustomerOrderListScreen::CustomerOrderListScreen(AppScope &scope, const QVariantMap &args, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_state(args.value(QStringLiteral("custId")).toString())
{
    setObjectName(QStringLiteral("customerOrderList"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::routeBackBar(
        tr_("txt_order_for") + u' ' + args.value(QStringLiteral("custName")).toString(), this, m_scope));
    m_list = ServerRowList::make(&m_state.model());
    connect(m_list, &QListView::clicked, this, &CustomerOrderListScreen::open);
    m_body = new ReplyPages([this] { m_state.reload(); });
    m_frame = new ListDetailFrame(m_list);
    m_body->addWidget(m_frame);
    l->addWidget(m_body, 1);
    // Whatever the detail route closed with, its order may have changed.
    connect(m_frame, &ListDetailFrame::routeClosed, this, [this] { m_state.reload(); });
    // Body values double as page indexes, so m_frame has to stay the first page added to m_body.
    connect(&m_state, &CustomerOrderListState::changed, this, [this] { m_body->setCurrentIndex(int(m_state.body())); });
    // Runs last: reload emits changed before its first wait, and the slot above needs m_body with
    // its pages.
    m_state.reload();
}

int CustomerOrderListScreen::bodyIndex() const
{
    return m_body->currentIndex();
}

void CustomerOrderListScreen::open(const QModelIndex &index)
{
    const OrderRowsModel::Row *row = m_state.model().row(index.row());
    if (!row)
        return;
    // Copied out of the row, since a reload clears the model while the detail may still be open.
    const OrderDetailArgs args {.id = row->orderId};
    QPointer<CustomerOrderListScreen> self(this);
    m_frame->open(
        m_scope.navigator(), {QStringLiteral("OrderDetail"), QVariant::fromValue(args), [self, args]() -> QWidget * {
                                  return new OrderDetailScreen(self->m_scope, args, [self] {
                                      if (self)
                                          self->m_state.reload();
                                  });
                              }});
}

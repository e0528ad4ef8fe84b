/*
 * Lists the stored kitchen tickets and opens the one that is tapped. The constructor loads the
 * model and then picks between the "no data" label and the list. A tap goes to open(), which
 * copies the entry of that row and gives the ListDetailFrame a route name, the ticket as its
 * argument and a factory for the detail screen as a pane.
 */
#include "printing/KitchenPrintOrderListScreen.h"

#include "core/AppLocalizations.h"
#include "printing/KitchenPrintOrderDetailScreen.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QVBoxLayout>

KitchenPrintOrderListScreen::KitchenPrintOrderListScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP(tr_("kitchen_orders"), this, nullptr, [this] {
        if (Navigator *nav = m_scope.navigator())
            nav->pop();
    }));
    auto *cancelled = new VelkoButton(tr_("cancel_order_kot"), [this] {
        if (Navigator *nav = m_scope.navigator())
            nav->pushNamed(QStringLiteral("CancelKOTs"));
    });
    cancelled->setObjectName(QStringLiteral("cancel_order_kot"));
    auto *top = new QVBoxLayout;
    top->setContentsMargins(16, 8, 16, 8);
    top->addWidget(cancelled);
    l->addLayout(top);

    // Has to come before the rowCount() test further down, which chooses the visible page once.
    m_model.load();
    m_body = new QStackedWidget;
    auto *empty = new QLabel(tr_("txt_no_data").toUpper());
    empty->setObjectName(QStringLiteral("noData"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setFont(ColorHelper::font(18));
    m_body->addWidget(empty);

    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("kotList"));
    m_list->setModel(&m_model);
    m_list->setFont(ColorHelper::font(18));
    // The view measures one row and takes the rest to be as high, which keeps a long log quick to
    // lay out; rows of differing height would break this.
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setStyleSheet(
        QStringLiteral("QListView::item{padding:8px 16px;border-bottom:1px solid %1;}"
                       "QListView::item:selected{background:%2;color:%3;}")
            .arg(ColorHelper::theme().divider.name(), ColorHelper::color(ColorHelper::SELECTEDCLR).name(),
                ColorHelper::color(ColorHelper::PRIMARYTEXT).name()));
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) { open(index.row()); });
    m_frame = new ListDetailFrame(m_list);
    m_body->addWidget(m_frame);
    // Page 0 is the label and page 1 the frame, by the order in which they were added.
    m_body->setCurrentIndex(m_model.rowCount() == 0 ? 0 : 1);
    l->addWidget(m_body, 1);
}

KitchenPrintOrderDetailScreen *KitchenPrintOrderListScreen::detailPane() const
{
    // The cast also gives null when the frame holds no detail widget, so callers have to test the
    // result.
    return qobject_cast<KitchenPrintOrderDetailScreen *>(m_frame->detail());
}

void KitchenPrintOrderListScreen::open(int row)
{
    const std::optional<KOPojo> entry = m_model.entry(row);
    if (!entry)
        return;
    // The factory captures the AppScope itself and its own copy of the ticket, not this screen or
    // the model's entry, so it stays valid after open() has returned.
    AppScope &scope = m_scope;
    const KOPojo ticket = *entry;
    m_frame->open(scope.navigator(), {QStringLiteral("KOTDetail"), QVariant::fromValue(ticket), [&scope, ticket] {
                                          return new KitchenPrintOrderDetailScreen(scope, ticket, true);
                                      }});
}

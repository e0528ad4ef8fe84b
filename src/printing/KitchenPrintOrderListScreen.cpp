#include "printing/KitchenPrintOrderListScreen.h"

#include "core/AppLocalizations.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "printing/KitchenPrintOrderDetailScreen.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QHBoxLayout>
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

    m_model.load();
    m_body = new QStackedWidget;
    auto *empty = new QLabel(tr_("txt_no_data").toUpper());
    empty->setObjectName(QStringLiteral("noData"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setFont(ColorHelper::font(18));
    m_body->addWidget(empty);

    m_split = new QWidget;
    auto *h = new QHBoxLayout(m_split);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("kotList"));
    m_list->setModel(&m_model);
    m_list->setFont(ColorHelper::font(18));
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setStyleSheet(
        QStringLiteral("QListView::item{padding:8px 16px;border-bottom:1px solid %1;}"
                       "QListView::item:selected{background:%2;color:%3;}")
            .arg(ColorHelper::theme().divider.name(), ColorHelper::color(ColorHelper::SELECTEDCLR).name(),
                ColorHelper::color(ColorHelper::PRIMARYTEXT).name()));
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) { open(index.row()); });
    h->addWidget(m_list, 3);
    auto *rule = new QFrame;
    rule->setFrameShape(QFrame::VLine);
    rule->setObjectName(QStringLiteral("paneDivider"));
    h->addWidget(rule);
    m_paneHost = new QWidget;
    m_paneHost->setObjectName(QStringLiteral("detailPane"));
    auto *pane = new QVBoxLayout(m_paneHost);
    pane->setContentsMargins(0, 0, 0, 0);
    h->addWidget(m_paneHost, 7);
    m_body->addWidget(m_split);
    m_body->setCurrentIndex(m_model.rowCount() == 0 ? 0 : 1);
    l->addWidget(m_body, 1);
    layoutBody();
}

void KitchenPrintOrderListScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isLandscape() != m_landscape)
        layoutBody();
}

void KitchenPrintOrderListScreen::layoutBody()
{
    m_landscape = isLandscape();
    auto *h = static_cast<QHBoxLayout *>(m_split->layout());
    h->setStretch(0, m_landscape ? 3 : 1);
    h->itemAt(1)->widget()->setVisible(m_landscape);
    m_paneHost->setVisible(m_landscape);
    if (!m_landscape && m_detail) {
        m_detail->deleteLater();
        m_detail = nullptr;
    }
}

void KitchenPrintOrderListScreen::open(int row)
{
    if (m_landscape) {
        select(row);
        return;
    }
    const std::optional<KOPojo> entry = m_model.entry(row);
    Navigator *nav = m_scope.navigator();
    if (entry && nav)
        nav->pushNamed(QStringLiteral("KOTDetail"), QVariant::fromValue(*entry));
}

QCoro::Task<void> KitchenPrintOrderListScreen::select(int row)
{
    // The pane is built afresh for every tap: cleared first, the tapped ticket a moment later.
    const int tap = ++m_tap;
    if (m_detail) {
        m_detail->hide();
        m_detail->deleteLater();
        m_detail = nullptr;
    }
    QPointer<KitchenPrintOrderListScreen> self(this);
    co_await Platform::clock().delay(reselectDelayMs);
    if (!self || tap != m_tap || !m_landscape)
        co_return;
    const std::optional<KOPojo> entry = m_model.entry(row);
    if (!entry)
        co_return;
    m_detail = new KitchenPrintOrderDetailScreen(m_scope, *entry, true);
    m_paneHost->layout()->addWidget(m_detail);
    m_detail->show();
}

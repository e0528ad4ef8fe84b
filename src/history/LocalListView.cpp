/*
 * Shows a list of orders kept on the terminal and opens the tapped row's detail, with
 * LocalListState deciding what is on screen. Typing, the refresh button and reaching the list's
 * end call into that state; its changed signal leads back to rebuild(), which shows either the
 * rows or a note. A tap copies the row and hands ListDetailFrame both a route and a way to build
 * the pane. The two screens at the end supply the source, the route, the pane and the kind of
 * reload after the pane's action.
 */
#include "history/LocalListView.h"

#include "core/AppLocalizations.h"
#include "ui/controls/ListDetailFrame.h"
#include "ui/controls/ListEndPager.h"
#include "history/LocalOrderDetail.h"
#include "history/OrderRowDelegate.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/host/AppScope.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

LocalListView::LocalListView(AppScope &scope, LocalListSource source, Detail detail, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_state(std::move(source))
    , m_detail(std::move(detail))
{
    auto *listPart = new QWidget;
    listPart->setObjectName(QStringLiteral("localListPart"));
    auto *col = new QVBoxLayout(listPart);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    m_listHead = new QWidget;
    auto *head = new QVBoxLayout(m_listHead);
    head->setContentsMargins(12, 8, 12, 4);
    head->setSpacing(6);
    auto *countRow = new QHBoxLayout;
    m_header = new QLabel;
    m_header->setObjectName(QStringLiteral("pendingCount"));
    m_header->setFont(ColorHelper::font(18));
    m_header->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::color(ColorHelper::REDCLR).name()));
    countRow->addWidget(m_header, 1);
    m_refresh = new QToolButton;
    m_refresh->setObjectName(QStringLiteral("refresh"));
    m_refresh->setText(tr_("txt_refresh"));
    m_refresh->setFont(ColorHelper::font(16));
    m_refresh->setMinimumHeight(44);
    m_refresh->setCursor(Qt::PointingHandCursor);
    m_refresh->setToolTip(tr_("txt_refresh"));
    connect(m_refresh, &QToolButton::clicked, this, [this] { m_state.refresh(); });
    countRow->addWidget(m_refresh);
    head->addLayout(countRow);
    m_searchText = new VelkoTextController({}, this);
    connect(m_searchText, &VelkoTextController::textChanged, this,
        [this](const QString &text) { m_state.setSearchText(text); });
    m_search = new VelkoSearch(m_searchText);
    m_search->setObjectName(QStringLiteral("localSearch"));
    head->addWidget(m_search);
    col->addWidget(m_listHead);

    m_note = new QLabel;
    m_note->setObjectName(QStringLiteral("listNote"));
    m_note->setFont(ColorHelper::font(18));
    m_note->setAlignment(Qt::AlignCenter);
    m_note->setWordWrap(true);
    // The note and the list have the same stretch and only one of them is shown at a time, so
    // whichever is visible fills the space that is left.
    col->addWidget(m_note, 1);
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("localRows"));
    m_list->setModel(&m_state.model());
    // setItemDelegate() does not take ownership, so the list is made the delegate's parent and
    // deletes it.
    m_list->setItemDelegate(new OrderRowDelegate(m_list));
    m_list->setUniformItemSizes(false);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setMouseTracking(true);
    connect(m_list, &QListView::clicked, this, &LocalListView::open);
    new ListEndPager(m_list, [this] { m_state.loadMore(); });
    col->addWidget(m_list, 1);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_frame = new ListDetailFrame(listPart);
    l->addWidget(m_frame);
    connect(m_frame, &ListDetailFrame::routeClosed, this, [this] { m_state.getData(); });
    // Connected before getData() so that no change the read reports is missed. rebuild() is called
    // once by hand so that the labels and visibility are set before any signal comes.
    connect(&m_state, &LocalListState::changed, this, &LocalListView::rebuild);
    rebuild();
    m_state.getData();
}

void LocalListView::rebuild()
{
    using Body = LocalListState::Body;
    const Body body = m_state.body();
    // A count or a page that could not be read is never shown as a number of orders.
    const bool unreadable = m_state.pendingCount() < 0 || m_state.unreadable();
    // For example a count of 3 reads as the label, a colon and 3, while a count of -1 puts the
    // unreadable text there even if the rows themselves were read.
    m_header->setText(tr_("pending_count") + u':'
        + (unreadable ? tr_("orders_unreadable") : QString::number(m_state.pendingCount())));
    m_listHead->setVisible(body == Body::List);
    m_list->setVisible(body == Body::List);
    m_note->setVisible(body != Body::List);
    if (body == Body::Busy)
        m_note->setText(tr_("loading_data") + QStringLiteral("..."));
    else if (body == Body::Unreadable)
        m_note->setText(tr_("orders_unreadable"));
    else
        m_note->setText(tr_("txt_no_data").toUpper());
}

void LocalListView::open(const QModelIndex &index)
{
    const LocalListRow *row = m_state.model().row(index.row());
    if (!row)
        return;
    // Copied because the pointer leads into the model, whose rows can be replaced by a reload
    // while the pane built from this row is still open.
    const LocalListRow chosen = *row;
    QPointer<LocalListView> self(this);
    const bool refreshes = m_detail.paneRefreshes;
    auto pane = m_detail.pane;
    m_frame->open(m_scope.navigator(), {m_detail.route, chosen.stored, [self, chosen, pane, refreshes]() -> QWidget * {
                                            return pane(self->m_scope, chosen, [self, refreshes] {
                                                // The callback can come after the list is gone,
                                                // since the pane runs it at the end of its own
                                                // action.
                                                if (!self)
                                                    return;
                                                if (refreshes)
                                                    self->m_state.refresh();
                                                else
                                                    self->m_state.getData();
                                            });
                                        }});
}

LocalOrderScreen::LocalOrderScreen(AppScope &scope, QWidget *parent)
    : LocalListView(scope, LocalListSource::counterOrders(),
        {QStringLiteral("LocalOrderDetail"),
            [](AppScope &s, const LocalListRow &row, std::function<void()> after) -> QWidget * {
                // QVariant::value() gives a default-constructed order, without an error, if the
                // variant holds an unrelated type, so the source and the type named here must be
                // changed together. Passing `after` is also what makes the detail treat itself as
                // embedded.
                return new LocalOrderDetail(s, row.stored.value<LocalOrderPojo>(), std::move(after));
            },
            true},
        parent)
{
    setObjectName(QStringLiteral("localOrderList"));
}

OfflineOrderListScreen::OfflineOrderListScreen(AppScope &scope, QWidget *parent)
    : LocalListView(scope, LocalListSource::tableOrders(),
        {QStringLiteral("OfflineOrderDetail"),
            [](AppScope &s, const LocalListRow &row, std::function<void()> after) -> QWidget * {
                // The same pairing holds here: the rows of tableOrders() must store an
                // OfflineOrder.
                return new OfflineOrderDetailScreen(s, row.stored.value<OfflineOrder>(), std::move(after));
            },
            false},
        parent)
{
    setObjectName(QStringLiteral("offlineOrderList"));
}

/*
 * Builds a screen of filter bars, a search field and a list of orders, and opens an order's detail
 * through the list's frame. The filters live in m_state: clicks, dialogs and typing call it, its
 * changed signal runs rebuild(), and rebuild() copies the state back into texts, ticks and
 * visibility. The constructor wires all this before it calls m_state.open(). A detail that closes
 * with a map closes this screen with the same map; another result reloads the list.
 */
#include "history/OrderListScreen.h"

#include "catalog/PaymentModeDialog.h"
#include "core/AppLocalizations.h"
#include "ui/controls/ListDetailFrame.h"
#include "history/OrderDetailScreen.h"
#include "history/OrderRowDelegate.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/dialogs/DurationDialog.h"
#include "ui/fields/VelkoIconField.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"
#include "ui/theme/VelkoTheme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *listBarButton(const QString &name, VelkoIcons::Kind icon, const QString &label)
{
    QToolButton *b = velkoAppBar::iconAction(name, icon, label);
    // Added to the sheet already on the button, since setStyleSheet() replaces the whole of it;
    // the rule hides the arrow Qt draws on a button with a menu.
    b->setStyleSheet(b->styleSheet() + QStringLiteral("QToolButton::menu-indicator{image:none;}"));
    return b;
}

QLabel *barText(const QString &text, Qt::Alignment align = Qt::AlignLeading)
{
    auto *l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setFont(ColorHelper::font(18));
    l->setAlignment(align | Qt::AlignVCenter);
    // The mouse goes straight through the text to the button under it, so the whole bar acts as
    // one press target.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// A bar of the filters: the whole bar is one button holding its texts.
QPushButton *filterBar(const QString &name, QWidget *lead, QLabel *chosen, QWidget *tail)
{
    auto *b = new QPushButton;
    b->setObjectName(name);
    b->setMinimumHeight(52);
    b->setCursor(Qt::PointingHandCursor);
    b->setFlat(true);
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;border-bottom:1px solid %1;text-align:left;}")
                         .arg(ColorHelper::theme().divider.name()));
    auto *h = new QHBoxLayout(b);
    h->setContentsMargins(16, 0, 16, 0);
    h->setSpacing(8);
    h->addWidget(lead);
    // The chosen value takes the spare width, which keeps the lead and the tail at opposite edges.
    // The tail may be null, as for the pay mode bar.
    h->addWidget(chosen, 1);
    if (tail)
        h->addWidget(tail);
    return b;
}

QLabel *barIcon(VelkoIcons::Kind kind)
{
    auto *l = new QLabel;
    l->setPixmap(VelkoIcons::pixmap(kind, ColorHelper::theme().icon, 24));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

} // namespace

OrderListScreen::OrderListScreen(AppScope &scope, QWidget *parent)
    : OrderListScreen(scope, OrderListArgs {}, parent)
{ }

OrderListScreen::OrderListScreen(AppScope &scope, OrderListArgs args, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_args(args)
{
    setObjectName(QStringLiteral("orderList"));
    m_mode = listBarButton(QStringLiteral("modeFilter"), VelkoIcons::Filter, tr_("txt_filter"));
    m_mode->setPopupMode(QToolButton::InstantPopup);
    m_modeMenu = new QMenu(m_mode);
    m_modeMenu->setFont(ColorHelper::font(18));
    // The key is both the key of the entry's text and its object name, by which rebuild() tells
    // the two entries apart.
    for (const auto &[key, day] : {std::pair {"date_wise_filter", true}, std::pair {"default_text", false}}) {
        QAction *a = m_modeMenu->addAction(tr_(key));
        a->setObjectName(QString::fromLatin1(key));
        a->setCheckable(true);
        // triggered follows the user's choice and not setChecked(), so the ticks set in rebuild()
        // do not call setDayMode() again.
        connect(a, &QAction::triggered, this, [this, day] { m_state.setDayMode(day); });
    }
    m_mode->setMenu(m_modeMenu);
    m_cloudOff = listBarButton(QStringLiteral("deviceOrders"), VelkoIcons::CloudOff, tr_("item_orders"));
    connect(m_cloudOff, &QToolButton::clicked, this, [this] {
        // Replaces this route instead of stacking on it, so going back from the device orders does
        // not return here.
        if (Navigator *nav = m_scope.navigator())
            nav->pushReplacementNamed(QStringLiteral("DeviceOrders"));
    });

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::routeBackBar(tr_("txt_orders"), this, m_scope,
        {m_mode, m_cloudOff}));

    auto *listPart = new QWidget;
    listPart->setObjectName(QStringLiteral("orderListPart"));
    auto *col = new QVBoxLayout(listPart);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    m_periodChosen = barText(QString(), Qt::AlignTrailing);
    m_periodBar = filterBar(
        QStringLiteral("periodBar"), barText(tr_("txt_duration")), m_periodChosen, barIcon(VelkoIcons::ArrowDown));
    connect(m_periodBar, &QPushButton::clicked, this, [this] { openDurationSpinner(); });
    col->addWidget(m_periodBar);
    m_payModeChosen = barText(QString(), Qt::AlignTrailing);
    // filterBar() takes a single lead widget, so icon and text share a holder, which lies over the
    // button and needs the mouse attribute too.
    auto *payLead = new QWidget;
    payLead->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *payLeadRow = new QHBoxLayout(payLead);
    payLeadRow->setContentsMargins(0, 0, 0, 0);
    payLeadRow->addWidget(barIcon(VelkoIcons::Filter));
    payLeadRow->addWidget(barText(tr_("payment_type")));
    m_payModeBar = filterBar(QStringLiteral("payModeBar"), payLead, m_payModeChosen, nullptr);
    connect(m_payModeBar, &QPushButton::clicked, this, [this] { openPayModes(); });
    col->addWidget(m_payModeBar);
    m_dayText = new VelkoTextController({}, this);
    m_dayField = new VelkoIconField(
        tr_("txt_start_date"), VelkoIcons::Calendar, [this] { selectDate(); }, m_dayText);
    m_dayField->setObjectName(QStringLiteral("dayField"));
    auto *dayRow = new QWidget;
    dayRow->setObjectName(QStringLiteral("dayRow"));
    auto *dayLayout = new QVBoxLayout(dayRow);
    dayLayout->setContentsMargins(16, 8, 16, 8);
    dayLayout->addWidget(m_dayField);
    col->addWidget(dayRow);

    m_searchText = new VelkoTextController({}, this);
    connect(m_searchText, &VelkoTextController::textChanged, this,
        [this](const QString &text) { m_state.setSearchText(text); });
    m_search = new VelkoSearch(m_searchText);
    m_search->setObjectName(QStringLiteral("orderSearch"));
    m_searchRow = new QWidget;
    auto *searchRow = new QHBoxLayout(m_searchRow);
    searchRow->setContentsMargins(12, 8, 12, 8);
    searchRow->addWidget(m_search, 1);
    searchRow->addStretch();
    col->addWidget(m_searchRow);
    m_note = barText(QString(), Qt::AlignHCenter);
    m_note->setObjectName(QStringLiteral("listNote"));
    m_note->setWordWrap(true);
    // Note and list have the same stretch and rebuild() shows one of them at a time, so the
    // visible one fills the space.
    col->addWidget(m_note, 1);
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("orderRows"));
    // The view does not take ownership of the model, which stays with m_state.
    m_list->setModel(&m_state.model());
    m_list->setItemDelegate(new OrderRowDelegate(m_list));
    // Lets the view measure one row for all, which holds only while the delegate gives every row
    // the same height.
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A row fits the list's width: its texts are cut short instead.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setMouseTracking(true);
    connect(m_list, &QListView::clicked, this, &OrderListScreen::open);
    col->addWidget(m_list, 1);

    m_body = new ReplyPages([this] { m_state.retry(); });
    m_frame = new ListDetailFrame(listPart);
    // Must be the first page added here: rebuild() relies on the list standing at
    // ReplyPages::FirstOwn.
    m_body->addWidget(m_frame);
    // The pane's order need not be among those of another period.
    connect(&m_state, &OrderListState::restarted, m_frame, &ListDetailFrame::clearDetail);
    l->addWidget(m_body, 1);
    connect(m_frame, &ListDetailFrame::routeClosed, this, [this](const QVariant &result) {
        // A re-order from the detail: this list closes with the detail's map.
        if (result.typeId() == QMetaType::QVariantMap) {
            if (Navigator *nav = m_scope.navigator())
                nav->pop(result);
            return;
        }
        // The order may have been changed in the detail before it closed, so the rows are loaded
        // again.
        m_state.reload();
    });
    connect(&m_state, &OrderListState::changed, this, &OrderListScreen::rebuild);
    // Run once by hand so that the widgets match the initial state before any changed signal
    // arrives.
    rebuild();
    m_state.open();
}

int OrderListScreen::bodyIndex() const
{
    return m_body->currentIndex();
}

void OrderListScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QWidget *w = window();
    // The window's shape counts, not this widget's: 1200 by 800 caps the search field at 600,
    // while 800 by 1200 caps it at 800.
    m_search->setMaximumWidth(w->width() > w->height() ? w->width() / 2 : w->width());
}

void OrderListScreen::rebuild()
{
    using Body = OrderListState::Body;
    using Part = OrderListState::ListPart;
    // The body's enum value is used directly as the page index, so a shift of these values stops
    // the build instead of showing the wrong page.
    static_assert(int(Body::Failed) == ReplyPages::Failed && int(Body::List) == ReplyPages::FirstOwn);
    m_body->setCurrentIndex(int(m_state.body()));
    const bool day = m_state.dayMode();
    m_periodBar->setVisible(!day);
    m_periodChosen->setText(m_state.chosenPeriod());
    const std::optional<PaymentMode> payMode = m_state.chosenPayMode();
    m_payModeBar->setVisible(!day && !m_state.payModes().isEmpty());
    m_payModeChosen->setText(payMode ? payMode->type.value_or(QString()) : QString());
    // Adding the field to its layout made dayRow its parent, so this hides the row together with
    // its margins.
    m_dayField->parentWidget()->setVisible(day);
    m_dayText->setText(m_state.pickedDay().toString(QStringLiteral("dd MMMM yyyy")));
    // In day mode the date entry compares true with true and is ticked, while the other compares
    // false with true; outside day mode the two results swap.
    for (QAction *a : m_modeMenu->actions())
        a->setChecked((a->objectName() == u"date_wise_filter") == day);
    const Part part = m_state.listPart();
    m_searchRow->setVisible(part == Part::Rows);
    m_list->setVisible(part == Part::Rows);
    m_note->setVisible(part != Part::Rows);
    m_note->setText(part == Part::Loading ? tr_("loading_data") + QStringLiteral("...") : tr_("txt_no_data"));
}

void OrderListScreen::open(const QModelIndex &index)
{
    const OrderListPojo *o = m_state.model().order(index.row());
    if (!o)
        return;
    // The id is copied out of the row, because a reload replaces the model's orders and would
    // leave the pointer dangling.
    const OrderDetailArgs args {.id = o->order_id.value_or(QString()), .reorderToCart = m_args.reorderToCart};
    QPointer<OrderListScreen> self(this);
    // The arguments travel twice: as a value for the route, and captured in the function that
    // builds the detail widget.
    m_frame->open(
        m_scope.navigator(), {QStringLiteral("OrderDetail"), QVariant::fromValue(args), [self, args]() -> QWidget * {
                                  // The pane's detail reloads this list after an action changed its order.
                                  return new OrderDetailScreen(self->m_scope, args, [self] {
                                      // The detail keeps this callback, so it checks that the list
                                      // still exists before reloading it.
                                      if (self)
                                          self->m_state.reload();
                                  });
                              }});
}

QCoro::Task<void> OrderListScreen::openDurationSpinner()
{
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    QPointer<OrderListScreen> self(this);
    const std::optional<QString> label
        = co_await DurationDialog::open(this, m_state.periodLabels(), m_state.chosenPeriod());
    // self is tested first because m_state goes with the screen. A dialog closed without a choice
    // gives no label, and the period stays as it was.
    if (self && label)
        m_state.choosePeriod(*label);
}

QCoro::Task<void> OrderListScreen::openPayModes()
{
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    QPointer<OrderListScreen> self(this);
    // The modes and the current choice are read when the dialog opens; the answer is applied only
    // after the wait, if the screen is still there.
    const std::optional<PaymentMode> mode
        = co_await PaymentModeDialog::open(this, m_state.payModes(), m_state.chosenPayMode());
    if (self && mode)
        m_state.choosePayMode(*mode);
}

QCoro::Task<void> OrderListScreen::selectDate()
{
    QPointer<OrderListScreen> self(this);
    const std::optional<QDate> day
        = co_await velkoCustom::chooseDate(this, m_state.pickedDay(), OrderListState::lastPickableDay());
    // The day goes to the state and not into m_dayText; the field's text follows when rebuild()
    // runs.
    if (self && day)
        m_state.pickDay(*day);
}

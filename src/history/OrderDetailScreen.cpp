/*
 * Shows one order, either as a page of its own or as the pane of a list, and connects its buttons
 * to the order's state object. The state loads the order and reports changes; each change runs
 * rebuild(), which picks the page to show and, when there is an order, builds its content afresh.
 * Button presses go back to the state by action name, from the footer directly or through the
 * action sheet. When the state needs a dialog, a page or a printer, it calls the hooks that
 * wireActions() fills in. Those hooks hold the screen weakly, because it may be closed while one
 * of them is waiting.
 */
#include "history/OrderDetailScreen.h"

#include "catalog/DBPaymentType.h"
#include "catalog/PaymentModeDialog.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "history/CancelOrderDialog.h"
#include "history/OrderActionSheet.h"
#include "history/OrderChangeParts.h"
#include "history/ServerOrderActions.h"
#include "online/OrderItemsUI.h"
#include "ui/alerts/ConfirmationAlert.h"
#include "ui/alerts/ImageDialog.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/DividerRule.h"
#include "ui/controls/PlainLabel.h"
#include "ui/controls/ScrollAreas.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoBtn.h"
#include "ui/controls/velkoOrder.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The index of the order's page, the first one after those ReplyPages brings itself.
constexpr int kDetailOwnPage = ReplyPages::FirstOwn;

} // namespace

OrderDetailScreen::OrderDetailScreen(AppScope &scope, QString id, std::function<void()> refresh, QWidget *parent)
    : OrderDetailScreen(scope, OrderDetailArgs {.id = std::move(id)}, std::move(refresh), parent)
{ }

// A refresh callback marks the screen as embedded in a list. m_embedded must be declared before
// m_state in the class, because members are initialised in declaration order and m_state moves the
// callback away, after which it may test as empty.
OrderDetailScreen::OrderDetailScreen(
    AppScope &scope, const OrderDetailArgs &args, std::function<void()> refresh, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_embedded(bool(refresh))
    , m_state(args.id, std::move(refresh))
{
    m_state.setReorderToCart(args.reorderToCart);
    setObjectName(QStringLiteral("orderDetail"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_titleBar = velkoAppBar::routeBackBar(tr_("title_customerorder_detail"), this, m_scope);
    l->addWidget(m_titleBar);
    m_body = new ReplyPages([this] { m_state.retry(); });
    // An empty placeholder keeps the order's slot until the first order arrives. It is added
    // before the message page because rebuild() selects pages by index.
    m_orderPage = new QWidget;
    m_body->addWidget(m_orderPage);
    m_message = PlainLabel::make(QStringLiteral("replyMessage"), QString(), 18, false, Qt::AlignHCenter);
    m_body->addWidget(m_message);
    l->addWidget(m_body, 1);
    // The signals and hooks are connected before open(), so that no change it reports is missed
    // and no action runs without its dialogs. The rebuild() in between shows the state as it is
    // before loading starts.
    connect(&m_state, &OrderDetailState::changed, this, &OrderDetailScreen::rebuild);
    connect(&m_state, &OrderDetailState::reordered, this, &OrderDetailScreen::closeWith);
    wireActions();
    rebuild();
    m_state.open();
}

// Fills the dialog and port hooks through which the state's actions reach the screen. A hook that
// finds the screen gone answers as if the user had closed the dialog (false or none), and a print
// hook simply does nothing.
void OrderDetailScreen::wireActions()
{
    ServerOrderActions &a = m_state.actions();
    const ServerOrderActions::Installed &above = ServerOrderActions::installed();
    QPointer<OrderDetailScreen> self(this);
    a.dialogs.confirm = [self](QString title, QString message) -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        auto *question = new ConfirmationAlert(title, message, {}, {}, self);
        const std::optional<QString> answer = velkoAlert::asText(co_await velkoAlert::openAlertDialog(self, question));
        // Only the answer "yes" confirms; closing the question in another way counts as a refusal.
        co_return answer && *answer == u"yes";
    };
    a.dialogs.paymentMode = [self](QList<PaymentMode> modes) -> QCoro::Task<std::optional<PaymentMode>> {
        if (!self)
            co_return std::nullopt;
        co_return co_await PaymentModeDialog::open(self, std::move(modes));
    };
    a.dialogs.askPin = [self](QString key, QString title, QString heading, QString message) -> QCoro::Task<bool> {
        // These parts are looked up at each call, so one installed after the screen was built is
        // still found. A missing PIN pad answers false, which refuses the action.
        const OrderChangeParts &parts = OrderChangeParts::current();
        if (!self || !parts.askPin)
            co_return false;
        co_return co_await parts.askPin(self, key, title, heading, message);
    };
    a.dialogs.cancelOrder = [self](Order_DetailPojo order, QString id) -> QCoro::Task<std::optional<QVariantMap>> {
        if (!self)
            co_return std::nullopt;
        co_return co_await CancelOrderDialog::cancel(self, std::move(order), std::move(id));
    };
    a.dialogs.updateOrder = [self](Order_DetailPojo order, QString id) -> QCoro::Task<std::optional<QString>> {
        // There is no navigator to use when the screen is gone or when the scope has none; either
        // way the update ends without a result.
        Navigator *nav = self ? self->m_scope.navigator() : nullptr;
        if (!nav)
            co_return std::nullopt;
        const QVariantMap args {{QStringLiteral("detail"), QVariant::fromValue(order)}, {QStringLiteral("id"), id}};
        const QVariant result = co_await nav->pushNamed(QStringLiteral("UpdateOrder"), args);
        // The screen is checked a second time because it can be closed while the update page is
        // open. A result that cannot be read as text counts as none.
        if (!self || !result.canConvert<QString>())
            co_return std::nullopt;
        co_return result.toString();
    };
    // From here on, hooks are set only for what is installed while the screen is being built. Each
    // closure copies the whole set, so installing something later does not reach a screen that
    // already exists.
    if (above.changePaymentType)
        a.dialogs.changePaymentType = [self, above](
                                          Order_DetailPojo order, QString id) -> QCoro::Task<std::optional<PaymentMode>> {
            if (!self)
                co_return std::nullopt;
            co_return co_await above.changePaymentType(
                self, self->m_scope.placeOrderProvider(), std::move(order), std::move(id));
        };
    if (above.editCustomer)
        a.dialogs.editCustomer = [self, above](CustomerPojo c, QString id) -> QCoro::Task<std::optional<CustomerPojo>> {
            if (!self)
                co_return std::nullopt;
            co_return co_await above.editCustomer(self, std::move(c), std::move(id));
        };
    if (above.printBill)
        a.ports.printBill = [self, above](SendOrderPojo r) -> QCoro::Task<void> {
            if (self)
                co_await above.printBill(self, self->m_scope.placeOrderProvider(), std::move(r));
        };
    if (above.receipts) {
        // The receipt ports are moved over one by one. Assigning the whole struct would overwrite
        // the printBill hook set just above.
        ServerOrderActions::Ports receipts = above.receipts(this, m_scope.placeOrderProvider());
        a.ports.share = std::move(receipts.share);
        a.ports.sendSMS = std::move(receipts.sendSMS);
        a.ports.whatsApp = std::move(receipts.whatsApp);
        a.ports.sendEmail = std::move(receipts.sendEmail);
    }
    if (above.printKitchen)
        a.ports.printKitchen = [self, above](SendOrderPojo r, QString ids) -> QCoro::Task<void> {
            if (self)
                co_await above.printKitchen(self, std::move(r), std::move(ids));
        };
}

bool OrderDetailScreen::titleShown() const
{
    // A screen of its own keeps its way back even in a window turned wide; the pane of a list
    // shows its title only in portrait.
    const QWidget *w = window();
    // An embedded pane in a window of 800 by 600 hides the title, and in one of 600 by 800 shows
    // it. A square window counts as portrait.
    return !m_embedded || w->width() <= w->height();
}

void OrderDetailScreen::closeWith(const QVariantMap &map)
{
    // Only while shown: this detail's own route, or the list whose pane holds it.
    Navigator *nav = m_scope.navigator();
    QWidget *top = nav ? nav->currentPage() : nullptr;
    // pop() acts on the page on top, so without this test a late re-order could close some other
    // page opened meanwhile. For an embedded detail it is the list's page that closes, handing the
    // map to whoever opened it.
    if (top && isVisible() && (top == this || top->isAncestorOf(this)))
        nav->pop(map);
}

int OrderDetailScreen::bodyIndex() const
{
    return m_body->currentIndex();
}

void OrderDetailScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Resizing can turn the window from portrait to wide or back without any change of the order,
    // so the title cannot wait for the next rebuild().
    m_titleBar->setVisible(titleShown());
}

void OrderDetailScreen::rebuild()
{
    using Body = OrderDetailState::Body;
    // The body value is cast straight to a page index below. Renumbering either side alone then
    // stops the build instead of showing the wrong page.
    static_assert(int(Body::Failed) == ReplyPages::Failed && int(Body::Order) == kDetailOwnPage);
    m_titleBar->setVisible(titleShown());
    const Body body = m_state.body();
    // Only this body guarantees the order that detailUI() dereferences. For the others the page
    // built last stays in the stack, unseen.
    if (body == Body::Order) {
        // The member has to follow the replacement, because footerButtons() and moreButton()
        // search inside m_orderPage.
        m_orderPage = m_body->replaceFirstOwn(m_orderPage, detailUI());
    }
    m_message->setText(m_state.message());
    m_body->setCurrentIndex(int(body));
}

// Builds the whole page from the current order, which must be present. No widget is updated in
// place, so the entries offered always match the order as it stood at this rebuild. The number and
// status lines and the buttons stay fixed while the part between them scrolls.
QWidget *OrderDetailScreen::detailUI()
{
    const Order_DetailPojo &o = *m_state.order();
    const PlaceOrderProvider &provider = m_scope.placeOrderProvider();
    const OrderDetailRows rows = m_state.rows(provider.currency());
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(16, 12, 16, 8);
    l->setSpacing(6);

    auto *first = new QHBoxLayout;
    first->addWidget(PlainLabel::make(QStringLiteral("orderNumber"), rows.number, 18, true), 1);
    if (!rows.channel.isEmpty())
        first->addWidget(
            PlainLabel::make(QStringLiteral("channelNumber"), rows.channel, 18, true, Qt::AlignTrailing), 1);
    l->addLayout(first);
    auto *second = new QHBoxLayout;
    second->addWidget(PlainLabel::make(QStringLiteral("orderPlace"), rows.place, 18, true, Qt::AlignHCenter), 1);
    if (!rows.platformPayMode.isEmpty())
        second->addWidget(
            PlainLabel::make(QStringLiteral("platformPayMode"), rows.platformPayMode, 18, true, Qt::AlignHCenter), 1);
    second->addWidget(PlainLabel::make(QStringLiteral("orderStatus"), rows.status, 18, true, Qt::AlignTrailing), 1);
    l->addLayout(second);
    if (!rows.people.isEmpty())
        l->addWidget(PlainLabel::make(QStringLiteral("people"), rows.people, 18, true));

    auto *middle = new QWidget;
    auto *m = new QVBoxLayout(middle);
    m->setContentsMargins(0, 0, 0, 0);
    m->setSpacing(4);
    m->addWidget(
        new OrderItemsUI(o.order_details.value_or(QList<OrderDetailPojo>()), o.status.value_or(QString()), &provider));
    m->addWidget(DividerRule::make());
    velkoOrder::addCalRows(m, rows.totals, QStringLiteral("totalRow"));
    if (!rows.imageUrl.isEmpty()) {
        auto *link = new QToolButton;
        link->setObjectName(QStringLiteral("viewImage"));
        link->setText(QStringLiteral("View Image"));
        link->setCursor(Qt::PointingHandCursor);
        link->setAutoRaise(true);
        link->setMinimumHeight(48);
        link->setFont(ColorHelper::font(18));
        link->setStyleSheet(QStringLiteral("QToolButton{color:%1;text-decoration:underline;border:none;}")
                                .arg(ColorHelper::color(ColorHelper::BASECLR).name()));
        // The address is copied because `rows` ends with this function, while the click comes
        // later.
        const QString url = rows.imageUrl;
        connect(link, &QToolButton::clicked, this,
            [this, url] { velkoAlert::openAlertDialog(this, new ImageDialog(QString(), url, this)); });
        m->addWidget(link, 0, Qt::AlignLeading);
    }
    velkoOrder::addCalRows(m, rows.splits, QStringLiteral("splitRow"));
    velkoOrder::addCalRows(m, rows.rider, QStringLiteral("riderRow"));
    for (const QString &line : rows.about)
        m->addWidget(PlainLabel::make(QStringLiteral("aboutLine"), line));
    velkoOrder::addCalRows(m, rows.parts, QStringLiteral("partRow"));
    velkoOrder::addCalRows(m, rows.refund, QStringLiteral("refundRow"));
    // Takes up the spare height, so that a short order stays at the top of the scroll area.
    m->addStretch(1);
    QScrollArea *scroll = ScrollAreas::plain(middle);
    scroll->setObjectName(QStringLiteral("detailScroll"));
    l->addWidget(scroll, 1);
    l->addWidget(DividerRule::make());
    l->addWidget(buttonUI());
    return page;
}

QWidget *OrderDetailScreen::buttonUI()
{
    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("detailFooter"));
    auto *h = new QHBoxLayout(footer);
    h->setContentsMargins(0, 4, 0, 4);
    h->setSpacing(10);
    for (const OrderActionRules::Entry &e : m_state.offered().footer) {
        // Copied for the click handler, since the list returned by offered() is gone once the
        // footer is built.
        const QString action = e.action;
        QWidget *b = velkoBtn::btnUI(e.label, [this, action] { m_state.btnClick(action); });
        // The action doubles as the object name. No action may therefore be called moreOptions,
        // the name footerButtons() leaves out.
        b->setObjectName(action);
        b->setMinimumHeight(48);
        h->addWidget(b, 1);
    }
    // With no action in the footer, for instance when there is no printer and no open part
    // payment, the stretch keeps the round button at the trailing edge.
    if (h->count() == 0)
        h->addStretch(1);
    auto *more = new QToolButton;
    more->setObjectName(QStringLiteral("moreOptions"));
    more->setIcon(VelkoIcons::icon(VelkoIcons::MoreCircle, ColorHelper::color(ColorHelper::BASECLR), 30));
    more->setIconSize(QSize(30, 30));
    more->setMinimumSize(48, 48);
    more->setAutoRaise(true);
    more->setCursor(Qt::PointingHandCursor);
    more->setToolTip(tr_("more_options"));
    more->setAccessibleName(tr_("more_options"));
    // The task is not awaited here: the click returns at once and openBtnSheet() carries on by
    // itself when the sheet closes.
    connect(more, &QToolButton::clicked, this, [this] { openBtnSheet(); });
    h->addWidget(more);
    return footer;
}

QList<QWidget *> OrderDetailScreen::footerButtons() const
{
    QList<QWidget *> out;
    // On the placeholder page there is no footer yet, so the result is empty. Only direct children
    // are taken, which keeps widgets nested inside a button out of the list.
    if (QWidget *footer = m_orderPage->findChild<QWidget *>(QStringLiteral("detailFooter")))
        for (QWidget *w : footer->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (w->objectName() != u"moreOptions")
                out << w;
    return out;
}

QToolButton *OrderDetailScreen::moreButton() const
{
    // Null until a first order page has been built.
    return m_orderPage->findChild<QToolButton *>(QStringLiteral("moreOptions"));
}

QCoro::Task<void> OrderDetailScreen::openBtnSheet()
{
    // The screen can be destroyed while the sheet is open, and m_state with it, so it is checked
    // before the choice is passed on. The sheet keeps the entries it was opened with, even if the
    // order changes meanwhile.
    QPointer<OrderDetailScreen> self(this);
    const std::optional<QString> action = co_await OrderActionSheet::open(this, m_state.offered());
    if (self && action)
        m_state.btnClick(*action);
}

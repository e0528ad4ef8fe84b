/*
 * Builds the detail of one order kept on the terminal, with its figures and the buttons to upload,
 * print or cancel it. LocalDetailView::rebuild() calls the subclass's fill(), which adds widgets
 * to the body and collects footer buttons, and then swaps the new page in. A change in the
 * subclass's m_state or in the PlaceOrderProvider runs this again. Taps that change the order
 * first wait for an answer in a dialog and then call the state, whose changed signal closes the
 * circle.
 */
#include "history/LocalOrderDetail.h"

#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "history/ItemsUI.h"
#include "history/LocalOrderPorts.h"
#include "online/OrderItemsUI.h"
#include "ui/alerts/ConfirmationAlert.h"
#include "ui/alerts/VelkoAlert.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoOrder.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel *localDetailText(const QString &name, const QString &text)
{
    auto *l = new QLabel(text);
    l->setObjectName(name);
    l->setFont(ColorHelper::font(18));
    l->setWordWrap(true);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// The posts a loyalty service refused, in red: nothing sends them again by itself.
void addLoyaltyRefusals(QVBoxLayout *to, const QStringList &refusals)
{
    for (const QString &text : refusals) {
        QLabel *l = localDetailText(QStringLiteral("loyaltyRefused"), text);
        l->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::color(ColorHelper::REDCLR).name()));
        to->addWidget(l);
    }
}

// The posts that wait for their service's answer: the upload sends them.
void addLoyaltyWaiting(QVBoxLayout *to, const QStringList &waiting)
{
    for (const QString &text : waiting)
        to->addWidget(localDetailText(QStringLiteral("loyaltyWaiting"), text));
}

QFrame *localDetailRule()
{
    auto *rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::theme().divider.name()));
    return rule;
}

} // namespace

LocalDetailView::LocalDetailView(AppScope &scope, const QString &title, bool embedded, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_embedded(embedded)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_titleBar = velkoAppBar::backBar(title, this, [this] {
        if (Navigator *nav = m_scope.navigator())
            nav->pop();
    });
    l->addWidget(m_titleBar);
    // An empty placeholder: rebuild() swaps pages with replaceWidget(), which needs a widget
    // already in the layout. The first real page can't be built here, as fill() is still pure
    // virtual while the base is being constructed; each subclass constructor calls rebuild()
    // itself.
    m_page = new QWidget;
    l->addWidget(m_page, 1);
    connect(&m_scope.placeOrderProvider(), &PlaceOrderProvider::changed, this, &LocalDetailView::rebuild);
}

// A screen of its own keeps its bar. An embedded pane compares the whole window, not itself: at
// 1280 by 800 the bar is hidden, at 800 by 1280 or in a square window it is shown.
bool LocalDetailView::titleShown() const
{
    const QWidget *w = window();
    return !m_embedded || w->width() <= w->height();
}

void LocalDetailView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_titleBar->setVisible(titleShown());
}

// Builds a complete page beside the old one and swaps it in at the end. Each call makes new
// widgets, so the scroll position and pointers got from button() or footerButtons() do not outlast
// it.
void LocalDetailView::rebuild()
{
    m_titleBar->setVisible(titleShown());
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(16, 12, 16, 8);
    l->setSpacing(6);
    auto *middle = new QWidget;
    auto *body = new QVBoxLayout(middle);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(4);
    QList<QWidget *> footer;
    fill(body, footer);
    body->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("detailScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(middle);
    l->addWidget(scroll, 1);
    // fill() leaves the footer empty when there is no order to act on; the rule and the bar are
    // then left out.
    if (!footer.isEmpty()) {
        l->addWidget(localDetailRule());
        auto *bar = new QWidget;
        bar->setObjectName(QStringLiteral("detailFooter"));
        auto *rows = new QVBoxLayout(bar);
        rows->setContentsMargins(0, 4, 0, 4);
        auto *second = new QHBoxLayout;
        second->setSpacing(10);
        for (QWidget *b : footer) {
            // The refund stands alone on the first row.
            if (b->objectName() == u"refund")
                rows->addWidget(b);
            else
                second->addWidget(b, 1);
        }
        rows->addLayout(second);
        l->addWidget(bar);
    }
    layout()->replaceWidget(m_page, page);
    // Deleted later, not at once, because the call may come from a button or signal handler still
    // running inside the old page.
    m_page->deleteLater();
    m_page = page;
}

// `action` serves both as translation key and as object name. rebuild() picks out the refund by
// that name and button() searches by it, so renaming an action means changing those places too.
QWidget *LocalDetailView::footerButton(const QString &action, bool red, std::function<void()> onTap)
{
    const QString label = tr_(action.toLatin1().constData());
    QWidget *b = red ? static_cast<QWidget *>(new VelkoButtonRed(label, std::move(onTap)))
                     : static_cast<QWidget *>(new VelkoButton(label, std::move(onTap)));
    b->setObjectName(action);
    b->setMinimumHeight(48);
    return b;
}

QWidget *LocalDetailView::button(const QString &action) const
{
    // Looks only under the current page, so buttons of a replaced page that still awaits deletion
    // are not found.
    return m_page->findChild<QWidget *>(action);
}

QList<QWidget *> LocalDetailView::footerButtons() const
{
    QList<QWidget *> out;
    for (const char *name : {"refund", "btn_upload", "btn_print", "btn_kitchen_print"})
        if (QWidget *b = button(QLatin1String(name)))
            out << b;
    return out;
}

void LocalDetailView::addRows(QVBoxLayout *to, const LocalOrderRows &rows)
{
    for (const QList<LocalOrderRows::Row> *list : {&rows.totals, &rows.splits, &rows.parts})
        for (const LocalOrderRows::Row &r : *list) {
            QWidget *w = r.note.isEmpty() ? velkoOrder::calRow(r.label, r.value)
                                          : velkoOrder::calPointRow(r.label, r.value, r.note);
            w->setObjectName(list == &rows.totals ? QStringLiteral("totalRow")
                    : list == &rows.splits        ? QStringLiteral("splitRow")
                                                  : QStringLiteral("partRow"));
            to->addWidget(w);
        }
}

void LocalDetailView::addFigures(QVBoxLayout *body, const LocalOrderRows &rows, const QStringList &loyaltyRefusals,
    const QStringList &loyaltyWaiting)
{
    body->addWidget(localDetailRule());
    addRows(body, rows);
    addLoyaltyRefusals(body, loyaltyRefusals);
    addLoyaltyWaiting(body, loyaltyWaiting);
}

QWidget *LocalDetailView::uploadButton()
{
    QPointer<LocalDetailView> self(this);
    // The returned task is dropped here: a QCoro task starts at once and runs on without its
    // handle.
    return footerButton(QStringLiteral("btn_upload"), false, [self] {
        if (self)
            self->uploadClick();
    });
}

// Both buttons close the dialog with a bool. Nothing of the view is touched after the wait, which
// leaves it to the caller to check that the view still exists.
QCoro::Task<bool> LocalDetailView::askUpload()
{
    VelkoAlert::Action yes = [](QWidget *part) { VelkoDialog::finish(part, true); };
    VelkoAlert::Action no = [](QWidget *part) { VelkoDialog::finish(part, false); };
    const std::optional<QVariant> answer = co_await VelkoAlert::customAlertDialog(
        tr_("txt_upload_order"), tr_("msg_upload_confirmation"), yes, no, this);
    // No answer counts as no. The type is checked first because QVariant::toBool() would turn some
    // other values into true, for instance the string "no".
    co_return answer && answer->typeId() == QMetaType::Bool && answer->toBool();
}

// The base is initialised before m_state, so bool(afterAction) is read while the callback is still
// in place; only then is it moved into the state. Having a callback is what marks the detail as a
// pane.
LocalOrderDetail::LocalOrderDetail(
    AppScope &scope, LocalOrderPojo row, std::function<void()> afterAction, QWidget *parent)
    : LocalDetailView(scope, tr_("local_order_detail"), bool(afterAction), parent)
    , m_state(std::move(row), std::move(afterAction))
{
    setObjectName(QStringLiteral("localOrderDetail"));
    connect(&m_state, &LocalOrderDetailState::changed, this, &LocalOrderDetail::rebuild);
    rebuild();
}

void LocalOrderDetail::fill(QVBoxLayout *body, QList<QWidget *> &footer)
{
    // Without a record there is nothing to upload, cancel or print, so the text stands alone and
    // the footer stays empty.
    if (!m_state.record()) {
        body->addWidget(localDetailText(QStringLiteral("unreadable"), tr_("order_unreadable")));
        return;
    }
    const PlaceOrderProvider &provider = m_scope.placeOrderProvider();
    if (!m_state.lines().isEmpty())
        body->addWidget(new OrderItemsUI(m_state.lines(), m_state.status(), &provider));
    addFigures(body, m_state.rows(provider.currency()), m_state.loyaltyRefusals(), m_state.loyaltyWaiting());
    const LocalDetailOffers offers = m_state.offers();
    QPointer<LocalOrderDetail> self(this);
    if (offers.refund)
        footer << footerButton(QStringLiteral("refund"), true, [self] {
            if (self)
                self->refundClick();
        });
    footer << uploadButton();
    if (offers.bill)
        footer << footerButton(QStringLiteral("btn_print"), true, [self] {
            const LocalOrderPorts &ports = LocalOrderPorts::current();
            // The port may not be installed, and the record may have changed since the button was
            // built, so both are checked at the tap. The port takes the order by value and so has
            // its own copy while it waits.
            if (self && ports.printBill && self->m_state.record())
                ports.printBill(
                    self, self->m_scope.placeOrderProvider(), PrintFormat::p_localdetail, *self->m_state.record());
        });
    if (offers.kot)
        footer << footerButton(QStringLiteral("btn_kitchen_print"), true, [self] {
            const LocalOrderPorts &ports = LocalOrderPorts::current();
            // An order without lines prints no ticket.
            if (self && ports.printKot && self->m_state.record() && !self->m_state.lines().isEmpty())
                ports.printKot(self, *self->m_state.record(), self->m_state.categoryIds(), self->m_state.lines());
        });
    // The cast is unchecked: whatever goes into this footer must be a QPushButton. Only the text
    // changes, so lookups by object name still work.
    for (QWidget *b : footer) {
        auto *button = static_cast<QPushButton *>(b);
        button->setText(button->text().toUpper());
    }
}

// Asks for confirmation, then for the PIN if the setting is "enable", and cancels last. The view
// can be closed during either wait, so `self` is checked after each one before a member is used.
QCoro::Task<void> LocalOrderDetail::refundClick()
{
    QPointer<LocalOrderDetail> self(this);
    const std::optional<QVariant> answer = co_await velkoAlert::openAlertDialog(
        this, new ConfirmationAlert(tr_("txt_are_sure"), tr_("alert_msg_cancel_order"), {}, {}, this));
    if (!self || velkoAlert::asText(answer) != QStringLiteral("yes"))
        co_return;
    if (KeyConst::retriveString(SettingKey::PinCancelOrderStatus) == QLatin1String("enable")) {
        const LocalOrderPorts &ports = LocalOrderPorts::current();
        // With the PIN required but no pad installed, the order is not cancelled.
        if (!ports.askPin)
            co_return;
        const bool typed = co_await ports.askPin(this, SettingKey::PinCancelOrder, tr_("please_type_your_password"));
        if (!self || !typed)
            co_return;
    }
    m_state.cancel();
}

QCoro::Task<void> LocalOrderDetail::uploadClick()
{
    QPointer<LocalOrderDetail> self(this);
    const bool yes = co_await askUpload();
    if (self && yes)
        co_await m_state.upload(this);
}

OfflineOrderDetailScreen::OfflineOrderDetailScreen(
    AppScope &scope, OfflineOrder row, std::function<void()> afterAction, QWidget *parent)
    : LocalDetailView(scope, tr_("title_offline_order_detail"), bool(afterAction), parent)
    , m_state(std::move(row), std::move(afterAction))
{
    setObjectName(QStringLiteral("offlineOrderDetail"));
    connect(&m_state, &OfflineOrderDetailState::changed, this, &OfflineOrderDetailScreen::rebuild);
    // Shows the loading text as long as read() is false. The connection above must be in place
    // before getData(), or the finished read could go by without a new page.
    rebuild();
    m_state.getData();
}

void OfflineOrderDetailScreen::fill(QVBoxLayout *body, QList<QWidget *> &footer)
{
    // Asked before unreadable(), so an order still being read shows as loading and not as broken.
    // Both early returns leave the footer empty, so the upload is offered only once the order was
    // read.
    if (!m_state.read()) {
        body->addWidget(localDetailText(QStringLiteral("busy"), tr_("loading_data") + QStringLiteral("...")));
        return;
    }
    if (m_state.unreadable()) {
        body->addWidget(localDetailText(QStringLiteral("unreadable"), tr_("order_unreadable")));
        return;
    }
    const PlaceOrderProvider &provider = m_scope.placeOrderProvider();
    if (!m_state.tableName().isEmpty())
        body->addWidget(localDetailText(QStringLiteral("tableName"), m_state.tableName()));
    if (!m_state.sitting().isEmpty())
        body->addWidget(localDetailText(QStringLiteral("sitting"), m_state.sitting()));
    const QList<DishOrderPojo> lines = m_state.lines();
    if (!lines.isEmpty())
        body->addWidget(new ItemsUI(lines, m_state.status(), &provider));
    addFigures(body, m_state.rows(provider.currency()), m_state.loyaltyRefusals(), m_state.loyaltyWaiting());
    const LocalDetailOffers offers = m_state.offers();
    QPointer<OfflineOrderDetailScreen> self(this);
    footer << uploadButton();
    if (offers.bill)
        footer << footerButton(QStringLiteral("btn_print"), true, [self] {
            const LocalOrderPorts &ports = LocalOrderPorts::current();
            if (!self || !ports.printBill)
                return;
            // The order is asked for at the tap, not when the button is built; an empty result
            // prints nothing.
            if (std::optional<SendOrderPojo> record = self->m_state.sendData())
                ports.printBill(
                    self, self->m_scope.placeOrderProvider(), PrintFormat::p_offlineorderdetail, std::move(*record));
        });
    if (offers.kot)
        footer << footerButton(QStringLiteral("btn_kitchen_print"), true, [self] {
            const LocalOrderPorts &ports = LocalOrderPorts::current();
            if (self && ports.printTableKot && self->m_state.header() && !self->m_state.lines().isEmpty())
                ports.printTableKot(self, *self->m_state.header(), self->m_state.categoryIds(), self->m_state.lines());
        });
}

QCoro::Task<void> OfflineOrderDetailScreen::uploadClick()
{
    QPointer<OfflineOrderDetailScreen> self(this);
    const bool yes = co_await askUpload();
    if (self && yes)
        co_await m_state.upload(this);
}

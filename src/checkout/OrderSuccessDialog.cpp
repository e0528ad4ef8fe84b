/*
 * Builds the widgets of the after-sale page and keeps them in step with its
 * OrderSuccessDialogState. The constructor lays out the scroll area once, gives the state the
 * hooks that open the PIN, phone and e-mail dialogs, and ties the changed signal to rebuild(),
 * which empties the body and fills it again from the state's getters. Clicks go the other way: a
 * button starts an action of the state and does not wait for it. The static functions put the page
 * in a VelkoDialog and complete when its run ends.
 */
#include "checkout/OrderSuccessDialog.h"

#include "core/AppLocalizations.h"
#include "orders/OrderValues.h"
#include "signin/PinLoginDialog.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/dialogs/EmailDialog.h"
#include "ui/dialogs/PhoneDialog.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/ColorHelper.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The label comes back without text and without a parent; the caller sets the one, and adding it
// to a layout gives it the other. An invalid colour, the default, leaves the style sheet unset.
QLabel *successPageLabel(const QString &name, int pointSize, bool bold, QColor colour = {})
{
    auto *label = new QLabel;
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QFont f = label->font();
    f.setPointSize(pointSize);
    f.setBold(bold);
    label->setFont(f);
    if (colour.isValid())
        label->setStyleSheet(QStringLiteral("color:%1;").arg(colour.name()));
    return label;
}

// Each click runs on its own; the page may close while it runs.
template <typename Step>
VelkoButton *successPageButton(const QString &name, const QString &label, QPointer<OrderSuccessDialog> page, Step step)
{
    auto *button = new VelkoButton(
        label,
        [page, step] {
            if (page) {
                // A QCoro task starts when it is called and goes on after its handle is dropped,
                // so letting `run` go at the end of the block does not stop the action.
                auto run = step(page->state());
                Q_UNUSED(run);
            }
        },
        0, nullptr, true, true);
    button->setObjectName(name);
    button->setMinimumHeight(56);
    return button;
}

} // namespace

OrderSuccessDialog::OrderSuccessDialog(SendOrderPojo orderRecord, std::optional<OfflineOrder> tableOrder,
    QString orderAction, int billPrints, const PlaceOrderProvider &provider, std::unique_ptr<OrderSuccessPrints> prints,
    QWidget *parent)
    : QWidget(parent)
    , m_state(std::move(orderRecord), std::move(tableOrder), std::move(orderAction), billPrints, provider,
          std::move(prints))
{
    setObjectName(QStringLiteral("OrderSuccessDialog"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    outer->addWidget(scroll);
    m_content = new QWidget;
    m_body = new QVBoxLayout(m_content);
    m_body->setContentsMargins(24, 16, 24, 24);
    m_body->setSpacing(14);
    scroll->setWidget(m_content);

    // With the page gone, each hook answers as a dismissed dialog would: false for the PIN, no
    // value for the phone and the e-mail.
    QPointer<OrderSuccessDialog> self(this);
    m_state.hooks.askPin = [self](QString pinKey, QString padTitle) -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        co_return co_await PinLoginDialog::askPin(self, pinKey, padTitle);
    };
    m_state.hooks.askPhone = [self]() -> QCoro::Task<std::optional<QString>> {
        if (!self)
            co_return std::nullopt;
        co_return co_await PhoneDialog::open(self);
    };
    m_state.hooks.askEmail = [self](QString email) -> QCoro::Task<std::optional<QString>> {
        if (!self)
            co_return std::nullopt;
        co_return co_await EmailDialog::open(self, email);
    };
    // Connected before initState(), because the settings read starts inside that call and changed
    // must find its listener. The first rebuild() draws the page with the flags' defaults: the
    // bill button shows, while the SMS button waits for the settings.
    connect(&m_state, &OrderSuccessDialogState::changed, this, &OrderSuccessDialog::rebuild);
    rebuild();
    m_state.initState();
}

void OrderSuccessDialog::rebuild()
{
    // takeAt() only takes the item out of the layout; its widget stays a child of m_content, so it
    // is hidden at once to keep it from showing under the new ones. deleteLater() leaves the
    // deletion to the event loop, so a widget still handling an event is not destroyed under it.
    // The item itself belongs to the caller now, and the closing stretch has no widget.
    while (QLayoutItem *item = m_body->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const OrderSuccessDialogState &s = m_state;
    QPointer<OrderSuccessDialog> self(this);

    auto *top = new QWidget;
    top->setObjectName(QStringLiteral("successTop"));
    auto *tl = new QVBoxLayout(top);
    tl->addWidget(successPageLabel(QStringLiteral("successTitle"), 16, true));
    // Item 0 is the title label added just before, so the cast holds only while nothing is put
    // above the title.
    qobject_cast<QLabel *>(tl->itemAt(0)->widget())->setText(tr_("txt_home").toUpper());
    QLabel *line = successPageLabel(QStringLiteral("successLine"), 18, false);
    // This wording follows the shared OrderValues flag, not the state's order action, and is read
    // again on each rebuild.
    line->setText(tr_(OrderValues::isDeliveryOrder ? "order_placed" : "order_completed"));
    tl->addWidget(line);
    QLabel *amount = successPageLabel(QStringLiteral("successAmount"), 40, true);
    amount->setText(s.amountText());
    tl->addWidget(amount);
    m_body->addWidget(top);

    if (const QString change = s.changeText(); !change.isEmpty()) {
        QLabel *changeLine = successPageLabel(QStringLiteral("successChange"), 24, true, QColor(ColorHelper::k_red));
        changeLine->setText(change);
        m_body->addWidget(changeLine);
    }

    auto *newOrder = new VelkoButtonRed(tr_("new_order"), [self] {
        if (self)
            VelkoDialog::pop(self);
    });
    newOrder->setObjectName(QStringLiteral("newOrder"));
    newOrder->setMinimumHeight(56);
    m_body->addWidget(newOrder);

    // A null entry is a button the state does not offer. The others share the width equally, so a
    // single button fills the row.
    auto row = [this](std::initializer_list<QWidget *> buttons) {
        auto *r = new QWidget;
        auto *l = new QHBoxLayout(r);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(12);
        for (QWidget *b : buttons)
            if (b)
                l->addWidget(b, 1);
        m_body->addWidget(r);
    };
    using State = OrderSuccessDialogState;
    row({s.showBillButton() ? successPageButton(
             QStringLiteral("printBill"), tr_("btn_print_bill"), self, [](State &st) { return st.printClick(); })
                            : nullptr,
        s.showKotButton() ? successPageButton(
            QStringLiteral("printKot"), tr_("btn_kitchen_print"), self, [](State &st) { return st.printKotClick(); })
                          : nullptr});
    // WhatsApp depends on no setting, so this row has at least one button.
    row({s.showSmsButton() ? successPageButton(
             QStringLiteral("sendSms"), tr_("bill_send_to_sms"), self, [](State &st) { return st.smsClick(); })
                           : nullptr,
        s.showEmailButton() ? successPageButton(
            QStringLiteral("sendEmail"), tr_("bill_send_email"), self, [](State &st) { return st.emailClick(); })
                            : nullptr,
        successPageButton(
            QStringLiteral("whatsapp"), tr_("send_on_whatsapp"), self, [](State &st) { return st.whatsappClick(); })});
    row({successPageButton(QStringLiteral("invoice"), QStringLiteral("Invoice"), self,
             [](State &st) { return st.generateInvoice(); }),
        successPageButton(QStringLiteral("shareBill"), tr_("sharebill"), self, [](State &st) -> QCoro::Task<void> {
            // shareClick() returns nothing, but the helper keeps what a step returns, so the call
            // is wrapped in a coroutine that finishes at once.
            st.shareClick();
            co_return;
        })});
    m_body->addWidget(successPageButton(
        QStringLiteral("openDrawer"), tr_("open_cash_register"), self, [](State &st) { return st.openDrawerClick(); }));
    m_body->addStretch(1);
}

QCoro::Task<void> OrderSuccessDialog::open(QWidget *context, SendOrderPojo orderRecord,
    std::optional<OfflineOrder> tableOrder, QString orderAction, int billPrints, const PlaceOrderProvider &provider)
{
    // No prints are passed, so the state makes the counter's own. It keeps `provider` by
    // reference, which must therefore stay alive until this task completes.
    auto *page = new OrderSuccessDialog(
        std::move(orderRecord), std::move(tableOrder), std::move(orderAction), billPrints, provider);
    auto *dialog = new VelkoDialog(context, page, VelkoDialog::Page, false);
    co_await VelkoDialog::run(dialog);
}

QCoro::Task<void> OrderSuccessDialog::openOver(
    QObject *screen, SendOrderPojo orderRecord, QString orderAction, int billPrints, const PlaceOrderProvider &provider)
{
    // The cast gives null for a null screen as well as for an object that is not a widget. The
    // active window may be null too, when no window of the application has the focus.
    QWidget *context = qobject_cast<QWidget *>(screen);
    if (!context)
        context = QApplication::activeWindow();
    // Without a table order, the page takes its amounts and contact details from the order record.
    co_await open(context, std::move(orderRecord), std::nullopt, std::move(orderAction), billPrints, provider);
}

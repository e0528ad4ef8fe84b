/*
 * Draws the payment window of a split bill and redraws it from the state object it owns. The
 * charge buttons, the customer fields and the type picker call into m_state; when that emits
 * changed, rowUI throws the blocks away and builds them again from parts(). A closeRequested from
 * the state ends the dialog with its text, which open() hands to the awaiting caller. The
 * constructor must give the state its context, payment dialogs and ports, and connect its signals,
 * before getData runs.
 */
#include "checkout/splitbill/SplitItemDialog.h"

#include "catalog/PaymentModeDialog.h"
#include "checkout/OnlineTransDialog.h"
#include "checkout/SettlementPorts.h"
#include "checkout/splitbill/SplitBillWidgets.h"
#include "ui/controls/LayoutReset.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/fields/velkoDropDown.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// The provider is kept by reference, so it must outlive the dialog. The order and the parts are
// moved into m_state, which lives and dies with this widget.
SplitItemDialog::SplitItemDialog(OfflineOrder splitOrder, QList<SplitPart> parts, const PlaceOrderProvider &provider,
    QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_state(std::move(splitOrder), std::move(parts))
    , m_provider(provider)
    , m_currency(provider.currency())
{
    setObjectName(QStringLiteral("splitItemDialog"));
    m_state.context = context;
    m_state.payment = OnlineTransDialog::dialogsFor(context, provider);
    m_state.ports = std::make_shared<CounterSettlementPorts>(context, provider);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    // The bar's title is the way back to the order.
    auto *back = new QWidget;
    auto *b = new QHBoxLayout(back);
    b->setContentsMargins(0, 0, 0, 0);
    // Arrow and title both take the state's way out, which reloads the order and closes with
    // "resetOrder", and which does nothing while a charge runs.
    m_backArrow = velkoAppBar::backButton(this, Qt::white, [this] { m_state.backToOrder(); });
    b->addWidget(m_backArrow);
    m_back = new QPushButton(tr_("back_to_order").toUpper());
    m_back->setObjectName(QStringLiteral("splitBackToOrder"));
    m_back->setFlat(true);
    m_back->setCursor(Qt::PointingHandCursor);
    m_back->setMinimumHeight(48);
    m_back->setFont(ColorHelper::font(16, true));
    m_back->setStyleSheet(QStringLiteral("QPushButton{color:white;border:none;text-align:left;}"));
    connect(m_back, &QPushButton::clicked, this, [this] { m_state.backToOrder(); });
    b->addWidget(m_back);
    b->addStretch(1);
    // This callback pops the dialog directly, past backToOrder, so the order is not reloaded and
    // the caller gets no result.
    l->addWidget(velkoAppBar::velkoAP(QString(), context, back, [this] { VelkoDialog::pop(this); }));

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("splitParts"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list = new QWidget;
    m_blocks = new QVBoxLayout(m_list);
    m_blocks->setContentsMargins(16, 12, 16, 16);
    m_blocks->setSpacing(10);
    scroll->setWidget(m_list);
    l->addWidget(scroll, 1);

    auto *watch = new ScreenWatch(this, [this, scroll](QSize screen) {
        // The minimums are capped so that they cannot exceed the maximums. A screen 700 high gives
        // the list 500 to 580; one 800 high gives 560 to 680, as the minimum stops at 560; one 300
        // high gives 120 to 180.
        const QSizeF s(screen);
        const int most = qMin(int(DimenHelper::contextBoxWidth(s, QStringLiteral("max"))), screen.width() - 32);
        const int least = qMin(int(DimenHelper::contextBoxWidth(s, QStringLiteral("min"))), most);
        setMinimumWidth(least);
        setMaximumWidth(most);
        scroll->setMinimumHeight(qMin(560, qMax(120, screen.height() - 200)));
        scroll->setMaximumHeight(qMax(120, screen.height() - 120));
    });
    watch->setFallback(context);

    connect(&m_state, &SplitItemDialogState::changed, this, &SplitItemDialog::rowUI);
    connect(&m_state, &SplitItemDialogState::closeRequested, this,
        [this](const QString &result) { VelkoDialog::finish(this, result); });
    // The signals are connected by now, so the changed that getData emits already reaches rowUI.
    m_state.getData();
    rowUI();
}

// Runs on each changed, so no pointer to a widget of a block may be kept across one. Typed
// customer text survives a rebuild because it is stored in the part and comes back as the field's
// initial value.
void SplitItemDialog::rowUI()
{
    LayoutReset::clear(m_blocks);
    m_charges.clear();
    m_back->setEnabled(!m_state.charging());
    m_backArrow->setEnabled(!m_state.charging());
    const QList<SplitPart> &parts = m_state.parts();
    // The callbacks below capture i, not the part. That holds because paying a part removes it and
    // then emits changed, which replaces these rows. The number shown is part.no, which does not
    // shift: once part 1 is paid, part 2 sits at index 0 and still reads "2)".
    for (int i = 0; i < parts.size(); ++i) {
        const SplitPart &part = parts.at(i);
        auto *block = new QWidget;
        block->setObjectName(QStringLiteral("splitPart_%1").arg(part.no));
        auto *col = new QVBoxLayout(block);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(8);

        auto *head = new QHBoxLayout;
        head->addWidget(SplitBillWidgets::text(QString::number(part.no) + QStringLiteral(") ") + part.name, 18), 1);
        QLabel *amount = SplitBillWidgets::text(
            m_currency + PrintFormat::setFormat(part.order.grand_total.value_or(QString())), 18, Qt::AlignTrailing);
        amount->setObjectName(QStringLiteral("splitPartAmount"));
        amount->setWordWrap(false);
        head->addWidget(amount);
        col->addLayout(head);

        auto *fields = new QHBoxLayout;
        fields->setSpacing(12);
        VelkoTextField::Options nameOptions;
        nameOptions.val = part.order.cust_name.value_or(QString());
        // setCustomer takes both values, so the phone is read from the state at the moment of
        // typing. A copy from when the row was built would undo a phone entered since. The phone
        // field does the same with the name.
        nameOptions.onChange = [this, i](const QString &text) {
            m_state.setCustomer(i, text, m_state.parts().at(i).order.cust_phone.value_or(QString()));
        };
        auto *name = new VelkoTextField(tr_("txt_name"), nameOptions);
        name->setObjectName(QStringLiteral("splitCustName"));
        VelkoTextField::Options phoneOptions;
        phoneOptions.val = part.order.cust_phone.value_or(QString());
        phoneOptions.textInputType = Qt::ImhDialableCharactersOnly;
        phoneOptions.onChange = [this, i](const QString &text) {
            m_state.setCustomer(i, m_state.parts().at(i).order.cust_name.value_or(QString()), text);
        };
        auto *phone = new VelkoTextField(tr_("txt_phone_number"), phoneOptions);
        phone->setObjectName(QStringLiteral("splitCustPhone"));
        fields->addWidget(name, 1);
        fields->addWidget(phone, 1);
        col->addLayout(fields);

        auto *pay = new QHBoxLayout;
        pay->setSpacing(12);
        auto *ctrl = new VelkoTextController(m_state.typeName(i), block);
        // The controller gets the type's name once; a new choice shows because setType emits
        // changed and the row is built anew.
        auto *type = new velkoDropDown(tr_("payment_mode"), ctrl, [this, i] { chooseType(i); }, {});
        type->setObjectName(QStringLiteral("splitPayType"));
        pay->addWidget(type, 1);
        // The returned task is not awaited: a QCoro task starts at once and carries on by itself,
        // and its outcome arrives through the state's signals.
        auto *charge = new VelkoButton(tr_("charge"), [this, i] { m_state.charge(i); });
        charge->setObjectName(QStringLiteral("splitCharge"));
        // One charge at a time: a second press pays nothing.
        charge->setEnabled(!m_state.charging());
        pay->addWidget(charge);
        m_charges << charge;
        col->addLayout(pay);

        auto *divider = new QFrame;
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::color(ColorHelper::DIVIDERCLR).name()));
        col->addWidget(divider);
        m_blocks->addWidget(block);
    }
    m_blocks->addStretch(1);
}

void SplitItemDialog::chooseType(int index)
{
    if (m_choosing || m_state.charging())
        return;
    m_choosing = true;
    // The pointer and the index are parameters, not captures: the lambda object is gone after this
    // statement, while parameters live on in the coroutine. The QPointer tells whether the dialog
    // was destroyed while the picker was open.
    [](QPointer<SplitItemDialog> self, int index) -> QCoro::Task<> {
        const QList<PaymentMode> types = self->m_state.paymentTypes();
        const std::optional<PaymentMode> current = self->m_state.chosenType(index);
        const std::optional<PaymentMode> picked = co_await PaymentModeDialog::open(self, types, current);
        if (!self)
            co_return;
        self->m_choosing = false;
        // The index is checked again, since the list of parts may have changed during the wait.
        if (picked && index < self->m_state.parts().size())
            self->m_state.setType(index, *picked);
    }(this, index);
}

QCoro::Task<std::optional<QString>> SplitItemDialog::open(QWidget *context, OfflineOrder splitOrder,
    QList<SplitPart> parts, const PlaceOrderProvider &provider, std::function<void(QList<int>)> onPaid)
{
    auto *dialog = new SplitItemDialog(std::move(splitOrder), std::move(parts), provider, context);
    // An empty function is not connected, as calling one throws. With the dialog as the
    // connection's context, the callback ends with it.
    if (onPaid)
        connect(&dialog->state(), &SplitItemDialogState::partPaid, dialog,
            [onPaid](const QList<int> &positions) { onPaid(positions); });
    const std::optional<QVariant> v = co_await velkoAlert::openAlertDialog(context, dialog);
    co_return velkoAlert::asText(v);
}

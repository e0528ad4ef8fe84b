/*
 * Builds the form for a cash movement around an AddCashFlowState and sends what was entered. The
 * state loads its data and emits changed(); rebuild() then shows the page for its body and, for
 * the form, creates all the fields anew. The text controllers belong to the screen, not to the
 * form, so they outlast a rebuild. save() checks the form and the state's refusal before
 * sendData() posts the entry, opens the drawer if needed and hands the outcome to CashFormBox.
 * Coroutines that wait test a QPointer before they use the screen again.
 */
#include "dayclose/AddCashFlowScreen.h"

#include "core/AmountInput.h"
#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "dayclose/AddCashFlowState.h"
#include "dayclose/CashAmount.h"
#include "dayclose/CashFlowCategoryDialog.h"
#include "dayclose/CashFormBox.h"
#include "dayclose/ExpenseDialog.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "printing/OtherPrintReceipt.h"
#include "ui/alerts/AlertParts.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/ChipFlowLayout.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/fields/velkoDropDown.h"
#include "ui/host/AppScope.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

AddCashFlowScreen::AddCashFlowScreen(AppScope &scope, QString flowType, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_state(new AddCashFlowState(std::move(flowType), this))
    , m_amountText(new VelkoTextController(QString(), this))
    , m_descriptionText(new VelkoTextController(QString(), this))
    , m_categoryText(new VelkoTextController(QString(), this))
{
    setObjectName(QStringLiteral("addCashFlow"));
    const PlaceOrderProvider &provider = scope.placeOrderProvider();
    // The lambda holds the provider by reference, so the scope's provider must stay alive for as
    // long as the port can be called.
    m_drawer = [&provider](QWidget *context, QString jobId) -> QCoro::Task<void> {
        OtherPrintReceipt::PrintRequest request;
        request.openDrawer = true;
        co_await OtherPrintReceipt::printOnce(context, provider, std::move(jobId), std::move(request));
    };
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_register = AlertParts::textButton(tr_("open_cash_register"), Qt::white);
    m_register->setObjectName(QStringLiteral("openCashRegister"));
    m_register->setMinimumHeight(48);
    connect(m_register, &QPushButton::clicked, this, [this] { openDrawer(QStringLiteral("p_placeorder")); });
    const QString title = m_state->cashOut() ? tr_("txt_cash_out") : tr_("txt_cash_in");
    l->addWidget(velkoAppBar::routeClosingBar(title.toUpper(), this, m_scope, {m_register}));
    m_pages = new ReplyPages([this] { m_state->reload(); });
    m_formPage = new QWidget;
    new QVBoxLayout(m_formPage);
    m_pages->addWidget(m_formPage);
    l->addWidget(m_pages, 1);
    // Connected before loading starts, since the changed() at the end of getInfo() is what first
    // brings up the form.
    connect(m_state, &AddCashFlowState::changed, this, &AddCashFlowScreen::rebuild);
    // The pointer is passed as a parameter because parameters are copied into the coroutine's
    // frame; a capture would be lost with the temporary lambda at the first suspension. If the
    // screen goes away during the delay, nothing is loaded.
    [](QPointer<AddCashFlowScreen> self) -> QCoro::Task<void> {
        co_await Platform::clock().delay(10);
        if (self)
            co_await self->m_state->getInfo();
    }(this);
}

void AddCashFlowScreen::rebuild()
{
    // The body's number is used directly as the page index. This holds only while Form equals the
    // index of the first page added after those of ReplyPages, which is m_formPage.
    static_assert(int(AddCashFlowState::Body::Form) == ReplyPages::FirstOwn);
    m_pages->setCurrentIndex(int(m_state->body()));
    if (m_state->body() != AddCashFlowState::Body::Form)
        return;
    m_currency = m_scope.placeOrderProvider().currency();
    QLayout *page = m_formPage->layout();
    // takeAt() hands over the layout item but not its widget, so both have to be disposed of.
    // deleteLater() leaves the widget alive until control returns to the event loop, in case one
    // of its handlers is still running.
    while (QLayoutItem *item = page->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    // These point into the form just discarded. The expense button and the payment section are not
    // created in every case, so without a reset they could dangle; the chips would pile up, as
    // payModeUI() appends to the list.
    m_expense = nullptr;
    m_payModes = nullptr;
    m_chips.clear();
    page->setContentsMargins(10, 10, 10, 10);

    m_form = new VelkoForm;
    auto *f = new QVBoxLayout(m_form);
    f->setContentsMargins(0, 0, 0, 0);
    f->setSpacing(16);
    if (m_state->cashOut()) {
        m_expense = AlertParts::textButton(tr_("view_todays_expense"), ColorHelper::color(ColorHelper::BASECLR));
        m_expense->setObjectName(QStringLiteral("viewTodaysExpense"));
        QFont bold = m_expense->font();
        bold.setBold(true);
        m_expense->setFont(bold);
        m_expense->setMinimumHeight(44);
        connect(m_expense, &QPushButton::clicked, this,
            [this] { velkoAlert::openAlertDialog(this, new ExpenseDialog(this)); });
        f->addWidget(m_expense, 0, Qt::AlignTrailing);
    }
    auto *heading = new QLabel(tr_("please_enter_details"));
    heading->setFont(ColorHelper::font(16));
    heading->setWordWrap(true);
    f->addWidget(heading);
    const QString name = m_state->categoryName();
    if (!name.isEmpty())
        m_categoryText->setText(name);
    // The category text is changed through searchCat(). The last callback returns no value for any
    // text, so the placeholder category raises no objection here.
    m_categoryField = new velkoDropDown(
        tr_("txt_category"), m_categoryText, [this] { searchCat(); },
        [](const QString &) -> std::optional<QString> { return std::nullopt; });
    m_categoryField->setObjectName(QStringLiteral("cashFlowCategory"));
    f->addWidget(m_categoryField);

    // The callback keeps the text in m_amount, and sendData() posts that copy rather than reading
    // the field. The description works the same way.
    m_amountField
        = CashFormBox::amountField(m_amountText, m_currency, [this](const QString &text) { m_amount = text; });
    m_amountField->setObjectName(QStringLiteral("cashFlowAmount"));
    f->addWidget(m_amountField);

    m_descriptionField = CashFormBox::noteField(
        m_descriptionText, tr_("description"), [this](const QString &text) { m_description = text; });
    m_descriptionField->setObjectName(QStringLiteral("cashFlowDescription"));
    f->addWidget(m_descriptionField);

    // The state loads payment types only for a cash out, so a cash in has no such section.
    if (!m_state->payModes().isEmpty()) {
        m_payModes = payModeUI();
        f->addWidget(m_payModes);
    }
    m_save = new VelkoButton(tr_("txt_save").toUpper(), [this] { save(); });
    m_save->setObjectName(QStringLiteral("cashFlowSave"));
    f->addWidget(m_save);

    m_box = CashFormBox::make(m_form);
    // Fitted right away, because building a new box does not by itself cause a resize event of the
    // screen.
    CashFormBox::fit(m_box, window()->size());
    auto *content = new QWidget;
    auto *c = new QHBoxLayout(content);
    c->addStretch(1);
    // The stretches of 1, 100 and 1 give the box nearly the whole width: of 1020 free pixels it
    // would get 1000, with 10 on each side. If a maximum width stops it earlier, the spacers share
    // the rest and keep it centred.
    c->addWidget(m_box, 100);
    c->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget;
    auto *v = new QVBoxLayout(inner);
    // The scroll area stretches this widget to its viewport, so the two spacers centre a short
    // form vertically; a taller one scrolls.
    v->addStretch(1);
    v->addWidget(content);
    v->addStretch(1);
    scroll->setWidget(inner);
    page->addWidget(scroll);
}

QWidget *AddCashFlowScreen::payModeUI()
{
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("payModes"));
    auto *l = new QVBoxLayout(section);
    l->setContentsMargins(0, 0, 0, 0);
    auto *heading = new QLabel(tr_("txt_payment_method"));
    QFont bold = ColorHelper::font(16);
    bold.setBold(true);
    heading->setFont(bold);
    l->addWidget(heading);
    auto *chips = new QWidget;
    auto *flow = new ChipFlowLayout(chips, 8);
    const QList<PaymentMode> &modes = m_state->payModes();
    for (int i = 0; i < modes.size(); ++i) {
        QWidget *chip = velkoCustom::chipUI1(
            modes.at(i).type.value_or(QString()), m_state->isChosen(modes.at(i)), this, [this, i](bool) {
                // tapPayMode() emits no signal, so the chips are repainted here. All of them are,
                // because choosing one type deselects another. The loop is bounded by both lists,
                // since the state can reload its types while the old chips still exist.
                m_state->tapPayMode(i);
                const QList<PaymentMode> &all = m_state->payModes();
                for (int k = 0; k < m_chips.size() && k < all.size(); ++k)
                    velkoCustom::setChipUI1Selected(m_chips.at(k), m_state->isChosen(all.at(k)));
            });
        chip->setObjectName(QStringLiteral("payModeChip"));
        flow->addWidget(chip);
        m_chips.append(chip);
    }
    l->addWidget(chips);
    return section;
}

// Leaving the dialog without a pick keeps the current category. The field's text is set from the
// state afterwards, so the two agree.
QCoro::Task<void> AddCashFlowScreen::searchCat()
{
    QPointer<AddCashFlowScreen> self(this);
    const bool showFirst = false;
    const std::optional<Json> picked = co_await CashFlowCategoryDialog::pick(this, m_state->categories(), showFirst);
    if (!self)
        co_return;
    if (picked)
        m_state->chooseCategory(*picked);
    const QString name = m_state->categoryName();
    if (!name.isEmpty())
        m_categoryText->setText(name);
}

QCoro::Task<void> AddCashFlowScreen::openDrawer(QString jobId)
{
    // The local copy lives in this coroutine's frame, so the callable and its captures survive the
    // wait even if the screen is destroyed or another port is set.
    DrawerPort drawer = m_drawer;
    co_await drawer(this, std::move(jobId));
}

QCoro::Task<void> AddCashFlowScreen::save()
{
    // m_sending is tested first, so a tap during a running send does not even submit the form.
    // m_form is null until the first load has finished.
    if (m_sending || !m_form || !m_form->submit(this))
        co_return;
    if (const std::optional<QString> refusal = m_state->saveRefusal()) {
        ApiResponse::showMsg(AppLocalizations::of().translate(*refusal));
        co_return;
    }
    co_await sendData();
}

QCoro::Task<void> AddCashFlowScreen::sendData()
{
    QPointer<AddCashFlowScreen> self(this);
    // A second tap while the entry is on its way would book it twice.
    m_sending = true;
    const bool sent = co_await m_state->sendData(m_amount, m_description);
    if (!self)
        co_return;
    // The drawer opens only for an entry the service took. m_sending stays set meanwhile, so a tap
    // during this wait cannot book the entry again.
    if (sent && m_state->opensDrawer()) {
        co_await openDrawer(QString());
        if (!self)
            co_return;
    }
    // Cleared after a failed send too, so that the user can try again.
    m_sending = false;
    CashFormBox::leaveWhenSent(m_scope, sent);
}

void AddCashFlowScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    CashFormBox::fitToWindow(m_box);
}

/*
 * Lays out a dish's page as a title bar, a scrolling middle and a fixed footer, and carries what
 * is typed or tapped between those widgets and a DishDetailState, which does the deciding. Name
 * and price texts and stepper taps go straight into the state; an option tap goes through selPre,
 * which redraws the chips and the price unless the state refuses it. The state is read back when
 * the price label is renewed and when the add button is pressed. The page then ends through
 * VelkoDialog::finish, with the result that open hands to its caller.
 */
#include "lineedit/DishDetail.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "lineedit/ComboUI.h"
#include "lineedit/LineEditParts.h"
#include "lineedit/NoteDialog.h"
#include "lineedit/PreUI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoQty.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int kDishPageMargin = 16;
} // namespace

// The provider is read here and not kept, so a later change of its currency or tax display does
// not reach an open page. The state has to stand before the widgets are built, as titleRow,
// contentUI and footerUI all read it.
DishDetail::DishDetail(
    const DishPojo &dish, bool couponMode, const PlaceOrderProvider &provider, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_state(dish, couponMode)
    , m_context(context)
    , m_currency(provider.currency())
    , m_showWithoutTax(provider.showPriceWt() == u"true")
    , m_nameCtrl(new VelkoTextController(QString(), this))
    , m_priceCtrl(new VelkoTextController(QString(), this))
    , m_noteCtrl(new VelkoTextController(QString(), this))
    , m_firstPrice(Platform::clock().createTimer())
{
    setObjectName(QStringLiteral("dishDetail"));
    connect(m_nameCtrl, &VelkoTextController::textChanged, this, [this](const QString &t) { m_state.name = t; });
    // Typing an open price reprices nothing until the next choice: the bar shows the dish as chosen.
    connect(m_priceCtrl, &VelkoTextController::textChanged, this, [this](const QString &t) { m_state.price = t; });

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_titleBar = velkoAppBar::velkoAP1(QString(), this, titleRow());
    l->addWidget(m_titleBar);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("dishDetailScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(contentUI());
    m_scroll->viewport()->setAutoFillBackground(false);
    // The stretch gives the middle the spare height, so the title bar and the footer with its add
    // button stay in view while the options scroll.
    l->addWidget(m_scroll, 1);
    l->addWidget(footerUI());

    // Until this fires the title bar shows a unit price of 0, unless an option tap reprices first.
    // cal has to come before renewPrice, which only formats the unit already worked out.
    connect(m_firstPrice.get(), &ClockTimer::timeout, this, [this] {
        m_state.cal();
        renewPrice();
    });
    m_firstPrice->start(FIRST_PRICE_MS, false);
}

// Defaulted here and not in the header, because the unique_ptr member needs ClockTimer as a
// complete type to delete it, and the header only declares the class.
DishDetail::~DishDetail() = default;

QCoro::Task<std::optional<QVariant>> DishDetail::open(
    QWidget *context, const DishPojo &dish, bool couponMode, const PlaceOrderProvider &provider)
{
    auto *page = new DishDetail(dish, couponMode, provider, context);
    const bool dismissible = true;
    co_return co_await VelkoDialog::run(new VelkoDialog(context, page, VelkoDialog::Page, dismissible));
}

QWidget *DishDetail::titleRow()
{
    auto *row = new QWidget;
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 8, 0);
    l->setSpacing(12);
    QLabel *name = LineEditParts::label(m_state.dish().dishname.value_or(QString()), 18, true);
    name->setObjectName(QStringLiteral("dishDetailName"));
    m_shownPrice = LineEditParts::label(QString(), 18, true);
    m_shownPrice->setObjectName(QStringLiteral("dishDetailPrice"));
    m_shownPrice->setWordWrap(false);
    l->addWidget(name, 1);
    l->addWidget(m_shownPrice, 0, Qt::AlignVCenter);
    // renewPrice writes through m_shownPrice without a check, so it can run only once the label
    // above has been made.
    renewPrice();
    return row;
}

void DishDetail::renewPrice()
{
    m_shownPrice->setText(m_currency + m_state.shownPrice(m_showWithoutTax));
}

QWidget *DishDetail::contentUI()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("dishDetailContent"));
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("#dishDetailContent{background:transparent;}"));
    auto *l = new QVBoxLayout(content);
    l->setContentsMargins(kDishPageMargin, kDishPageMargin, kDishPageMargin, kDishPageMargin);
    l->setSpacing(16);
    if (m_state.offersName()) {
        m_nameField = LineEditParts::nameField(m_nameCtrl);
        l->addWidget(m_nameField);
    }
    if (m_state.offersPrice()) {
        m_priceField = LineEditParts::openPriceField(m_priceCtrl);
        l->addWidget(m_priceField);
    }
    const QString title = m_state.dish().dishname.value_or(QString());
    if (m_state.showsCombo()) {
        m_combo = new ComboUI(m_state.dish().comboItem, title);
        l->addWidget(m_combo);
    }
    if (m_state.showsPackage()) {
        m_package = new ComboUI(m_state.dish().packageItem, title);
        l->addWidget(m_package);
    }
    if (m_state.showsGroups()) {
        m_preUI = new PreUI(
            m_state.options(), m_currency, [this](const QString &preid, int maximum) { selPre(preid, maximum); });
        l->addWidget(m_preUI);
    }
    // Takes the height left over when the sections are shorter than the view, so they stay
    // together at the top.
    l->addStretch(1);
    return content;
}

QWidget *DishDetail::footerUI()
{
    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("dishDetailFooter"));
    auto *l = new QVBoxLayout(footer);
    l->setContentsMargins(kDishPageMargin, 8, kDishPageMargin, kDishPageMargin);
    l->setSpacing(10);
    VelkoTextField::Options opt;
    opt.ctrl = m_noteCtrl;
    opt.hintTxt = tr_("add_a_note");
    // The note is typed in the dialog that a press opens, not in this field; openNote writes the
    // text back.
    opt.isReadOnly = true;
    // Three lines: fewer leave the editor lower than its scroll bars need.
    opt.minLine = 3;
    opt.maxLine = 3;
    opt.onClick = [this] { openNote(); };
    m_noteField = new VelkoTextField(tr_("txt_note"), opt);
    l->addWidget(m_noteField);
    m_qtyRow = new QHBoxLayout;
    m_qtyRow->setSpacing(12);
    m_qtyRow->addWidget(LineEditParts::label(tr_("txt_quantity"), 18, true));
    // The first call puts the stepper between the label and the add button, so it has to run
    // before the button joins the row; later calls swap the stepper in that same place.
    renewStepper();
    m_addButton = new VelkoButton(
        tr_("btn_add_to_order").toUpper(), [this] { addClick(); }, 0, nullptr, true, true);
    m_addButton->setObjectName(QStringLiteral("dishDetailAdd"));
    m_qtyRow->addWidget(m_addButton, 1);
    l->addLayout(m_qtyRow);
    return footer;
}

// The quantity goes in through the constructor, so a tap changes the state first and then builds a
// new stepper: from "1", plus makes qty "2" and the replacement is built with "2". The title bar
// is left alone, as it shows the price of one unit whatever the quantity.
void DishDetail::renewStepper()
{
    auto *stepper = new VelkoQty(
        m_state.qty,
        [this] {
            m_state.plus();
            renewStepper();
        },
        [this] {
            m_state.minus();
            renewStepper();
        });
    if (m_qtyStepper) {
        m_qtyRow->replaceWidget(m_qtyStepper, stepper);
        // Its button is still handling the tap.
        m_qtyStepper->hide();
        m_qtyStepper->deleteLater();
    } else {
        m_qtyRow->addWidget(stepper);
    }
    m_qtyStepper = stepper;
}

void DishDetail::selPre(const QString &preid, int maximum)
{
    // A refusal leaves the choice as it was, so neither the chips nor the price need redrawing.
    if (const std::optional<QString> refused = m_state.selPre(preid, maximum)) {
        ApiResponse::showMsg(*refused);
        return;
    }
    m_preUI->refresh();
    renewPrice();
}

QCoro::Task<void> DishDetail::openNote()
{
    // A second press while the note is open would stack another one.
    if (m_noteOpen)
        co_return;
    m_noteOpen = true;
    // The page can be destroyed while the coroutine waits for the dialog, so it is checked through
    // a QPointer before any member is touched again.
    QPointer<DishDetail> self(this);
    const std::optional<QString> note = co_await NoteDialog::open(this, m_noteCtrl->text());
    if (!self)
        co_return;
    m_noteOpen = false;
    // The note's controller has no link to the state, unlike those of name and price, so both are
    // set here. When the dialog returns no note, both keep the old text.
    if (note) {
        m_noteCtrl->setText(*note);
        m_state.note = *note;
    }
}

void DishDetail::addClick()
{
    // While this reports a refusal nothing reaches add(), which may place a line at once.
    if (VelkoTextField::refusedIn(this))
        return;
    const DishDetailState::AddResult r = m_state.add();
    switch (r.kind) {
    case DishDetailState::AddResult::Refused:
        // The page stays open with its choices kept, so the user can complete the group and press
        // again.
        ApiResponse::showMsg(r.message);
        return;
    case DishDetailState::AddResult::Values:
        if (QWidget *f = QApplication::focusWidget())
            f->clearFocus();
        VelkoDialog::finish(this, r.values);
        return;
    case DishDetailState::AddResult::Added:
        // add() has already placed the line, so the caller gets a plain marker and no values to
        // act on.
        VelkoDialog::finish(this, QStringLiteral("added"));
        return;
    }
}

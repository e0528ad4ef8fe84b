/*
 * Builds the consumption form over an IRConsumptionState and keeps the two in step. Typed quantity
 * and comment go straight into the state, while a unit, modifier or date is changed in the state
 * first and then painted back into the controls. The confirm button checks the fields, lets the
 * state post the booking and closes the dialog only when it was accepted. Picking a date and
 * posting are coroutines during which the dialog may be destroyed, so each tests a QPointer before
 * it touches a member again.
 */
#include "inventory/IRConsumptionDialog.h"

#include "core/AmountInput.h"
#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/FitScrollArea.h"
#include "ui/controls/VelkoCheckBox.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/fields/DigitsOnlyValidator.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel *consumptionHeading(const QString &text, int size)
{
    auto *l = new QLabel(text);
    // Category names come from data, so they are shown literally even when they look like markup.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setFont(ColorHelper::font(size, true));
    return l;
}

} // namespace

IRConsumptionDialog::IRConsumptionDialog(std::shared_ptr<DishPojo> dish, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_state(std::move(dish))
    , m_context(context)
{
    setObjectName(QStringLiteral("irConsumptionDialog"));
    // Must run before the fields are built: it sets unitId and the categories, which the code
    // below reads once to create the radios and boxes.
    m_state.getInfo();
    // As wide as the other stock dialogs.
    AlertParts::fitBoxWidth(this, context);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    m_done = new QToolButton;
    m_done->setObjectName(QStringLiteral("consumptionDone"));
    m_done->setIcon(VelkoIcons::icon(VelkoIcons::Check, Qt::white, 28));
    m_done->setIconSize(QSize(28, 28));
    m_done->setFixedSize(48, 48);
    m_done->setAutoRaise(true);
    m_done->setCursor(Qt::PointingHandCursor);
    // The returned task is dropped on purpose of the signature alone: a QCoro task starts at once
    // and runs on without its handle.
    connect(m_done, &QToolButton::clicked, this, [this] { doneClick(); });
    l->addWidget(velkoAppBar::velkoAP2(m_state.title(), context, {m_done}));

    auto *scroll = new FitScrollArea;
    m_form = new VelkoForm;
    auto *body = new QVBoxLayout(m_form);
    body->setContentsMargins(20, 16, 20, 20);
    body->setSpacing(8);

    VelkoTextField::Options qty;
    qty.val = m_state.qty;
    qty.hintTxt = tr_("enter_qty");
    qty.textInputType = Qt::ImhDigitsOnly;
    qty.inputFormatter = new DigitsOnlyValidator;
    qty.amount = AmountInput::quantity();
    qty.maxLine = 1;
    qty.validatorFun = &IRConsumptionState::qtyProblem;
    qty.onChange = [this](const QString &text) { m_state.qty = text; };
    m_qty = new VelkoTextField(tr_("txt_qty"), std::move(qty));
    m_qty->setObjectName(QStringLiteral("consumptionQty"));
    body->addWidget(m_qty);

    m_dateText = new VelkoTextController(m_state.dateText(), this);
    VelkoTextField::Options date;
    date.ctrl = m_dateText;
    date.hintTxt = tr_("select_date");
    date.isReadOnly = true;
    date.maxLine = 1;
    date.suffixIcon = VelkoIcons::Calendar;
    date.onClick = [this] { selectDate(); };
    m_date = new VelkoTextField(tr_("txt_date"), std::move(date));
    m_date->setObjectName(QStringLiteral("consumptionDate"));
    body->addWidget(m_date);

    const QList<IRConsumptionState::UnitChoice> units = m_state.unitChoices();
    if (!units.isEmpty()) {
        body->addWidget(consumptionHeading(tr_("select_unit"), 16));
        for (const IRConsumptionState::UnitChoice &unit : units) {
            // Copied because the lambda outlives this loop and the local list that `unit` refers
            // to.
            const QString id = unit.id;
            auto *radio = new VelkoRadio(m_state.unitId == id, unit.name, 18, [this, id] {
                m_state.unitId = id;
                showChoices();
            });
            radio->setObjectName(QStringLiteral("consumptionUnit"));
            radio->setProperty("unitId", id);
            radio->setMinimumHeight(48);
            m_units.append(radio);
            body->addWidget(radio);
        }
    }

    VelkoTextField::Options comment;
    comment.hintTxt = tr_("enter_comment");
    comment.minLine = 1;
    comment.maxLine = 3;
    comment.validatorFun = &IRConsumptionState::commentProblem;
    comment.onChange = [this](const QString &text) { m_state.comment = text; };
    m_comment = new VelkoTextField(tr_("txt_comment"), std::move(comment));
    m_comment->setObjectName(QStringLiteral("consumptionComment"));
    body->addWidget(m_comment);

    if (!m_state.categories().isEmpty()) {
        body->addWidget(consumptionHeading(tr_("txt_variations"), 18));
        for (const ModifierCat &category : m_state.categories()) {
            body->addWidget(consumptionHeading(category.catName.value_or(QString()), 16));
            // `index` is the position in the dish's whole modifier list, not among the boxes: if a
            // first category owns positions 1 and 4, box 0 toggles 1 and box 1 toggles 4.
            for (int index : m_state.modifiersOf(category)) {
                const Pre &pre = m_state.modifier(index);
                auto *box = new VelkoCheckBox(pre.selected, true, false, pre.prenm.value_or(QString()), 17, [this, index] {
                    m_state.toggle(index);
                    showChoices();
                });
                box->setObjectName(QStringLiteral("consumptionModifier"));
                box->setMinimumHeight(44);
                m_modifiers.append(box);
                // Appended in step with m_modifiers, since showChoices() pairs the two lists by
                // position.
                m_modifierIndex.append(index);
                body->addWidget(box);
            }
        }
    }
    body->addStretch(1);
    scroll->setWidget(m_form);
    l->addWidget(scroll, 1);
}

// Gives back no value, so a caller can't tell a booking from a plain close.
QCoro::Task<void> IRConsumptionDialog::open(QWidget *context, std::shared_ptr<DishPojo> dish)
{
    co_await velkoAlert::openAlertDialog(context, new IRConsumptionDialog(std::move(dish), context));
}

// Repaints every radio and box from the state, not just the one clicked; this is what clears the
// formerly selected unit.
void IRConsumptionDialog::showChoices()
{
    for (VelkoRadio *radio : std::as_const(m_units))
        radio->setSelected(radio->property("unitId").toString() == m_state.unitId);
    for (int i = 0; i < m_modifiers.size(); ++i)
        m_modifiers.at(i)->setTicked(m_state.modifier(m_modifierIndex.at(i)).selected);
}

QCoro::Task<void> IRConsumptionDialog::selectDate()
{
    // A second tap while the picker is open ends here, so two pickers never answer into the same
    // state.
    if (m_picking)
        co_return;
    m_picking = true;
    QPointer<IRConsumptionDialog> self(this);
    const std::optional<QDate> picked
        = co_await velkoCustom::chooseDate(this, m_state.date(), m_state.lastDate(), IRConsumptionState::firstDate());
    // Tested before m_picking is reset, because that flag is gone along with the dialog.
    if (!self)
        co_return;
    m_picking = false;
    // A cancelled pick or a day outside the allowed range leaves both the state and the shown text
    // as they were.
    if (picked && m_state.setDate(*picked))
        m_dateText->setText(m_state.dateText());
}

QCoro::Task<void> IRConsumptionDialog::doneClick()
{
    // Tested from left to right, stopping at the first that holds: while a booking is on its way
    // the form is not even validated again.
    if (m_state.sending() || VelkoTextField::refusedIn(this) || !m_form->submit(this))
        co_return;
    QPointer<IRConsumptionDialog> self(this);
    const bool accepted = co_await m_state.doneClick();
    // After a refusal or an unknown result the dialog stays open with its entries.
    if (self && accepted)
        VelkoDialog::pop(this);
}

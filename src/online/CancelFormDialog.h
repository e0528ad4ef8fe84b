#pragma once

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "online/CancelFormParts.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/velkoCustom.h"
#include "ui/dialogs/ReasonDialog.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class VelkoButton;
class velkoDropDown;

// The widgets and steps both cancel dialogs share over their state: the reason picker and the
// typed reason, the refund chips, the submit button and the fit to the screen. `State` reads
// reasons, chooses pay modes and says what stops a submit.
template <class State>
class CancelFormDialog : public QWidget
{
public:
    const State &state() const { return m_state; }
    const QList<QWidget *> &payModeChips() const { return m_chips; }
    velkoDropDown *reasonField() const { return m_reasonField; }
    VelkoTextField *otherReasonField() const { return m_other; }
    VelkoButton *submitButton() const { return m_submit; }

protected:
    CancelFormDialog(State state, const QString &objectName, QWidget *context, QWidget *parent)
        : QWidget(parent)
        , m_state(std::move(state))
        , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
        , m_reason(new VelkoTextController(QString(), this))
        , m_otherReason(new VelkoTextController(QString(), this))
    {
        m_watch->setFallback(context);
        setObjectName(objectName);
        m_state.getData();
        m_reason->setText(m_state.reason());
    }

    // The refund chips under "refund_payment_type".
    void addPayModeChips(QVBoxLayout *form)
    {
        form->addWidget(CancelFormParts::text(tr_("refund_payment_type"), true));
        m_chipRows = CancelFormParts::payModeChips(
            this, m_state.payModes(), [this](int i, bool selected) { choosePayMode(i, selected); }, m_chips);
        form->addWidget(m_chipRows);
    }

    // The reasons at the form's end and the submit button under it; then the dialog fits its screen.
    void finishForm(const CancelFormParts::Frame &frame, std::function<void()> submit)
    {
        const CancelFormParts::ReasonFields reasons
            = CancelFormParts::reasonFields(frame.form, m_reason, m_otherReason, [this] { chooseReason(); });
        m_reasonField = reasons.reason;
        m_other = reasons.other;
        frame.form->addStretch(1);
        m_submit = CancelFormParts::submitButton(frame.column, std::move(submit));
        showReason();
        fitScreen(m_watch->screen());
    }

    // False while a request is out, the typed reason is missing or the state refuses (its text
    // shown).
    bool maySubmit()
    {
        if (m_posting)
            return false;
        if (m_state.asksOtherReason() && !m_other->validate())
            return false;
        if (const std::optional<QString> refused = m_state.refusal(m_otherReason->text())) {
            ApiResponse::showMsg(AppLocalizations::of().translate(*refused));
            return false;
        }
        return true;
    }

    State m_state;
    ScreenWatch *m_watch;
    FitScrollArea *m_scroll = nullptr;
    VelkoTextController *m_reason;
    VelkoTextController *m_otherReason;
    QList<QWidget *> m_chips;
    CancelFormParts::ChipRows *m_chipRows = nullptr;
    velkoDropDown *m_reasonField = nullptr;
    VelkoTextField *m_other = nullptr;
    VelkoButton *m_submit = nullptr;
    bool m_posting = false;

private:
    QCoro::Task<void> chooseReason()
    {
        QPointer<CancelFormDialog> self(this);
        const std::optional<QString> picked = co_await ReasonDialog::open(this, m_state.reasons());
        if (!self || !picked)
            co_return;
        self->m_state.setReason(*picked);
        self->m_reason->setText(*picked);
        self->showReason();
    }

    void choosePayMode(int index, bool selected)
    {
        m_state.selectPayMode(index, selected);
        const std::optional<PaymentMode> &chosen = m_state.payMode();
        for (int i = 0; i < m_chips.size(); ++i)
            velkoCustom::setChipUI1Selected(m_chips.at(i), chosen && m_state.payModes().at(i).id == chosen->id);
    }

    void showReason() { CancelFormParts::showOtherReason(m_scroll, m_other, m_state.asksOtherReason()); }

    void fitScreen(QSize screen) { CancelFormParts::fitScreen(this, screen, m_scroll, m_chipRows); }
};

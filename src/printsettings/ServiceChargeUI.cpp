/*
 * Edits one caption in a dialog that starts with the given one filled in. The submit button runs
 * submit(), which validates, stores the text under the custom service charge setting and finishes
 * the dialog with it. The cancel button pops the dialog without a value and stores nothing. open()
 * awaits either end and hands the outcome on as an optional text.
 */
#include "printsettings/ServiceChargeUI.h"

#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "printsettings/SettingDialogParts.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ServiceChargeUI::ServiceChargeUI(const QString &label, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
{
    m_watch->setFallback(context);
    QVBoxLayout *body = SettingDialogParts::titled(this, tr_("custom_service_charge_label"), context);
    VelkoTextField::Options opt;
    opt.val = label;
    opt.maxLine = 1;
    opt.maxLen = MOST_LENGTH;
    opt.autofocus = true;
    // Any text passes, a lone blank included: it is the caption staff want.
    opt.validatorFun = [](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return tr_("empty_value");
        return std::nullopt;
    };
    m_field = new VelkoTextField(tr_("enter_custom_label"), opt);
    body->addWidget(m_field);
    auto *row = new QHBoxLayout;
    row->setSpacing(5);
    m_cancel = new VelkoButtonRed(tr_("cancel"), [this] { VelkoDialog::pop(this); });
    m_submit = new VelkoButton(tr_("btn_submit"), [this] { submit(); }, 0, nullptr, true, true);
    row->addWidget(m_cancel, 1);
    row->addWidget(m_submit, 1);
    body->addLayout(row);
    fitScreen(m_watch->screen());
}

QCoro::Task<std::optional<QString>> ServiceChargeUI::open(QWidget *context, const QString &label)
{
    co_return velkoAlert::asText(co_await velkoAlert::openAlertDialog(context, new ServiceChargeUI(label, context)));
}

void ServiceChargeUI::submit()
{
    // The validator refuses only an empty field; in that case nothing is stored and the dialog
    // stays open.
    if (!m_field->validate())
        return;
    m_field->save();
    m_field->clearFocus();
    // Read once, so the stored caption and the one returned to the caller are the same text.
    const QString label = m_field->text();
    KeyConst::saveString(SettingKey::CustomServiceCharge, label);
    // Comes after the store, so whoever awaits open() finds the new caption already in the
    // settings.
    VelkoDialog::finish(this, label);
}

void ServiceChargeUI::fitScreen(QSize screen)
{
    SettingDialogParts::fitDialog(this, screen);
}

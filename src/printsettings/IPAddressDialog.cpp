/*
 * Builds a one-field dialog and hands its text back to the awaiting caller. The submit button
 * leads through validation and saving to closing, and a screen watch refits the box when the
 * screen size changes.
 */
#include "printsettings/IPAddressDialog.h"

#include "core/AppLocalizations.h"
#include "printsettings/SettingDialogParts.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/fields/IpAddressField.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QPushButton>
#include <QVBoxLayout>

IPAddressDialog::IPAddressDialog(QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
{
    m_watch->setFallback(context);
    QVBoxLayout *body = SettingDialogParts::titled(this, tr_("txt_ip_address"), context, 20, 12);
    VelkoTextField::Options opt = IpAddressField::options();
    opt.hintTxt = tr_("txt_ip_address");
    m_field = new VelkoTextField(tr_("txt_ip_address"), opt);
    body->addWidget(m_field);
    m_submit = AlertParts::textButton(tr_("btn_submit"), ColorHelper::color(ColorHelper::BASECLR));
    m_submit->setMinimumHeight(48);
    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
    body->addWidget(m_submit, 0, Qt::AlignTrailing);
    // The first fit is made here, once the field and the button are in the layout.
    fitScreen(m_watch->screen());
}

QCoro::Task<std::optional<QString>> IPAddressDialog::open(QWidget *context)
{
    co_return velkoAlert::asText(co_await velkoAlert::openAlertDialog(context, new IPAddressDialog(context)));
}

void IPAddressDialog::submit()
{
    // An entry that fails validation keeps the dialog open, and the caller goes on waiting.
    if (!m_field->validate())
        return;
    // Saving comes before finish, which closes the dialog with the field's text.
    m_field->save();
    VelkoDialog::finish(this, m_field->text());
}

void IPAddressDialog::fitScreen(QSize screen)
{
    SettingDialogParts::fitBox(this, screen);
}

#include "signin/PinLoginDialog.h"

#include "core/KeyConst.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

PinLoginDialog::PinLoginDialog(
    Check check, const QString &, const QString &, const QString &, const QString &, QWidget *parent)
    : QWidget(parent)
    , m_check(std::move(check))
{
}

void PinLoginDialog::closeWith(const QVariant &value)
{
    VelkoDialog::finish(this, value);
}

void PinLoginDialog::showWrongPin() { }

QCoro::Task<bool> PinLoginDialog::askPin(QWidget *context, const QString &pinKey, const QString &padTitle, const QString &subText1)
{
    auto *dialog = new PinLoginDialog(
        [pinKey](PinLoginDialog &d, const QString &code) {
            if (KeyConst::checkPin(pinKey, code) == KeyConst::PinCheck::Accepted)
                d.closeWith(true);
            else
                d.showWrongPin();
        },
        subText1, {}, padTitle);
    const auto result = co_await velkoAlert::openAlertDialog(context, dialog);
    co_return result && result->toBool();
}

#include "signin/PinLoginDialog.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/ColorHelper.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel *boldText(const QString &text)
{
    auto *l = new QLabel(text);
    l->setFont(ColorHelper::font(16, true));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

} // namespace

PinLoginDialog::PinLoginDialog(Check check, const QString &subText1, const QString &subText2, const QString &padTitle,
    const QString &appBarTitle, QWidget *parent)
    : PinPadPage(parent)
    , m_check(std::move(check))
{
    QVBoxLayout *l = column();
    QWidget *bar = velkoAppBar::closingBar(appBarTitle, this, [this] { VelkoDialog::pop(this); });
    m_close = bar->findChild<QToolButton *>(QStringLiteral("velkoClose"));
    l->addWidget(bar);
    for (const QString &sub : {subText1, subText2}) {
        if (!sub.isEmpty())
            l->addWidget(boldText(sub));
    }

    placePad(
        [this](const QString &code) {
            if (m_check)
                m_check(*this, code);
        },
        padTitle);
}

void PinLoginDialog::closeWith(const QVariant &value)
{
    VelkoDialog::finish(this, value);
}

void PinLoginDialog::showWrongPin()
{
    // The circles empty, so the next code is typed from the start.
    clearPad();
    ApiResponse::showMsg(tr_("invalid_pwd"));
}

QCoro::Task<bool> PinLoginDialog::askPin(QWidget *context, const QString &pinKey, const QString &padTitle,
    const QString &subText1, const QString &appBarTitle)
{
    auto *dialog = new PinLoginDialog(
        [pinKey](PinLoginDialog &d, const QString &code) {
            if (KeyConst::checkPin(pinKey, code) == KeyConst::PinCheck::Accepted)
                d.closeWith(true);
            else
                d.showWrongPin();
        },
        subText1, QString(), padTitle, appBarTitle);
    const std::optional<QVariant> result = co_await open(context, dialog);
    // Only exactly true lets the guarded action run.
    co_return result && result->typeId() == QMetaType::Bool && result->toBool();
}

#include "signin/PinLoginDialog.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "signin/PinTries.h"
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

// Too many wrong codes: how long the pads refuse codes.
void showPinLocked(int seconds)
{
    ApiResponse::showMsg(tr_("pin_locked").replace(QStringLiteral("{{seconds}}"), QString::number(seconds)));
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
    // Wrong codes count towards the lock of PinTries; a PIN that is not set says so.
    auto *dialog = new PinLoginDialog(
        [pinKey](PinLoginDialog &d, const QString &code) {
            // While locked no code is checked, the right one neither.
            if (const int wait = PinTries::lockedSeconds()) {
                showPinLocked(wait);
                return;
            }
            switch (KeyConst::checkPin(pinKey, code)) {
            case KeyConst::PinCheck::Accepted:
                PinTries::right();
                d.closeWith(true);
                break;
            case KeyConst::PinCheck::NotSet:
                // No code can pass: saying "invalid" would send the user guessing.
                ApiResponse::showMsg(tr_("pin_not_set"));
                break;
            case KeyConst::PinCheck::Rejected:
                PinTries::wrong();
                if (const int wait = PinTries::lockedSeconds())
                    showPinLocked(wait);
                else
                    d.showWrongPin();
                break;
            }
        },
        subText1, QString(), padTitle, appBarTitle);
    const std::optional<QVariant> result = co_await open(context, dialog);
    // Only exactly true lets the guarded action run.
    co_return result && result->typeId() == QMetaType::Bool && result->toBool();
}

#include "signin/PinLoginDialog.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/ColorHelper.h"

#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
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
    : QWidget(parent)
    , m_check(std::move(check))
{
    setFocusPolicy(Qt::StrongFocus);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    QWidget *bar = velkoAppBar::closingBar(appBarTitle, this, [this] { VelkoDialog::pop(this); });
    m_close = bar->findChild<QToolButton *>(QStringLiteral("velkoClose"));
    l->addWidget(bar);
    for (const QString &sub : {subText1, subText2}) {
        if (!sub.isEmpty())
            l->addWidget(boldText(sub));
    }

    m_pad = new PinPadWidget(
        [this](const QString &code) {
            if (m_check)
                m_check(*this, code);
        },
        padTitle);
    l->addWidget(m_pad, 1);
}

void PinLoginDialog::closeWith(const QVariant &value)
{
    VelkoDialog::finish(this, value);
}

void PinLoginDialog::showWrongPin()
{
    // The digits stay: the user deletes them to try another code.
    ApiResponse::showMsg(tr_("invalid_pwd"));
}

void PinLoginDialog::keyPressEvent(QKeyEvent *e)
{
    if (!m_pad->handleKey(e))
        QWidget::keyPressEvent(e);
}

void PinLoginDialog::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    m_pad->followPage(size());
}

QCoro::Task<std::optional<QVariant>> PinLoginDialog::open(QWidget *context, PinLoginDialog *dialog)
{
    auto *page = new VelkoDialog(context, dialog, VelkoDialog::Page, true);
    dialog->setFocus();
    co_return co_await VelkoDialog::run(page);
}

QCoro::Task<bool> PinLoginDialog::askPin(
    QWidget *context, const QString &pinKey, const QString &padTitle, const QString &subText1)
{
    auto *dialog = new PinLoginDialog(
        [pinKey](PinLoginDialog &d, const QString &code) {
            if (KeyConst::checkPin(pinKey, code) == KeyConst::PinCheck::Accepted)
                d.closeWith(true);
            else
                d.showWrongPin();
        },
        subText1, QString(), padTitle);
    const std::optional<QVariant> result = co_await open(context, dialog);
    // Only exactly true lets the guarded action run.
    co_return result && result->typeId() == QMetaType::Bool && result->toBool();
}

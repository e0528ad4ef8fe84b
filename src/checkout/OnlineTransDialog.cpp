/*
 * Waits with the cashier for an electronic payment, showing either a QR code or a waiting line.
 * The constructor picks the widgets once from m_state, and fitScreen() arranges them again for a
 * new screen size. The dialog finishes with a record only when check() gets one; closing gives
 * none, and for "pinelab" the payment has to be cancelled first. dialogsFor() offers open() and
 * ChoosePineLabDialog as callbacks that stop working quietly once their screen is gone.
 */
#include "checkout/OnlineTransDialog.h"

#include "checkout/ChoosePineLabDialog.h"
#include "checkout/UPIQRDialog.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "printing/OtherPrintReceipt.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/DimenHelper.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// A phone reads the code from arm's length at this side or more; it grows with a tall screen.
constexpr int kTransQrLeast = 240;
constexpr int kTransQrMost = 420;
// Below this screen height the texts stand beside the code rather than above it.
constexpr int kTransStackedHeight = 720;
// The height the bar, the texts and the buttons take beside the code, stacked and side by side.
constexpr int kTransChromeStacked = 440;
constexpr int kTransChromeBeside = 310;

} // namespace

OnlineTransDialog::OnlineTransDialog(
    OnlineTransInput input, const PlaceOrderProvider &provider, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_state(std::move(input))
    , m_provider(&provider)
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
{
    m_watch->setFallback(context);
    setObjectName(QStringLiteral("onlineTransDialog"));
    // Read through m_state, since the constructor's own parameter has been moved from.
    const OnlineTransInput &in = m_state.input();
    const QString title = m_state.titleKey();
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // An empty key gives an empty title and is not looked up.
    l->addWidget(velkoAppBar::velkoAP1(title.isEmpty() ? QString() : AppLocalizations::of().translate(title), this));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 12, 20, 16);
    body->setSpacing(8);
    auto *info = new QVBoxLayout;
    info->setSpacing(8);
    // This stretch and the one after the last text keep the texts centred in height.
    info->addStretch(1);
    m_invoice = UPIQRDialog::textLine(18, false);
    m_invoice->setObjectName(QStringLiteral("transInvoice"));
    m_invoice->setText(tr_("invoice_no") + QStringLiteral(" # ") + in.orderNo);
    info->addWidget(m_invoice);
    m_amount = UPIQRDialog::textLine(24, true);
    m_amount->setObjectName(QStringLiteral("transAmount"));
    m_amount->setText(provider.currency() + in.amount);
    info->addWidget(m_amount);
    // A plain QBoxLayout, because fitScreen() changes its direction while the dialog is open.
    m_content = new QBoxLayout(QBoxLayout::TopToBottom);
    m_content->setSpacing(12);
    m_content->addLayout(info, 1);
    // Just one of m_qr and m_waiting is created. A null m_qr later tells fitScreen() that there is
    // no code to draw.
    if (m_state.showsQr()) {
        auto *scan = UPIQRDialog::textLine(18, false);
        scan->setText(tr_("scan_qr_code"));
        info->addWidget(scan);
        info->addStretch(1);
        m_qr = new QLabel;
        m_qr->setObjectName(QStringLiteral("transQr"));
        m_qr->setAlignment(Qt::AlignCenter);
        m_content->addWidget(m_qr, 0, Qt::AlignCenter);
    } else {
        m_waiting = UPIQRDialog::textLine(20, true);
        m_waiting->setObjectName(QStringLiteral("transWaiting"));
        m_waiting->setText(tr_("waiting_for_payment"));
        info->addWidget(m_waiting);
        info->addStretch(1);
    }
    body->addLayout(m_content, 1);
    if (m_state.offersPrint()) {
        m_print = new VelkoButton(
            tr_("btn_print"), [this] { print(); }, 0, nullptr, true, true);
        m_print->setObjectName(QStringLiteral("transPrint"));
        body->addWidget(m_print);
    }
    auto *actions = new QHBoxLayout;
    actions->setSpacing(12);
    m_close = new VelkoButtonRed(tr_("txt_close"), [this] { closePressed(); });
    m_close->setObjectName(QStringLiteral("transClose"));
    m_check = new VelkoButton(
        tr_("check_status"), [this] { check(); }, 0, nullptr, true, true);
    m_check->setObjectName(QStringLiteral("transCheck"));
    actions->addWidget(m_close, 1);
    actions->addWidget(m_check, 1);
    body->addLayout(actions);
    l->addLayout(body, 1);
    // Comes last because it needs m_content, and m_qr where there is one, already in place.
    fitScreen(m_watch->screen());
}

QCoro::Task<std::optional<QString>> OnlineTransDialog::open(
    QWidget *context, const PlaceOrderProvider &provider, OnlineTransInput input)
{
    // A tap beside the dialog must not drop a payment under way: only its own controls close it.
    const bool isClose = false;
    co_return velkoAlert::asText(co_await velkoAlert::openAlertDialog(
        context, new OnlineTransDialog(std::move(input), provider, context), isClose));
}

PaymentDialogs OnlineTransDialog::dialogsFor(QWidget *context, const PlaceOrderProvider &provider)
{
    // The callbacks may be called after the screen or the provider is gone. Weak pointers let them
    // answer none in that case, just as when a dialog is closed without a choice.
    QPointer<QWidget> screen(context);
    QPointer<const PlaceOrderProvider> shared(&provider);
    PaymentDialogs d;
    d.choosePineLab = [screen]() -> QCoro::Task<std::optional<int>> {
        if (!screen)
            co_return std::nullopt;
        co_return co_await ChoosePineLabDialog::open(screen);
    };
    d.showStatus = [screen, shared](OnlineTransInput input) -> QCoro::Task<std::optional<QString>> {
        if (!screen || !shared)
            co_return std::nullopt;
        co_return co_await OnlineTransDialog::open(screen, *shared, std::move(input));
    };
    return d;
}

// Without a record the dialog stays open, so the status can be asked for again. The pointer is
// tested after the wait because the dialog may have been deleted by then.
QCoro::Task<void> OnlineTransDialog::check()
{
    QPointer<OnlineTransDialog> self(this);
    const std::optional<QString> record = co_await OnlineTransState::checkStatus(m_state.input(), this);
    if (self && record)
        VelkoDialog::finish(self, *record);
}

// Other types close at once. For "pinelab" the dialog closes only after a successful cancellation;
// if that fails it stays open and the status can still be checked.
QCoro::Task<void> OnlineTransDialog::closePressed()
{
    if (m_state.input().type != QLatin1String("pinelab")) {
        VelkoDialog::pop(this);
        co_return;
    }
    QPointer<OnlineTransDialog> self(this);
    const bool cancelled = co_await OnlineTransState::cancelPinelab(m_state.input());
    if (self && cancelled)
        VelkoDialog::pop(self);
}

QCoro::Task<void> OnlineTransDialog::print()
{
    // The provider is not owned and may have gone since the dialog opened; nothing is printed
    // then.
    if (!m_provider)
        co_return;
    OtherPrintReceipt::PrintRequest request {.data = m_state.slipData()};
    co_await OtherPrintReceipt::printOnce(this, *m_provider, PrintFormat::p_qr_receipt, std::move(request));
}

// Works out the direction, then the side of the code, then the widths, each from the one before.
// It keeps nothing from an earlier call, so it can run for any new size.
void OnlineTransDialog::fitScreen(QSize screen)
{
    const QSizeF s(screen);
    // A low screen has no room for the code under the texts: they stand beside it.
    const bool beside = m_qr && screen.height() < kTransStackedHeight;
    m_content->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const int chrome = beside ? kTransChromeBeside : kTransChromeStacked;
    // A height of 768 is stacked and gives 768 - 440 = 328. A height of 700 puts the texts beside
    // the code and gives 700 - 310 = 390. At 1080 the 640 left is cut to 420, and at 500 the 190
    // left is raised to 240.
    const int side = qBound(kTransQrLeast, screen.height() - chrome, kTransQrMost);
    const int most = int(s.width() - 32);
    // Side by side, the texts get about as much width as the code: a side of 390 asks for 840. On
    // a screen 800 wide the limit of 768 wins.
    const double least = beside ? 2 * side + 60 : 0;
    const int minimum = int(qMin<double>(qMax(DimenHelper::contextBoxWidth(s, QStringLiteral("min")), least), most));
    setMinimumWidth(minimum);
    // Never below the minimum, which the wider side-by-side layout may have pushed past the usual
    // maximum.
    setMaximumWidth(qMax(minimum, int(qMin<double>(DimenHelper::contextBoxWidth(s, QStringLiteral("max")), most))));
    // The widths above apply to both forms. Below, qrTxt is read without a test, which relies on
    // m_qr existing only when showsQr() was true.
    if (!m_qr)
        return;
    // White under the code whatever the theme: a phone reads dark modules on light.
    const QImage code = PrintFormat::qrImage(*m_state.input().qrTxt, side, Qt::white);
    m_qr->setFixedSize(side, side);
    m_qr->setPixmap(QPixmap::fromImage(code));
}

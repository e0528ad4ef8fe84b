/*
 * Puts a UPI payment code on screen with the payee texts, the amount and a continue button. The
 * constructor builds the whole layout with the name, id and code hidden, sizes it and calls
 * start(), which waits START_DELAY_MS, loads the state and has showLoaded() fill the hidden parts.
 * The amount needs no settings read by load(), so it is there from the start. ScreenWatch calls
 * fitScreen() with a screen size to choose between the stacked and the side by side arrangement;
 * that needs m_content, so the layout must exist first.
 */
#include "checkout/UPIQRDialog.h"

#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QBoxLayout>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The least screen height that holds the bar, the texts, the code and the button one under another.
constexpr int kUpiStackedHeight = 720;

} // namespace

// Plain text format keeps a name or id containing "<" or "&" from being read as markup.
QLabel *UPIQRDialog::textLine(int size, bool bold)
{
    auto *l = new QLabel;
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(ColorHelper::font(size, bold));
    l->setWordWrap(true);
    return l;
}

UPIQRDialog::UPIQRDialog(const QString &amount, const PlaceOrderProvider &provider, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_state(amount)
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
{
    m_watch->setFallback(context);
    setObjectName(QStringLiteral("upiQRDialog"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP1(tr_("scan_to_pay"), this));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 12, 20, 16);
    body->setSpacing(8);
    m_name = textLine(20, true);
    m_name->setObjectName(QStringLiteral("upiName"));
    m_amount = textLine(24, true);
    m_amount->setObjectName(QStringLiteral("upiAmount"));
    m_amount->setText(tr_("txt_amount") + QStringLiteral(": ") + provider.currency() + m_state.amountText());
    m_upiId = textLine(18, false);
    m_upiId->setObjectName(QStringLiteral("upiId"));
    m_qr = new QLabel;
    m_qr->setObjectName(QStringLiteral("upiQr"));
    m_qr->setAlignment(Qt::AlignCenter);
    // The label has the same side as the image asked of qrImage(), so the code is shown without
    // scaling.
    m_qr->setFixedSize(QR_SIZE, QR_SIZE);
    auto *info = new QVBoxLayout;
    info->setSpacing(8);
    info->addStretch(1);
    info->addWidget(m_name);
    info->addWidget(m_amount);
    info->addWidget(m_upiId);
    info->addStretch(1);
    m_content = new QBoxLayout(QBoxLayout::TopToBottom);
    m_content->setSpacing(12);
    m_content->addLayout(info, 1);
    m_content->addWidget(m_qr, 0, Qt::AlignCenter);
    body->addLayout(m_content);
    m_continue = new VelkoButton(
        tr_("btn_continue"), [this] { VelkoDialog::finish(this, QStringLiteral("continue")); }, 0, nullptr, true, true);
    body->addWidget(m_continue);
    l->addLayout(body);
    // Until the settings are read the name, the id and the code are absent.
    m_name->hide();
    m_upiId->hide();
    m_qr->hide();
    fitScreen(m_watch->screen());
    start();
}

QCoro::Task<std::optional<QString>> UPIQRDialog::open(
    QWidget *context, const QString &amount, const PlaceOrderProvider &provider)
{
    co_return velkoAlert::asText(
        co_await velkoAlert::openAlertDialog(context, new UPIQRDialog(amount, provider, context)));
}

// The constructor drops the returned task, so the rest runs on its own after the delay. The dialog
// may be gone by then, hence the QPointer test before any member is touched.
QCoro::Task<void> UPIQRDialog::start()
{
    QPointer<UPIQRDialog> self(this);
    co_await Platform::clock().delay(START_DELAY_MS);
    if (!self)
        co_return;
    self->m_state.load();
    self->showLoaded();
}

void UPIQRDialog::showLoaded()
{
    // Texts that are empty after loading stay hidden and take no room in the layout; so does the
    // code when no image could be made.
    m_name->setText(m_state.brandName());
    m_name->setVisible(!m_state.brandName().isEmpty());
    m_upiId->setText(m_state.upiId());
    m_upiId->setVisible(!m_state.upiId().isEmpty());
    // White under the code whatever the theme: a phone reads dark modules on light.
    const QImage code = PrintFormat::qrImage(m_state.qrText(), QR_SIZE, Qt::white);
    m_qr->setPixmap(QPixmap::fromImage(code));
    m_qr->setVisible(!code.isNull());
    fitScreen(m_watch->screen());
}

// The least width must hold the code, or two columns of that size when beside it: 660 against 340
// pixels. The screen width less 32 has the last word, so a 360 by 800 screen is stacked and gets
// 328, not 340. The maximum is never set below the minimum.
void UPIQRDialog::fitScreen(QSize screen)
{
    const QSizeF s(screen);
    // A low screen has no room for the code under the texts: they stand beside it.
    const bool beside = screen.height() < kUpiStackedHeight;
    m_content->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const double least = beside ? 2 * QR_SIZE + 60 : QR_SIZE + 40;
    const int most = int(s.width() - 32);
    const int minimum = int(qMin<double>(qMax(DimenHelper::contextBoxWidth(s, QStringLiteral("min")), least), most));
    setMinimumWidth(minimum);
    setMaximumWidth(qMax(minimum, int(qMin<double>(DimenHelper::contextBoxWidth(s, QStringLiteral("max")), most))));
}

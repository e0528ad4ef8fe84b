/*
 * Shows one of two app stores at a time, with m_store as the single state behind the chips, the QR
 * picture and the button label. The constructor picks a starting store by platform, builds the
 * lasting widgets and calls redraw(); a chip click goes through choose(), which does the same for
 * the new store. The download button reads m_store when pressed, so it follows the latest choice.
 */
#include "signin/MerchantAppDialog.h"

#include "core/AppLocalizations.h"
#include "core/InstallationSettings.h"
#include "platform/Platform.h"
#include "platform/UrlOpener.h"
#include "signin/SignInParts.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/VelkoButtonOrange.h"
#include "ui/controls/velkoCustom.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QString kPlay = QStringLiteral("googleplay");
const QString kApple = QStringLiteral("appstore");
} // namespace

MerchantAppDialog::MerchantAppDialog(QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
#if defined(Q_OS_ANDROID)
    m_store = kPlay;
#else
    // Every platform but Android starts here, desktops included.
    m_store = kApple;
#endif
    AlertParts::fitWidth(this, context);
    QVBoxLayout *body = SignInParts::dialogShell(this, tr_("getmerchantapp"), context, 16);
    m_chips = new QHBoxLayout;
    body->addLayout(m_chips);
    m_qr = new QLabel;
    m_qr->setFixedSize(200, 200);
    m_qr->setScaledContents(true);
    m_qr->setStyleSheet(QStringLiteral("border: 1px solid #AFAFAF;"));
    body->addWidget(m_qr, 0, Qt::AlignHCenter);
    m_download = new VelkoButtonOrange(
        QString(), [this] { openStore(); }, true);
    body->addWidget(m_download);
    redraw();
}

void MerchantAppDialog::choose(const QString &store)
{
    m_store = store;
    redraw();
}

void MerchantAppDialog::redraw()
{
    // takeAt() hands over the layout item but leaves its widget alive, so both are deleted;
    // otherwise the old chips would stay on the dialog beside the new pair.
    while (QLayoutItem *item = m_chips->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_chips->addWidget(velkoCustom::velkoChip1(m_context, m_store == kPlay, tr_("goole_play"), [this] {
        // redraw() deletes the chip whose click is being handled. Queuing the choice lets that
        // handler return before its chip goes.
        QMetaObject::invokeMethod(
            this, [this] { choose(kPlay); }, Qt::QueuedConnection);
    }));
    m_chips->addWidget(velkoCustom::velkoChip1(m_context, m_store == kApple, tr_("app_store"), [this] {
        QMetaObject::invokeMethod(
            this, [this] { choose(kApple); }, Qt::QueuedConnection);
    }));
    const bool play = m_store == kPlay;
    m_qr->setPixmap(
        QPixmap(play ? QStringLiteral(":/assets/qrimg/androidimg.png") : QStringLiteral(":/assets/qrimg/iosimg.png")));
    m_download->setText(tr_(play ? "download_google_play" : "download_app_store"));
}

void MerchantAppDialog::openStore()
{
    const InstallationSettings &s = InstallationSettings::instance();
    const QUrl url(m_store == kPlay ? s.merchantAndroidUrl : s.merchantIosUrl);
    // An address that is not allowed makes the press do nothing.
    if (UrlOpener::allowed(url))
        Platform::urlOpener().open(url);
}

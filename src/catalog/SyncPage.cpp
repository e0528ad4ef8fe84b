/*
 * Builds the centred waiting page: logo and thanks on top, a waiting section with picture and
 * progress line below. The constructor lays everything out once; afterwards setProgress,
 * setWaiting and addBlock change it in place. Labels are made without a parent and belong to the
 * page once their layout takes them.
 */
#include "catalog/SyncPage.h"

#include "core/AppLocalizations.h"
#include "ui/theme/ColorHelper.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QLabel *syncPicture(const QString &path, int height)
{
    auto *label = new QLabel;
    label->setAlignment(Qt::AlignCenter);
    const QPixmap pixmap(path);
    // A picture that does not load leaves a hidden label, which takes no space in the layout.
    if (pixmap.isNull())
        label->hide();
    else
        label->setPixmap(pixmap.scaledToHeight(height, Qt::SmoothTransformation));
    return label;
}

} // namespace

QLabel *SyncPage::text(const QString &value, int size, bool bold)
{
    auto *label = new QLabel(value);
    // Markup in a text is shown literally instead of being interpreted.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(ColorHelper::font(size, bold));
    return label;
}

SyncPage::SyncPage(QWidget *parent)
    : QWidget(parent)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen, 1280 x 800 is assumed, which makes the logo 80 and the sync picture 56
    // pixels high.
    const QSize size = screen ? screen->availableSize() : QSize(1280, 800);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(24, 24, 24, 24);
    m_layout->addStretch(1);
    m_layout->addWidget(syncPicture(QStringLiteral(":/assets/images/ui/logo_horizontal.png"), size.height() / 10));
    QLabel *thanks = text(tr_("txt_thanku"), 28, true);
    thanks->setObjectName(QStringLiteral("syncThanks"));
    m_layout->addWidget(thanks);
    m_layout->addWidget(text(tr_("for_using_tavikorn"), 18, false));
    m_layout->addStretch(1);

    m_waiting = new QWidget;
    auto *w = new QVBoxLayout(m_waiting);
    w->setContentsMargins(0, 0, 0, 0);
    w->addWidget(syncPicture(QStringLiteral(":/assets/images/ui/sync_load.png"), size.height() * 7 / 100));
    w->addWidget(text(tr_("progress_dialog_txt"), 18, false));
    m_progress = text(tr_("progress_dialog_txt1") + QStringLiteral("..."), 16, false);
    m_progress->setObjectName(QStringLiteral("syncProgress"));
    m_progress->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::color(ColorHelper::BASECLR).name()));
    w->addWidget(m_progress);
    m_layout->addWidget(m_waiting);
    // Must stay the last item, because addBlock inserts right before it.
    m_layout->addStretch(2);
}

void SyncPage::setProgress(const QString &text)
{
    // Replaces the whole line, including the dots of the first text.
    m_progress->setText(text);
}

void SyncPage::setWaiting(bool waiting)
{
    m_waiting->setVisible(waiting);
}

void SyncPage::addBlock(QWidget *block)
{
    // Above the closing stretch.
    m_layout->insertWidget(m_layout->count() - 1, block);
}

/*
 * Shows receipt rows in a dialog and completes with the path of a PNG made from them. The
 * constructor shows a spinner and queues getData(), which has build() swap the spinner for the
 * scrollable picture, waits a second and goes on to takeScreenShot(), where the capture is saved
 * and the dialog finished with its path. The dialog can close during any of these delays, so after
 * each one the coroutines check that the widget still exists and is shown before touching a
 * member.
 */
#include "printing/ShowImage.h"

#include "core/AppPaths.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "printing/ReceiptPicture.h"
#include "ui/alerts/VelkoSpinner.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QFile>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
constexpr int kRegionMargin = 10;
}

ShowImage::ShowImage(const QString &paperSize, QList<PrintFormat::Row> rows, QWidget *parent)
    : QWidget(parent)
    , m_paperSize(paperSize)
    , m_rows(std::move(rows))
    , m_narrow(paperSize == QLatin1String("58mm"))
{
    setObjectName(QStringLiteral("showImage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#showImage{background:%1;border-radius:4px;}")
                      .arg(ColorHelper::theme().dialogBg.name(QColor::HexArgb)));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_spinner = new VelkoSpinner(ColorHelper::theme().secondary);
    l->addWidget(m_spinner, 0, Qt::AlignCenter);
    // The first step runs once the dialog holding this is open.
    QMetaObject::invokeMethod(
        this, [this] { getData(); }, Qt::QueuedConnection);
}

ShowImage::~ShowImage() = default;

QCoro::Task<std::optional<QString>> ShowImage::render(
    QWidget *context, const QString &paperSize, const QList<PrintFormat::Row> &rows)
{
    co_return velkoAlert::asText(co_await velkoAlert::openDialog(context, new ShowImage(paperSize, rows)));
}

// Text and rows come by value because the coroutine's frame then keeps them alive while render(),
// which takes references, is awaited. A context that is not a widget becomes null in the cast.
QCoro::Task<std::optional<QString>> ShowImage::renderFor(
    QObject *context, QString paperSize, QList<PrintFormat::Row> rows)
{
    co_return co_await render(qobject_cast<QWidget *>(context), paperSize, rows);
}

bool ShowImage::stillShown() const
{
    const VelkoDialog *dialog = VelkoDialog::of(const_cast<ShowImage *>(this));
    return dialog && dialog->isVisible();
}

QSize ShowImage::sizeHint() const
{
    if (!m_scroll)
        return m_spinner->sizeHint() + QSize(2 * kRegionMargin, 2 * kRegionMargin);
    // All of the picture when there is room; the dialog bounds it and the rest scrolls.
    const int frame = 2 * m_scroll->frameWidth();
    const QSize content = m_scroll->widget()->sizeHint();
    // Room for both scroll bars is counted in from the start: a bar that took its space from the
    // picture would make the other bar necessary too.
    return QSize(content.width() + frame + m_scroll->verticalScrollBar()->sizeHint().width(),
        content.height() + frame + m_scroll->horizontalScrollBar()->sizeHint().height());
}

QCoro::Task<void> ShowImage::getData()
{
    QPointer<ShowImage> self(this);
    if (!stillShown())
        co_return;
    m_loading = false;
    build();
    co_await Platform::clock().delay(1000);
    if (!self || !self->stillShown())
        co_return;
    co_await self->takeScreenShot();
}

void ShowImage::build()
{
    auto *content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto *around = new QVBoxLayout(content);
    around->setContentsMargins(kRegionMargin, kRegionMargin, kRegionMargin, kRegionMargin);
    m_region = ReceiptPicture::build(m_rows, ReceiptPicture::widthFor(m_paperSize));
    around->addWidget(m_region);
    // The scroll area does not resize its widget here, so the content takes its full size first:
    // 200 pixels of paper plus two margins of 10 make it 220 wide.
    content->adjustSize();

    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setWidget(content);

    m_spinner->hide();
    layout()->addWidget(m_scroll);
    updateGeometry();
}

QCoro::Task<void> ShowImage::takeScreenShot()
{
    QPointer<ShowImage> self(this);
    const QString path
        = AppPaths::filePath(QString::number(Platform::clock().now().time().msec()) + QStringLiteral(".png"));
    // The name holds just the millisecond part of the time, 0 to 999: at 12:00:05.437 it is
    // 437.png. Names therefore come round again, and a picture left from an earlier job is removed
    // before the new one is written.
    if (QFile::exists(path))
        QFile::remove(path);
    co_await Platform::clock().delay(200);
    if (!self || !self->stillShown())
        co_return;
    if (!ReceiptPicture::capture(self->m_region).save(path, "PNG")) {
        // Nothing to print: the job goes on to its feed and cut rather than wait for a tap.
        VelkoDialog::pop(self);
        co_return;
    }
    co_await Platform::clock().delay(100);
    if (!self || !self->stillShown())
        co_return;
    VelkoDialog::finish(self, path);
}

#include "orderentry/DishImgUI.h"

#include "core/ItemImgFolder.h"

#include <QCoro/QCoroFuture>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>
#include <memory>

namespace {

// A tile never shows more than this; a large photo is decoded at this size, not its own.
constexpr int DISH_IMG_MAX_PX = 480;

QImage readDishPicture(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > DISH_IMG_MAX_PX || size.height() > DISH_IMG_MAX_PX))
        reader.setScaledSize(size.scaled(DISH_IMG_MAX_PX, DISH_IMG_MAX_PX, Qt::KeepAspectRatio));
    return reader.read();
}

} // namespace

DishImgUI::DishImgUI(const DishPojo &dish, QWidget *parent)
    : QWidget(parent)
    , m_dish(dish)
{
    setObjectName(QStringLiteral("dishImg"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    fetchImg();
}

QCoro::Task<void> DishImgUI::fetchImg()
{
    QPointer<DishImgUI> self(this);
    const QString path = ItemImgFolder::filePath(m_dish.dishimage.value_or(QString()));
    if (path.isEmpty()) {
        m_looked = true;
        co_return;
    }
    auto promise = std::make_shared<QPromise<QImage>>();
    QFuture<QImage> future = promise->future();
    QThreadPool::globalInstance()->start([promise, path] {
        promise->start();
        promise->addResult(readDishPicture(path));
        promise->finish();
    });
    const QImage found = co_await future;
    // The tile may have gone with its category while the file was read.
    if (!self)
        co_return;
    m_looked = true;
    m_picture = found;
    if (!m_picture.isNull()) {
        update();
        emit pictureFound();
    }
}

void DishImgUI::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Rounded top corners, square bottom ones where the name follows.
    const QRectF r = rect();
    QPainterPath clip;
    clip.addRoundedRect(r.adjusted(0, 0, 0, CORNER), CORNER, CORNER);
    p.setClipPath(clip.intersected([&r] {
        QPainterPath box;
        box.addRect(r);
        return box;
    }()));
    // Fills the area, cut to its shape.
    const QSize scaled = m_picture.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
    p.drawImage(target, m_picture);
}

/*
 * Shows one picture scaled to fit the dialog. A file is read while the dialog is constructed, an
 * address is fetched by a coroutine, and both end in showImage. A file that cannot be read does
 * not fall back to the address.
 */
#include "ui/alerts/ImageDialog.h"

#include "ui/alerts/AlertParts.h"
#include "ui/controls/NetworkPicture.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

ImageDialog::ImageDialog(const QString &imageFile, const QString &imageUrl, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_image(new QLabel)
{
    AlertParts::fitWidth(this, context);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 12);
    l->addWidget(velkoAppBar::velkoAP1(QString(), context));
    m_image->setAlignment(Qt::AlignCenter);
    m_image->setMinimumHeight(120);
    l->addWidget(m_image, 1);
    if (!imageFile.isEmpty()) {
        QImageReader reader(imageFile);
        // Applies the orientation stored in the file, so a photo taken sideways appears upright.
        reader.setAutoTransform(true);
        showImage(reader.read());
    } else if (!imageUrl.isEmpty()) {
        load(imageUrl);
    }
}

void ImageDialog::showImage(const QImage &image)
{
    if (image.isNull())
        return;
    // Relies on the maximum width set by fitWidth: 600 gives 576.
    const int w = qMax(200, maximumWidth() - 24);
    const QSizeF screen = window()->size();
    const int h = qMax(200, int(screen.height() * 0.7));
    m_image->setPixmap(QPixmap::fromImage(
        image.scaled(QSize(qMin(w, 1600), qMin(h, 1600)), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

QCoro::Task<void> ImageDialog::load(QString url)
{
    // The dialog may be destroyed during the fetch; the pointer is then null and the image is
    // dropped.
    QPointer<ImageDialog> self(this);
    const QImage image = co_await NetworkPicture::fetch(url);
    if (self)
        showImage(image);
}

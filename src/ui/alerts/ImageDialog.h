#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

class QLabel;

// Shows a picked image file, else the image at an address, else nothing; only a close button above.
class ImageDialog : public QWidget
{
    Q_OBJECT
public:
    ImageDialog(
        const QString &imageFile, const QString &imageUrl, QWidget *context = nullptr, QWidget *parent = nullptr);
    QLabel *imageLabel() const { return m_image; }

private:
    QCoro::Task<void> load(QString url);
    void showImage(const QImage &image);
    QLabel *m_image;
};

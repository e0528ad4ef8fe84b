#pragma once

#include <QWidget>

class QLabel;

// The preview of an image-mode test print: "Ready to print" over the rendered picture.
class ShowImg : public QWidget
{
    Q_OBJECT
public:
    explicit ShowImg(const QString &file, QWidget *context = nullptr, QWidget *parent = nullptr);
    QLabel *picture() const { return m_picture; }

private:
    QLabel *m_picture;
};

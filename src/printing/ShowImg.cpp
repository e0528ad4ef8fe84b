/*
 * Loads a picture file into a label inside a scroll area, under a title, and derives the area's
 * minimum size from the picture and the window behind it.
 */
#include "printing/ShowImg.h"

#include "ui/alerts/AlertParts.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

ShowImg::ShowImg(const QString &file, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_picture(new QLabel)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(16, 16, 16, 16);
    l->setSpacing(12);
    QLabel *title = AlertParts::title(QStringLiteral("Ready to print"));
    title->setAlignment(Qt::AlignCenter);
    l->addWidget(title);

    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setPixmap(QPixmap(file));
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setWidget(m_picture);
    scroll->setWidgetResizable(true);
    // As much of the picture as the window allows; the rest scrolls.
    const QSize window = context ? context->window()->size() : QSize(1000, 800);
    // With the 1000 by 800 fallback, a 550 by 900 picture gets 562 by 640: the width fits with its
    // 12 spare pixels, while the height is held to 800 - 160 and scrolls.
    const QSize shown = m_picture->sizeHint();
    scroll->setMinimumSize(
        qMin(shown.width() + 12, window.width() - 64), qMin(shown.height() + 12, window.height() - 160));
    l->addWidget(scroll, 1);
}

#include "ui/controls/VelkoKeyPad.h"

#include "ui/controls/KeyGrid.h"
#include "ui/controls/KeyPadKey.h"
#include "ui/controls/ScreenWatch.h"

#include <QScrollArea>
#include <QScroller>
#include <QVBoxLayout>

VelkoKeyPad::VelkoKeyPad(bool isScroll, OnChange onChange, const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_isScroll(isScroll)
    , m_grid(new KeyGrid(std::move(onChange), text, KeyGrid::ByRatio))
    , m_watch(new ScreenWatch(this, [this](QSize screen) { build(screen); }))
{
    setLayoutDirection(Qt::LeftToRight);
    // Asks for its height rather than forcing it: a window sized by its content would otherwise
    // grow with the pad, and the pad with the window.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    if (isScroll) {
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        m_scroll = new QScrollArea;
        m_scroll->setFrameShape(QFrame::NoFrame);
        // Sized by hand: the area does not ask a widget its height for a width.
        m_scroll->setWidgetResizable(false);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A touch keypad shows no bar; the wheel and a drag still move it.
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->viewport()->setAutoFillBackground(false);
        m_scroll->setWidget(m_grid);
        m_grid->setAutoFillBackground(false);
        QScroller::grabGesture(m_scroll->viewport(), QScroller::TouchGesture);
        l->addWidget(m_scroll);
    } else {
        // Placed by hand from the top and cut off by the pad where it does not fit.
        m_grid->setParent(this);
    }
    build(m_watch->screen());
}

int VelkoKeyPad::padHeight(QSize screen) const
{
    const int n = int(keys().size());
    const double base = ScreenWatch::isPortrait(screen) ? screen.height() / 7.5 * (n / 2.0) : screen.height();
    return int(base + (m_isScroll ? 0 : (n / 3) * 10));
}

void VelkoKeyPad::build(QSize screen)
{
    m_isPortrait = ScreenWatch::isPortrait(screen);
    m_grid->setCellRatio(m_isPortrait ? 1.5 : 1.7);
    const int h = padHeight(screen);
    if (h != m_padHeight) {
        m_padHeight = h;
        updateGeometry();
    }
    fitGrid();
}

void VelkoKeyPad::fitGrid()
{
    // The scroll area has no frame and no bars, so its viewport is as wide as the pad.
    const QSize size(width(), m_grid->heightForWidth(width()));
    if (m_scroll)
        m_grid->resize(size);
    else
        m_grid->setGeometry(QRect(QPoint(0, 0), size));
}

QSize VelkoKeyPad::sizeHint() const
{
    return QSize(m_grid->sizeHint().width(), m_padHeight);
}

QSize VelkoKeyPad::minimumSizeHint() const
{
    return QSize(m_grid->minimumSizeHint().width(), KeyPadKey::MIN_HEIGHT);
}

void VelkoKeyPad::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    fitGrid();
}

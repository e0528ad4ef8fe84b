/*
 * Provides the shared frame of the printer pages: layOut() builds it once, fitBox() sets the box
 * width for a window size, and renewContent() swaps what the box shows.
 */
#include "printsettings/PrinterPage.h"

#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Wide enough for a device name and its address on one line.
constexpr int kPreferredBoxWidth = 640;
constexpr int kPageMargin = 12;

} // namespace

namespace PrinterPage {

QScrollArea *scrollingBox(QWidget *box)
{
    const VelkoTheme &t = ColorHelper::theme();
    box->setObjectName(QStringLiteral("printerBox"));
    // Lets the style sheet paint the border on a plain QWidget; its #printerBox selector keeps
    // that border off the children.
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#printerBox{background:%1;border:1px solid %2;border-radius:8px;}")
                           .arg(t.dialogBg.name(), t.divider.name()));
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(box);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    return scroll;
}

void fitBox(QWidget *box, const QSize &window)
{
    // A window 500 wide leaves 500 - 24 - 24 = 452 for the box. The lower bound of 1 keeps a tiny
    // window from producing a negative width.
    const int available = qMax(1, window.width() - 2 * kPageMargin - 24);
    const int atLeast = int(DimenHelper::contextBoxWidth(QSizeF(window), QStringLiteral("min")));
    box->setFixedWidth(qMin(available, qMax(atLeast, kPreferredBoxWidth)));
}

void layOut(QWidget *screen, QWidget *bar, QWidget *box)
{
    auto *l = new QVBoxLayout(screen);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(bar);
    l->addWidget(scrollingBox(box), 1);
}

QVBoxLayout *renewContent(QWidget *box, QWidget *&content, int spacing)
{
    auto *fresh = new QWidget;
    // replaceWidget() hands back the old layout item, which the caller must delete; the widget
    // itself is untouched. `content` must already be in the box's layout.
    delete box->layout()->replaceWidget(content, fresh);
    content->hide();
    content->deleteLater();
    content = fresh;
    auto *l = new QVBoxLayout(content);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    return l;
}

} // namespace PrinterPage

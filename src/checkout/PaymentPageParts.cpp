/*
 * Sizes and assembles the widgets of a payment page and decides where its keypad lives. A page
 * starts with fitPage, titledPage and body, which build the frame and the empty column the caller
 * fills. After that placeKeyPad moves the one pad between the side box and the field's layout,
 * fitKeyPadRows reacts to resizes, and typeIntoKeyPad passes typed keys on.
 */
#include "checkout/PaymentPageParts.h"

#include "lineedit/LineEditParts.h"
#include "ui/controls/KeyGrid.h"
#include "ui/controls/VelkoKeyPad.h"
#include "ui/controls/velkoAppBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace PaymentPageParts {

void fitPage(QWidget *dialog, QSize screen)
{
    // A twelfth of the shorter side, at least 48: 1920x1080 gives 90, so the page is 1830x990.
    const int margin = qMax(48, qMin(screen.width(), screen.height()) / 12);
    const QSize size(qMax(screen.width() - margin, 0), qMax(screen.height() - margin, 0));
    dialog->setMinimumSize(size);
    dialog->setMaximumSize(size);
}

QVBoxLayout *titledPage(QWidget *page, QWidget *dialog, int fontSize, QLabel **title)
{
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    *title = LineEditParts::label(QString(), fontSize, true);
    (*title)->setAlignment(Qt::AlignCenter);
    column->addWidget(velkoAppBar::velkoAP1(QString(), dialog, *title));
    return column;
}

Body body(int columnSpacing)
{
    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(8);
    auto *columnWidget = new QWidget;
    auto *column = new QVBoxLayout(columnWidget);
    column->setContentsMargins(16, 4, 16, 8);
    column->setSpacing(columnSpacing);
    return {body, columnWidget, column};
}

void placeKeyPad(VelkoKeyPad *keyPad, QWidget *sideBox, QLayout *underField, bool side, bool under)
{
    QLayout *target = side ? sideBox->layout() : (under ? underField : nullptr);
    sideBox->setVisible(side);
    if (!target) {
        keyPad->hide();
        return;
    }
    // A repeated call must not add the pad twice; adding it to the other layout takes it out of
    // the former one.
    if (target->indexOf(keyPad) < 0)
        target->addWidget(keyPad);
    keyPad->show();
}

void fitKeyPadRows(VelkoKeyPad *keyPad, const QWidget *sideBox, const QEvent *resize)
{
    const int room = static_cast<const QResizeEvent *>(resize)->size().height();
    KeyGrid *grid = keyPad->grid();
    // The pad's parent tells where it sits, so this follows placeKeyPad; QWIDGETSIZE_MAX lifts an
    // earlier cap.
    grid->setMaximumHeight(
        keyPad->parentWidget() == sideBox ? qMax(room, grid->minimumSizeHint().height()) : QWIDGETSIZE_MAX);
}

bool typeIntoKeyPad(VelkoKeyPad *keyPad, const QKeyEvent *event)
{
    if (!keyPad->isVisible() || event->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier))
        return false;
    return keyPad->grid()->typeKey(event->key(), event->text());
}

} // namespace PaymentPageParts

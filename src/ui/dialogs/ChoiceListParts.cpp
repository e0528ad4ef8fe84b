/*
 * Supplies the shared pieces of dialogs that mark one row of a list. It keeps no state: the dialog
 * stores its choice, learns of a new one through the callback given to onChosen, and calls
 * showChosen again to redraw the marks. The marked row is separate from the list's current row,
 * which the keyboard moves.
 */
#include "ui/dialogs/ChoiceListParts.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/ColorHelper.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ChoiceListParts {

void keyedList(QListWidget *list)
{
    const VelkoTheme &t = ColorHelper::theme();
    list->setFont(ColorHelper::font(18));
    list->setFrameShape(QFrame::NoFrame);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::StrongFocus);
    list->setStyleSheet(QStringLiteral("QListWidget{background:transparent;color:%1;outline:none;}"
                                       "QListWidget::item{min-height:52px;padding:0 16px;border-bottom:1px solid %2;}"
                                       "QListWidget:focus::item:focus{background:%3;}")
                            .arg(t.text.name(), t.divider.name(), t.splash.name(QColor::HexArgb)));
}

void fitRows(QListWidget *list, int rows)
{
    // A row is 52 pixels plus its 1 pixel divider, with 4 to spare: 3 rows give 163, and 7 or more
    // give 375.
    list->setFixedHeight(qMin(rows, 7) * 53 + 4);
}

void onChosen(QListWidget *list, QObject *receiver, std::function<void(int)> choose)
{
    // Where the platform activates items on a single click, one tap fires both signals, so choose
    // must bear being called twice with the same row.
    QObject::connect(list, &QListWidget::itemClicked, receiver,
        [list, choose](QListWidgetItem *item) { choose(list->row(item)); });
    QObject::connect(list, &QListWidget::itemActivated, receiver,
        [list, choose](QListWidgetItem *item) { choose(list->row(item)); });
}

bool isSpaceOn(const QListWidget *list, const QObject *watched, const QEvent *event)
{
    // The type test comes before the cast, which is valid only for key events.
    return watched == list && event->type() == QEvent::KeyPress
        && static_cast<const QKeyEvent *>(event)->key() == Qt::Key_Space;
}

void showChosen(QListWidget *list, const std::function<bool(int)> &chosen)
{
    const QColor main = ColorHelper::color(ColorHelper::BASECLR);
    // Goes over all rows, so the one chosen before turns plain again.
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        const bool on = chosen(i);
        item->setForeground(on ? main : ColorHelper::theme().text);
        item->setFont(ColorHelper::font(18, on));
    }
}

Buttons addButtons(QVBoxLayout *column, QWidget *dialog)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(12, 8, 12, 0);
    row->addStretch(1);
    QPushButton *close = AlertParts::textButton(tr_("txt_close"), ColorHelper::color(ColorHelper::DARKREDCLR));
    QPushButton *submit = AlertParts::textButton(tr_("btn_submit"), ColorHelper::color(ColorHelper::BASECLR));
    // Only close is wired here; the caller connects submit, as it holds the value.
    QObject::connect(close, &QPushButton::clicked, dialog, [dialog] { VelkoDialog::pop(dialog); });
    row->addWidget(close);
    row->addWidget(submit);
    column->addLayout(row);
    return {close, submit};
}

void underlineFocus(const Buttons &buttons)
{
    for (QPushButton *b : {buttons.close, buttons.submit})
        b->setStyleSheet(b->styleSheet() + QStringLiteral("QPushButton:focus{text-decoration:underline;}"));
}

} // namespace ChoiceListParts

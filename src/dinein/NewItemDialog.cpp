/*
 * Lists order lines with their quantities and asks for confirmation. The constructor turns each
 * line of the state object into a row inside a scroll area, with the confirm button below it.
 * Confirming finishes the dialog with a fixed word, and open() compares the result with that word
 * to give its caller a plain yes or no.
 */
#include "dinein/NewItemDialog.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

NewItemDialog::NewItemDialog(const QString &title, QWidget *context, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("newItemDialog"));
    AlertParts::fitWidth(this, context, 1 / 2.5);
    auto *l = AlertParts::barColumn(this, title, context);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("newItemLines"));
    // The rows widget follows the width of the viewport, so long names wrap; this matters because
    // the horizontal scroll bar is off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumHeight(120);
    auto *rows = new QWidget;
    rows->setObjectName(QStringLiteral("newItemRows"));
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(0);
    for (const DishOrderPojo &line : m_state.lines)
        column->addWidget(rowUI(line));
    // The stretch takes up the spare height, which keeps a short list at the top instead of spread
    // out.
    column->addStretch(1);
    scroll->setWidget(rows);
    // The scroll area gets the spare height of the dialog, while the button below keeps its own.
    l->addWidget(scroll, 1);

    auto *actions = new QVBoxLayout;
    actions->setContentsMargins(16, 8, 16, 16);
    // This word must stay the same as the one open() compares with, or a confirmation would be
    // returned as false.
    actions->addWidget(new VelkoButton(tr_("btn_confirm"), [this] { VelkoDialog::finish(this, u"add"_qs); }));
    l->addLayout(actions);
}

QWidget *NewItemDialog::rowUI(const DishOrderPojo &line)
{
    const VelkoTheme &theme = ColorHelper::theme();
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("newItemRow"));
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);
    auto *texts = new QHBoxLayout;
    auto *name = new QLabel(NewItemDialogState::rowText(line));
    name->setObjectName(QStringLiteral("newItemName"));
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    name->setFont(ColorHelper::font(17));
    name->setStyleSheet(QStringLiteral("color:%1;").arg(theme.text.name()));
    // The name takes the remaining width and the quantity only what it needs, so the quantities
    // line up at the right edge.
    texts->addWidget(name, 1);
    auto *qty = new QLabel(NewItemDialogState::qtyText(line));
    qty->setObjectName(QStringLiteral("newItemQty"));
    qty->setFont(ColorHelper::font(17, true));
    // Top alignment keeps the quantity level with the first line of a name that wraps.
    qty->setAlignment(Qt::AlignRight | Qt::AlignTop);
    qty->setStyleSheet(QStringLiteral("color:%1;").arg(theme.text.name()));
    texts->addWidget(qty);
    column->addLayout(texts);
    auto *divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background:%1;").arg(theme.divider.name()));
    column->addWidget(divider);
    return row;
}

QCoro::Task<bool> NewItemDialog::open(QWidget *context, QString title)
{
    const std::optional<QVariant> chosen
        = co_await velkoAlert::openAlertDialog(context, new NewItemDialog(title, context));
    // An empty optional never equals a text, so closing without a result returns false.
    co_return velkoAlert::asText(chosen) == u"add"_qs;
}

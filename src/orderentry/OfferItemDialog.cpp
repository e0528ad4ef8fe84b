/*
 * Draws one row per free dish from the widget-free choice object and passes the stepper taps back
 * to it. After a tap the rows are thrown away and built again from that object, so what is on
 * screen follows from it and holds no count of its own. The constructor lays out the title, scroll
 * area and buttons, then loads the dishes, then draws the rows. Save hands the choice to the add
 * action and closes the dialog with a result, while Close pops it without one.
 */
#include "orderentry/OfferItemDialog.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/VelkoQty.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

OfferItemDialog::OfferItemDialog(const Json &offer, OfferHelper::AddAction add, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_state(offer)
    , m_add(std::move(add))
{
    setObjectName(QStringLiteral("offerItemDialog"));
    // The 2.5 makes this a floating-point division that gives 0.4; written with two whole numbers
    // it would be cut to 0.
    AlertParts::fitWidth(this, context, 1 / 2.5);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 10);
    l->setSpacing(8);
    l->addWidget(velkoAppBar::velkoAP1(m_state.title(), context));

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("offerItemRows"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumHeight(160);
    m_body = new QWidget;
    m_rows = new QVBoxLayout(m_body);
    m_rows->setContentsMargins(12, 0, 12, 0);
    m_rows->setSpacing(6);
    scroll->setWidget(m_body);
    l->addWidget(scroll, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 0);
    buttons->setSpacing(10);
    auto *close = new VelkoButtonRed(
        tr_("txt_close"), [this] { VelkoDialog::pop(this); }, 0, true);
    close->setObjectName(QStringLiteral("offerItemClose"));
    auto *save = new VelkoButton(
        tr_("txt_save"), [this] { saveClick(); }, 0, nullptr, true);
    save->setObjectName(QStringLiteral("offerItemSave"));
    buttons->addWidget(close, 1);
    buttons->addWidget(save, 1);
    l->addLayout(buttons);

    // The load has to come before the first drawing: rowsUI() reads the dish list, which is empty
    // until then.
    m_state.getData();
    rowsUI();
}

// The stretch at the end is a layout item as well, so emptying the layout removes it and each
// drawing adds it again.
void OfferItemDialog::rowsUI()
{
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        // takeAt() hands over the layout item but not its widget, so both are freed here. The
        // widget is freed later because this can run inside a tap on a stepper of that same row.
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    const QColor chosen = ColorHelper::color(ColorHelper::DARKBLUECLR);
    for (const DishPojo &dish : m_state.dishes()) {
        const QString id = dish.dishid.value_or(QString());
        const int qty = m_state.qtyOf(id);
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("offerItemRow"));
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(0, 4, 0, 4);
        auto *name = new QLabel(dish.dishname.value_or(QString()));
        name->setObjectName(QStringLiteral("offerItemName"));
        name->setTextFormat(Qt::PlainText);
        name->setWordWrap(true);
        name->setFont(ColorHelper::font(18, qty > 0));
        if (qty > 0)
            name->setStyleSheet(QStringLiteral("color:%1;").arg(chosen.name()));
        h->addWidget(name, 1);
        // The callbacks keep their own copy of the dish id, as they run long after this loop has
        // ended.
        auto *stepper = new VelkoQty(
            QString::number(qty), [this, id] { plusClick(id); }, [this, id] { minusClick(id); });
        stepper->setObjectName(u"offerItemQty_"_qs + id);
        h->addWidget(stepper);
        m_rows->addWidget(row);
    }
    m_rows->addStretch(1);
}

void OfferItemDialog::plusClick(const QString &dishId)
{
    if (const std::optional<QString> refused = m_state.plus(dishId))
        ApiResponse::showMsg(*refused);
    // All rows are redrawn, not just the tapped one: with one free unit a plus can take the choice
    // away from another dish.
    rowsUI();
}

void OfferItemDialog::minusClick(const QString &dishId)
{
    m_state.minus(dishId);
    rowsUI();
}

// With nothing chosen the add action is not called, but the dialog still closes with "added".
void OfferItemDialog::saveClick()
{
    m_state.save(m_add);
    VelkoDialog::finish(this, u"added"_qs);
}

QCoro::Task<std::optional<QVariant>> OfferItemDialog::open(QWidget *context, Json offer, OfferHelper::AddAction add)
{
    co_return co_await velkoAlert::openAlertDialog(context, new OfferItemDialog(offer, std::move(add), context));
}

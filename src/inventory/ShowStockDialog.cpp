/*
 * Shows one dish's offline stock in a dialog: title bar, dish name, the figure and a hint in red.
 * The constructor builds the labels and then fills in the figure through getData(), which asks
 * DeviceStock for the text. open() makes the dialog and finishes when the alert around it does.
 */
#include "inventory/ShowStockDialog.h"

#include "core/AppLocalizations.h"
#include "inventory/DeviceStock.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

ShowStockDialog::ShowStockDialog(const DishPojo &dish, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_dish(dish)
{
    setObjectName(QStringLiteral("ShowStockDialog"));
    AlertParts::fitWidth(this, context);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(velkoAppBar::velkoAP1(tr_("device_stock_offline"), this));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(24, 16, 24, 20);
    body->setSpacing(12);
    // A dish without a name leaves this label empty.
    auto *name = new QLabel(m_dish.dishname.value_or(QString()));
    name->setObjectName(QStringLiteral("stockDishName"));
    // The name is data, so Qt must not guess that it is rich text and format it.
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    name->setFont(ColorHelper::font(18));
    body->addWidget(name);
    m_stock = new QLabel;
    m_stock->setObjectName(QStringLiteral("stockText"));
    m_stock->setTextFormat(Qt::PlainText);
    m_stock->setFont(ColorHelper::font(26, true));
    body->addWidget(m_stock);
    auto *hint = new QLabel(tr_("offline_stock_hint"));
    hint->setObjectName(QStringLiteral("stockHint"));
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignCenter);
    hint->setFont(ColorHelper::font(15));
    hint->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::color(ColorHelper::REDCLR).name()));
    body->addWidget(hint);
    outer->addLayout(body);
    // Writes into m_stock, so it must run after that label exists.
    getData();
}

// Takes the dish by value, so the coroutine holds its own copy; the dialog then copies it again
// into m_dish.
QCoro::Task<void> ShowStockDialog::open(QWidget *context, DishPojo dish)
{
    co_await velkoAlert::openAlertDialog(context, new ShowStockDialog(dish, context));
}

QString ShowStockDialog::stockText() const
{
    return m_stock->text();
}

// The catalog reads are synchronous, so the figure is there before the dialog first shows.
void ShowStockDialog::getData()
{
    m_stock->setText(DeviceStock::stockText(m_dish));
}

/*
 * Lets the user choose a cash flow category from a list in a dialog. pick() opens the dialog and
 * waits; a tapped row finishes it with its entry as a variant map, which pick() turns back into
 * Json for the caller.
 */
#include "dayclose/CashFlowCategoryDialog.h"

#include "core/AppLocalizations.h"
#include "dayclose/CashFormBox.h"
#include "ui/alerts/AlertParts.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

CashFlowCategoryDialog::CashFlowCategoryDialog(QList<Json> catList, bool showFirst, QWidget *context, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cashFlowCategoryDialog"));
    auto *l = AlertParts::titledColumn(this, tr_("select_category"), context, 0.0, 0);
    auto *column = new QWidget;
    auto *c = new QVBoxLayout(column);
    c->setContentsMargins(8, 0, 8, 8);
    c->setSpacing(0);
    // Without showFirst the rows start at entry 1, so rows().at(0) is then the list's second
    // entry, and a list holding just the placeholder shows no rows.
    for (qsizetype i = showFirst ? 0 : 1; i < catList.size(); ++i) {
        const Json entry = catList.at(i);
        auto *row = new QPushButton(JsonText::get(entry, "category_name", QString()));
        row->setObjectName(QStringLiteral("cashFlowCategoryRow"));
        row->setFlat(true);
        row->setFont(ColorHelper::font(18));
        row->setMinimumHeight(52);
        row->setStyleSheet(QStringLiteral("text-align:left;padding:8px;"));
        row->setLayoutDirection(layoutDirection());
        // The entry is captured by value, since the list is a parameter that ends with the
        // constructor.
        connect(
            row, &QPushButton::clicked, this, [this, entry] { VelkoDialog::finish(this, JsonText::toVariant(entry)); });
        c->addWidget(row);
        c->addWidget(CashFormBox::divider());
        m_rows.append(row);
    }
    c->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(column);
    // Caps the list at 70% of the window's height less 80, but not below 160: a window 800 high
    // gives 480, one 300 high gives 130 and so 160. Longer lists scroll.
    if (context)
        scroll->setMaximumHeight(qMax(160, int(context->window()->height() * 0.7) - 80));
    l->addWidget(scroll, 1);
}

QCoro::Task<std::optional<Json>> CashFlowCategoryDialog::pick(QWidget *context, QList<Json> catList, bool showFirst)
{
    auto *part = new CashFlowCategoryDialog(std::move(catList), showFirst, context);
    const std::optional<QVariant> value = co_await velkoAlert::openAlertDialog(context, part);
    // Besides a dialog closed without a choice, this drops a result that is not a map, so the
    // caller gets either a category object or nothing.
    if (!value || value->typeId() != QMetaType::QVariantMap)
        co_return std::nullopt;
    co_return JsonText::fromVariant(*value);
}

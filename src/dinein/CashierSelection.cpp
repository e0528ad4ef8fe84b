/*
 * Shows cashiers as one button per row, keeps one of them highlighted and hands that one back on
 * save. The constructor builds the rows and marks the preselected cashier; a tap goes through
 * highlight(), which records the choice and repaints the whole list. open() puts the widget into
 * an alert dialog, awaits it and turns the QVariant answer into an optional Waiter.
 */
#include "dinein/CashierSelection.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/FitScrollArea.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoGRAYButton.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CashierSelection::CashierSelection(
    QList<Waiter> cashiers, std::optional<Waiter> selected, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_cashiers(std::move(cashiers))
    , m_highlighted(std::move(selected))
{
    setObjectName(QStringLiteral("cashierSelection"));
    auto *outer = AlertParts::titledColumn(this, tr_("selectcashier"), context, 1 / 2.5, 0);
    auto *scroll = new FitScrollArea;
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (int i = 0; i < m_cashiers.size(); ++i) {
        auto *row = new QPushButton(m_cashiers[i].displayName(), list);
        row->setFont(ColorHelper::font(16));
        row->setMinimumHeight(48);
        // The index is captured, so m_rows and m_cashiers must keep the same order; neither
        // changes after construction.
        connect(row, &QPushButton::clicked, this, [this, i] { highlight(i); });
        rows->addWidget(row);
        m_rows << row;
    }
    rows->addStretch();
    scroll->setWidget(list);
    outer->addWidget(scroll, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 12, 16, 16);
    buttons->setSpacing(10);
    buttons->addWidget(new VelkoGRAYButton(tr_("txt_close"), [this] { VelkoDialog::finish(this, QVariant()); }), 1);
    // With nothing highlighted the answer is an invalid QVariant, the same as from the close
    // button.
    auto *save = new VelkoButton(tr_("btn_save"),
        [this] { VelkoDialog::finish(this, m_highlighted ? QVariant::fromValue(*m_highlighted) : QVariant()); });
    save->setObjectName(QStringLiteral("save"));
    buttons->addWidget(save, 1);
    outer->addLayout(buttons);

    // Found by id; with no preselection or no match current stays -1.
    int current = -1;
    for (int i = 0; m_highlighted && i < m_cashiers.size(); ++i)
        if (m_cashiers[i].id == m_highlighted->id) {
            current = i;
            break;
        }
    highlight(current);
}

void CashierSelection::highlight(int row)
{
    // A row of -1 leaves m_highlighted as it was, so a preselected cashier who is not in the list
    // gets no marked row but is still what save returns.
    if (row >= 0)
        m_highlighted = m_cashiers[row];
    const QString divider = ColorHelper::theme().divider.name(QColor::HexArgb);
    for (int i = 0; i < m_rows.size(); ++i) {
        const QColor text = i == row ? ColorHelper::color(ColorHelper::BLUE1) : ColorHelper::theme().text;
        m_rows[i]->setStyleSheet(QStringLiteral("QPushButton{background:transparent;border:none;border-bottom:1px "
                                                "solid %1;color:%2;padding:0 16px;}")
                                     .arg(divider, text.name()));
    }
}

QCoro::Task<std::optional<Waiter>> CashierSelection::open(
    QWidget *context, const QList<Waiter> &cashiers, const std::optional<Waiter> &selected)
{
    const std::optional<QVariant> answer
        = co_await velkoAlert::openAlertDialog(context, new CashierSelection(cashiers, selected, context));
    // An unset answer, the close button and a save with nothing highlighted all come out as
    // nullopt.
    if (!answer || !answer->canConvert<Waiter>() || !answer->isValid())
        co_return std::nullopt;
    co_return answer->value<Waiter>();
}

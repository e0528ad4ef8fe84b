#include "kitchen/CategoryDialog.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoCheckBox.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kitchen {

CategoryDialog::CategoryDialog(QStringList chosen, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_choice(std::move(chosen))
{
    setObjectName(QStringLiteral("kitchenCategoryDialog"));
    AlertParts::fitWidth(this, context, 0.4);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP1(tr_("select_category"), context));

    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(16, 8, 16, 8);
    rows->setSpacing(0);
    m_choice.load();
    for (const CuisinePojo &c : std::as_const(m_choice.categories)) {
        const QString id = c.cuisineId.value_or(QString());
        auto *row = new VelkoCheckBox(false, true, false, c.cuisineName.value_or(QString()), 16, [this, id] {
            m_choice.toggle(id);
            rowsUI();
        });
        row->setMinimumHeight(48);
        m_rows.append(row);
        rows->addWidget(row);
        auto *divider = new QFrame;
        divider->setFrameShape(QFrame::HLine);
        divider->setFixedHeight(1);
        divider->setStyleSheet(QStringLiteral("background:palette(mid);border:none;"));
        rows->addWidget(divider);
    }
    rows->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(list);
    scroll->setMinimumHeight(200);
    l->addWidget(scroll, 1);

    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(16, 8, 16, 16);
    m_save = new VelkoButton(tr_("btn_save"), [this] { VelkoDialog::finish(this, m_choice.saved()); });
    m_save->setObjectName(QStringLiteral("kitchenCategorySave"));
    actions->addWidget(m_save, 1);
    l->addLayout(actions);
    rowsUI();
}

void CategoryDialog::rowsUI()
{
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows.at(i)->setTicked(m_choice.isChosen(m_choice.categories.at(i).cuisineId.value_or(QString())));
}

QCoro::Task<std::optional<QString>> CategoryDialog::open(QWidget *context, QStringList chosen)
{
    const std::optional<QVariant> v
        = co_await velkoAlert::openAlertDialog(context, new CategoryDialog(std::move(chosen), context));
    if (!v || v->metaType() != QMetaType::fromType<QString>())
        co_return std::nullopt;
    co_return v->toString();
}

} // namespace kitchen

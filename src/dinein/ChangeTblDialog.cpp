/*
 * Asks for the new table of a running order and hands it back to the awaiting caller. The
 * new-table field cannot be typed into: a tap runs chooseTable(), which loads the free tables,
 * lets the user pick one and keeps it in m_chosen. changeClick() closes the dialog with that table
 * once the form accepts, and open() unpacks the answer.
 */
#include "dinein/ChangeTblDialog.h"

#include "core/AppLocalizations.h"
#include "itemmaster/TableListDialog.h"
#include "orders/DBTable.h"
#include "orders/tableAPI.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

#include <QPointer>
#include <QVBoxLayout>

ChangeTblDialog::ChangeTblDialog(const QString &tableName, bool dineinView, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_dineinView(dineinView)
    , m_form(new VelkoForm(this))
{
    setObjectName(QStringLiteral("changeTblDialog"));
    AlertParts::fitWidth(this, context, 1 / 2.5);
    auto *l = AlertParts::barColumn(this, tr_("btn_change_table"), context);
    auto *body = new QVBoxLayout(m_form);
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(12);
    VelkoTextField::Options current;
    current.val = tableName;
    current.isReadOnly = true;
    body->addWidget(new VelkoTextField(tr_("txt_current_table"), current));
    VelkoTextField::Options next;
    next.isReadOnly = true;
    next.suffixIcon = VelkoIcons::ArrowDown;
    next.onClick = [this] { chooseTable(); };
    // The text comes from chooseTable() alone, so an empty one means no table was picked, or the
    // picked one has no name.
    next.validatorFun = [](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return tr_("txt_table_not_select");
        return std::nullopt;
    };
    m_newTable = new VelkoTextField(tr_("txt_new_table"), next);
    body->addWidget(m_newTable);
    body->addWidget(new VelkoButton(tr_("txt_change"), [this] { changeClick(); }));
    l->addWidget(m_form);
}

void ChangeTblDialog::chooseTable()
{
    // Held through both the load and the picker, so a second tap meanwhile cannot open another
    // list.
    if (m_loading)
        return;
    m_loading = true;
    // The lambda captures nothing and takes its values as parameters: those are copied into the
    // coroutine frame, while captures would be gone with the temporary lambda after the first
    // suspension.
    [](QPointer<ChangeTblDialog> self, bool service) -> QCoro::Task<> {
        QList<TablePojo> tables;
        if (service)
            tables = co_await tableAPI::getInActiveTables(self);
        else
            tables = DBTable::getInActiveTables();
        // The dialog can be destroyed during the load; self is then null and no member may be
        // touched.
        if (!self)
            co_return;
        // The flag is released so that a later tap can load again.
        if (tables.isEmpty()) {
            self->m_loading = false;
            co_return;
        }
        const std::optional<TablePojo> picked = co_await TableListDialog::pick(self, tables);
        if (!self)
            co_return;
        self->m_loading = false;
        if (!picked)
            co_return;
        self->m_chosen = picked;
        self->m_newTable->setText(picked->name.value_or(QString()));
        self->m_newTable->validate();
    }(this, m_dineinView);
}

void ChangeTblDialog::changeClick()
{
    // The form checks only the text; m_chosen is what gets returned, so both must be there.
    if (!m_form->submit(this) || !m_chosen)
        return;
    VelkoDialog::finish(this, QVariant::fromValue(*m_chosen));
}

QCoro::Task<std::optional<TablePojo>> ChangeTblDialog::open(QWidget *context, QString tableName, bool dineinView)
{
    const std::optional<QVariant> chosen
        = co_await velkoAlert::openAlertDialog(context, new ChangeTblDialog(tableName, dineinView, context));
    if (!chosen || !chosen->canConvert<TablePojo>())
        co_return std::nullopt;
    co_return chosen->value<TablePojo>();
}

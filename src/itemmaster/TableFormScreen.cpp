/*
 * Builds the table form, a required name and a section, over TableFormState. The constructor
 * starts fetching the sections, and the state's changed signal brings redraw() to show the chosen
 * section's name. Sending is held back until a section is chosen.
 */
#include "itemmaster/TableFormScreen.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "itemmaster/CustomListDialog.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/fields/velkoDropDown.h"
#include "ui/host/VelkoDialog.h"

#include <QBoxLayout>
#include <QPointer>

TableFormScreen::TableFormScreen(std::optional<Json> record, QWidget *context, QWidget *parent)
    : MasterFormDialog(
          [&] {
              Setup setup;
              setup.addTitleKey = QStringLiteral("add_new_table");
              setup.modifyTitleKey = QStringLiteral("modify_table");
              setup.modifying = record.has_value();
              setup.deletable = true;
              // The record is still whole here; it moves into the state after the base is built.
              if (record)
                  setup.recordName = JsonText::get(*record, "name", QString());
              return setup;
          }(),
          context, parent)
    , m_state(new TableFormState(std::move(record), this))
    , m_sectionText(new VelkoTextController(QString(), this))
{
    setSend([this](bool isDel) { return m_state->send(isDel); });
    setCheckBeforeSend([this] {
        if (m_state->chosen())
            return true;
        // The outlet has no section yet, or none has this table's section id.
        ApiResponse::showMsg(tr_("txt_add_section_first"));
        return false;
    });

    m_name = requiredLine(tr_("table_name"), m_state->name, "empty_table_name",
        [this](const QString &text) { m_state->name = text; });
    body()->addWidget(m_name);

    // The drop-down shows m_sectionText, which redraw() fills from the state; a tap opens the
    // chooser instead of editing the text.
    m_section = new velkoDropDown(
        tr_("select_section"), m_sectionText, [this] { chooseSection(); },
        [](const QString &) -> std::optional<QString> { return std::nullopt; });
    body()->addWidget(m_section);

    // Connected before start(), because a QCoro task runs at once up to its first wait and could
    // already emit changed.
    connect(m_state, &TableFormState::changed, this, &TableFormScreen::redraw);
    start();
}

QCoro::Task<void> TableFormScreen::start()
{
    QPointer<TableFormScreen> self(this);
    const TableFormState::Fetched fetched = co_await m_state->fetchSection();
    // The form may be closed during the fetch, so the guarded pointer is tested before the dialog
    // is popped.
    if (!self)
        co_return;
    if (fetched == TableFormState::Fetched::Close)
        VelkoDialog::pop(this);
}

QCoro::Task<void> TableFormScreen::chooseSection()
{
    QPointer<TableFormScreen> self(this);
    // The section can be picked for a new table only. For an existing table, or before any
    // sections are there, a tap does nothing.
    if (!m_state->isNew() || m_state->sections().isEmpty())
        co_return;
    // Always opens on the first row, whichever section is chosen.
    const std::optional<int> index
        = co_await CustomListDialog::choose(this, m_state->sectionNames(), 0, tr_("select_section"));
    // Dismissing the dialog gives no index and keeps the present section.
    if (!self || !index)
        co_return;
    // The index counts in the order of sectionNames(), so 0 is the first name shown.
    m_state->choose(*index);
}

void TableFormScreen::redraw()
{
    m_sectionText->setText(m_state->chosenName());
}

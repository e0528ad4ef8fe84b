/*
 * Builds the section form: one required name line bound to SectionScreenState, which sends an
 * insert or an update.
 */
#include "itemmaster/SectionScreen.h"

#include "core/AppLocalizations.h"
#include "ui/fields/VelkoTextField.h"

#include <QBoxLayout>

SectionScreen::SectionScreen(std::optional<SectionPojo> section, QWidget *context, QWidget *parent)
    : MasterFormDialog(
          [&] {
              Setup setup;
              setup.addTitleKey = QStringLiteral("add_new_section");
              setup.modifyTitleKey = QStringLiteral("modify_section");
              // Read before the section is moved into m_state, as the base is initialised first.
              setup.modifying = section.has_value();
              setup.deletable = false;
              return setup;
          }(),
          context, parent)
    , m_state(std::move(section))
{
    // The delete flag is ignored because deletable is false.
    setSend([this](bool) { return m_state.send(); });
    m_name = requiredLine(tr_("section_name"), m_state.name, "empty_value",
        [this](const QString &text) { m_state.name = text; });
    body()->addWidget(m_name);
}

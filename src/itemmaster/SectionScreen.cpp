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
              setup.modifying = section.has_value();
              setup.deletable = false;
              return setup;
          }(),
          context, parent)
    , m_state(std::move(section))
{
    setSend([this](bool) { return m_state.send(); });
    VelkoTextField::Options name;
    name.val = m_state.name;
    name.maxLine = 1;
    name.validatorFun = [](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return tr_("empty_value");
        return std::nullopt;
    };
    name.savelVal = [this](const QString &text) { m_state.name = text; };
    m_name = new VelkoTextField(tr_("section_name"), std::move(name));
    body()->addWidget(m_name);
}

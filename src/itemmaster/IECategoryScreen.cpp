/*
 * Builds a form with a name line and two status radios over a state object that is its child.
 * Typing and taps write into the state, whose changed() signal leads to statusRow(), which sets
 * both radios. Sending goes from the base class through the function given to setSend() to the
 * state.
 */
#include "itemmaster/IECategoryScreen.h"

#include "core/AppLocalizations.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/theme/ColorHelper.h"

#include <QBoxLayout>
#include <QLabel>

IECategoryScreen::IECategoryScreen(std::optional<Json> record, QWidget *context, QWidget *parent)
    : MasterFormDialog(
          [&] {
              // The base class is initialised before m_state, so the record is still whole while
              // this setup reads it; only afterwards is it moved into the state.
              Setup setup;
              setup.addTitleKey = QStringLiteral("add_new_ie_category");
              setup.modifyTitleKey = QStringLiteral("modify_ie_category");
              setup.modifying = record.has_value();
              setup.deletable = true;
              if (record)
                  setup.recordName = JsonText::get(*record, "category_name", QString());
              return setup;
          }(),
          context, parent)
    , m_state(new IECategoryScreenState(std::move(record), this))
{
    setSend([this](bool isDel) { return m_state->send(isDel); });

    m_name = requiredLine(tr_("category_name"), m_state->name, "empty_category_name",
        [this](const QString &text) { m_state->name = text; });
    body()->addWidget(m_name);

    auto *heading = new QLabel(tr_("txt_status"));
    QFont f = ColorHelper::font(16);
    f.setWeight(QFont::DemiBold);
    heading->setFont(f);
    heading->setWordWrap(true);
    body()->addWidget(heading);
    auto *radios = new QHBoxLayout;
    // A tap only sets the status; the radio itself is updated by statusRow() through changed().
    m_active = new VelkoRadio(false, tr_("txt_active"), 16, [this] { m_state->setStatus(QStringLiteral("active")); });
    m_active->setObjectName(QStringLiteral("active"));
    m_inactive
        = new VelkoRadio(false, tr_("txt_inactive"), 16, [this] { m_state->setStatus(QStringLiteral("inactive")); });
    m_inactive->setObjectName(QStringLiteral("inactive"));
    radios->addWidget(m_active, 1);
    radios->addWidget(m_inactive, 1);
    body()->addLayout(radios);

    connect(m_state, &IECategoryScreenState::changed, this, &IECategoryScreen::statusRow);
    // No changed() has reached this form yet, so the first selection is drawn by hand.
    statusRow();
}

void IECategoryScreen::statusRow()
{
    // Both radios follow the one status string, so they can't be selected together.
    m_active->setSelected(m_state->status() == u"active");
    m_inactive->setSelected(m_state->status() == u"inactive");
}

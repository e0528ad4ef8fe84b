/*
 * Builds the payment type form over PaymentTypeScreenState, which picks the request to send. The
 * same form serves adding and modifying, depending on whether a record was passed.
 */
#include "itemmaster/PaymentTypeScreen.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/VelkoAlert.h"
#include "ui/fields/VelkoTextField.h"

#include <QBoxLayout>

// The setup reads the record before m_state takes it by move; the base is initialised before the
// members, which makes this order hold.
PaymentTypeScreen::PaymentTypeScreen(std::optional<Json> record, QWidget *context, QWidget *parent)
    : MasterFormDialog(
          [&] {
              Setup setup;
              setup.addTitleKey = QStringLiteral("add_new_paymenttype");
              setup.modifyTitleKey = QStringLiteral("modify_paymenttype");
              setup.modifying = record.has_value();
              setup.deletable = true;
              if (record)
                  setup.recordName = JsonText::get(*record, "type", QString());
              return setup;
          }(),
          context, parent)
    , m_state(std::move(record))
{
    setSend([this](bool isDel) { return m_state.send(isDel); });
    // Returning false stops the delete. A "cnt" of 1 shows the alert; 2 lets it go on.
    setCheckBeforeDelete([this] {
        if (!m_state.onlyOne())
            return true;
        VelkoAlert::customAlert(QString(), tr_("txt_min_one_payment_type"), this);
        return false;
    });

    m_name = requiredLine(tr_("payment_type"), m_state.name, "empty_payment_type",
        [this](const QString &text) { m_state.name = text; });
    body()->addWidget(m_name);
}

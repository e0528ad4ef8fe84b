/*
 * Joins a purchase report's state to the screen framework of ReportScreen. The state supplies the
 * title, the e-mail type, the request for the chosen dates and the handling of the reply;
 * fillBody() then lays out the state's row model as a list or, without rows, as a label.
 */
#include "reports/PurchaseReport.h"

#include "core/AppLocalizations.h"
#include "reports/ReportLineDelegates.h"
#include "ui/theme/ColorHelper.h"

#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

namespace {

ReportScreen::Options purchaseOptions(const PurchaseReportState &state)
{
    ReportScreen::Options o;
    o.titleKey = state.titleKey();
    o.emailType = state.emailType();
    o.dateRange = true;
    o.bodyScrolls = false;
    return o;
}

} // namespace

// The options are read from a temporary state because m_state is built after the base class. The
// request lambda captures only `this` for the same reason: it must not run before m_state exists.
PurchaseReport::PurchaseReport(
    AppScope &scope, PurchaseReportState::Kind kind, ReportActions::RegisterFun registerFun, QWidget *parent)
    : ReportScreen(
        scope, purchaseOptions(PurchaseReportState(kind)),
        [this] { return m_state.request(range().startSent(), range().endSent()); }, std::move(registerFun), parent)
    , m_state(kind)
{
    load().setAdopt([this](const Json &reply) { return m_state.adopt(reply); });
    begin();
}

void PurchaseReport::fillBody(QVBoxLayout *body)
{
    m_list = nullptr;
    m_noData = nullptr;
    if (m_state.kind() == PurchaseReportState::Kind::Item)
        m_state.model().setPrefix(currency());
    if (m_state.model().rowCount() == 0) {
        auto *none = new QLabel(tr_("txt_no_data"));
        none->setObjectName(QStringLiteral("noData"));
        none->setAlignment(Qt::AlignCenter);
        none->setFont(ColorHelper::font(18));
        body->addWidget(none, 1);
        m_noData = none;
        return;
    }
    // The rows bring their own padding, so the list runs to the edges of the body.
    body->setContentsMargins(0, 0, 0, 0);
    m_list = ReportLines::makeList(&m_state.model(), new PurchaseRowDelegate, true);
    m_list->setObjectName(QStringLiteral("purchaseRows"));
    body->addWidget(m_list, 1);
}

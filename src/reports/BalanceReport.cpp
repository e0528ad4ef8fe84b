/*
 * Lists cash days as rows of two boxes, opening beside closing, under two headings. The base
 * screen gets a function that requests the data for its range, the reply goes into m_state, and
 * fillBody() turns each day held there into a BalanceDayRow. Tapping a row, or pressing Enter or
 * Space on it, runs openSummary() for that day.
 */
#include "reports/BalanceReport.h"

#include "core/AppLocalizations.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

ReportScreen::Options balanceOptions()
{
    ReportScreen::Options o;
    o.titleKey = "report_balance";
    o.emailType = QStringLiteral("balance");
    o.dateRange = true;
    return o;
}

QLabel *balanceCell(const QString &text, bool boxed)
{
    auto *label = new QLabel(text);
    label->setFont(ColorHelper::font(18, !boxed));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumHeight(boxed ? 48 : 36);
    if (boxed) {
        label->setObjectName(QStringLiteral("balanceBox"));
        label->setContentsMargins(8, 8, 8, 8);
        label->setStyleSheet(
            QStringLiteral("#balanceBox{border:1px solid %1;}").arg(ColorHelper::theme().divider.name()));
    }
    return label;
}

} // namespace

// A side without lines becomes an empty box that still takes its share of the row, so the other
// one stays under its heading.
BalanceDayRow::BalanceDayRow(
    const QStringList &opening, const QStringList &closing, std::function<void()> onTap, QWidget *parent)
    : QFrame(parent)
    , m_opening(balanceCell(opening.join(u'\n'), true))
    , m_closing(balanceCell(closing.join(u'\n'), true))
    , m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("balanceRow"));
    setCursor(Qt::PointingHandCursor);
    // A frame takes no focus by default, and keyPressEvent() depends on having it.
    setFocusPolicy(Qt::StrongFocus);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(m_opening, 1);
    l->addWidget(m_closing, 1);
}

void BalanceDayRow::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is dragged off the row and let go outside does not count as a tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
    QFrame::mouseReleaseEvent(event);
}

void BalanceDayRow::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) && m_onTap) {
        m_onTap();
        return;
    }
    QFrame::keyPressEvent(event);
}

BalanceReport::BalanceReport(AppScope &scope, ReportActions::RegisterFun registerFun, QWidget *parent)
    : ReportScreen(
        scope, balanceOptions(), [this] { return BalanceReportState::request(range()); }, std::move(registerFun),
        parent)
{
    // Set before begin(), so that the first reply already finds where to go.
    load().setAdopt([this](const Json &reply) { return m_state.adopt(reply); });
    begin();
}

void BalanceReport::fillBody(QVBoxLayout *body)
{
    auto *heading = new QHBoxLayout;
    heading->setSpacing(0);
    heading->addWidget(balanceCell(tr_("txt_opening_balance"), false), 1);
    heading->addWidget(balanceCell(tr_("txt_closing_balance"), false), 1);
    body->addLayout(heading);
    const QString cur = currency();
    for (const Json &day : m_state.days()) {
        // The row keeps its own copy of the day, so a tap does not depend on m_state still holding
        // it.
        body->addWidget(new BalanceDayRow(BalanceReportState::box(day, BalanceReportState::Side::Opening, cur),
            BalanceReportState::box(day, BalanceReportState::Side::Closing, cur), [this, day] { openSummary(day); }));
    }
}

void BalanceReport::openSummary(const Json &day)
{
    // Without a navigator the tap does nothing.
    if (Navigator *nav = m_scope.navigator())
        nav->pushNamed(QStringLiteral("BalanceSummary"), BalanceReportState::summaryArgument(day));
}

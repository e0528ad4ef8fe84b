/*
 * Shows the sales figures of a period picked in a band above the date range bar. A tap opens the
 * chooser, its answer goes through chosen into m_state, and a real change updates the band and
 * reloads through the request given to the base. The same state decides the e-mail's period, while
 * a print takes the held reply and so follows the last load, not the band. The labels must exist
 * before the first load, which is why that load waits for firstStep.
 */
#include "reports/SalesReport.h"

#include "core/AppLocalizations.h"
#include "ui/dialogs/DurationDialog.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace {

ReportScreen::Options salesOptions()
{
    ReportScreen::Options o;
    o.titleKey = "report_sales";
    o.emailType = QStringLiteral("sales");
    o.printable = true;
    o.dateRange = true;
    o.searchIcon = true;
    // The durations are texts of the interface, made in the first step; the load follows them.
    o.loadInFirstStep = true;
    return o;
}

// A grey band the cashier taps to choose the duration.
constexpr QRgb salesDurationBand = 0xFF5A5A5A;

} // namespace

// The request lambda reads m_state, which is built after the base class, so it must not be called
// before the constructor body runs.
SalesReport::SalesReport(AppScope &scope, ReportActions::RegisterFun registerFun, QWidget *parent)
    : ReportScreen(
        scope, salesOptions(), [this] { return m_state.request(range()); }, std::move(registerFun), parent)
{
    m_durationBar = new QWidget;
    m_durationBar->setObjectName(QStringLiteral("durationBar"));
    m_durationBar->setAttribute(Qt::WA_StyledBackground);
    m_durationBar->setStyleSheet(
        QStringLiteral("#durationBar{background:%1;}").arg(QColor::fromRgba(salesDurationBand).name()));
    m_durationBar->setCursor(Qt::PointingHandCursor);
    m_durationBar->setMinimumHeight(48);
    auto *bar = new QHBoxLayout(m_durationBar);
    bar->setContentsMargins(10, 10, 10, 10);
    m_durationLabel = new QLabel;
    m_durationLabel->setObjectName(QStringLiteral("durationLabel"));
    m_durationLabel->setFont(ColorHelper::font(18));
    m_durationLabel->setStyleSheet(QStringLiteral("color:white;background:transparent;"));
    bar->addWidget(m_durationLabel, 1);
    auto *arrow = new QLabel;
    arrow->setPixmap(VelkoIcons::pixmap(VelkoIcons::ArrowDown, Qt::white, 24));
    arrow->setStyleSheet(QStringLiteral("background:transparent;"));
    bar->addWidget(arrow);
    m_durationBar->installEventFilter(this);
    addControlAbove(m_durationBar);
    // No labels exist yet, so the band starts blank and the date range bar hidden.
    showChoice();
    begin();
}

// Runs before the first load, so that the request carries the first duration rather than an empty
// one.
void SalesReport::firstStep()
{
    m_state.makeLabels();
    showChoice();
}

// Must follow every change of the choice in m_state: the band's text and the visibility of the
// date range bar both derive from it.
void SalesReport::showChoice()
{
    m_durationLabel->setText(m_state.selected());
    setDateBarShown(m_state.isCustom());
}

bool SalesReport::eventFilter(QObject *watched, QEvent *event)
{
    // A press dragged off the band and released outside opens nothing, but a release is consumed
    // here whichever button it came from.
    if (watched == m_durationBar && event->type() == QEvent::MouseButtonRelease) {
        const auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() == Qt::LeftButton && m_durationBar->rect().contains(e->position().toPoint()))
            openDialog();
        return true;
    }
    return ReportScreen::eventFilter(watched, event);
}

QCoro::Task<void> SalesReport::openDialog()
{
    // The screen can be destroyed while the chooser is open, so after the wait the members are
    // reached only if this guard still holds.
    QPointer<SalesReport> self(this);
    const QStringList labels = m_state.labels();
    const QString current = m_state.selected();
    const std::optional<QString> picked = co_await DurationDialog::open(this, labels, current);
    if (self && picked)
        chosen(*picked);
}

void SalesReport::chosen(const QString &label)
{
    // Picking the duration already shown stops here and sends no second request.
    if (!m_state.choose(label))
        return;
    showChoice();
    load().reload();
}

void SalesReport::fillBody(QVBoxLayout *body)
{
    addSalesFigures(body);
}

QCoro::Task<void> SalesReport::printClick()
{
    // No held reply, or one without the sales amount, gives no data, and the press ends with a
    // message instead of a slip.
    std::optional<Json> data = SalesReportState::printData(load().held());
    if (!data) {
        noData();
        co_return;
    }
    co_await printSlip(QStringLiteral("p_sales"), std::move(*data));
}

adminAPI::ReportPeriod SalesReport::emailPeriod() const
{
    return m_state.emailPeriod(range());
}

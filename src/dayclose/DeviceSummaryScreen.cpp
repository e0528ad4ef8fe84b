/*
 * Shows sales per pay mode and per item for a chosen time range and prints them.
 * DeviceSummaryState holds the range and the loaded lists; the screen draws from it. Picking a
 * bound changes only the state and the field's text, and a search button then runs getData(),
 * which loads and calls rebuild(). rebuild() throws the result widgets away and makes them again,
 * also when the window changes orientation. Printing takes its data from the same state.
 */
#include "dayclose/DeviceSummaryScreen.h"

#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "printing/OtherPrintReceipt.h"
#include "ui/controls/DateRangeBar.h"
#include "ui/controls/DividerRule.h"
#include "ui/controls/ScrollAreas.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/controls/velkoOrder.h"
#include "ui/fields/VelkoIconField.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A two-digit day, the full month name and a 24-hour clock: five past nine in the evening ends in
// 21:05.
const QString kDeviceFieldFormat = QStringLiteral("dd MMMM yyyy HH:mm");

QLabel *deviceText(const QString &text, int px, bool bold = false)
{
    auto *label = new QLabel(text);
    // Names come from data, so they are shown literally; with automatic detection a name holding
    // tags could be laid out as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(ColorHelper::font(px, bold));
    label->setWordWrap(true);
    return label;
}

} // namespace

DeviceSummaryScreen::DeviceSummaryScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_startText(new VelkoTextController(QString(), this))
    , m_endText(new VelkoTextController(QString(), this))
{
    setObjectName(QStringLiteral("deviceSummary"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::routeBackBar(tr_("item_device_summary"), this, m_scope));
    auto *column = new QVBoxLayout;
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    l->addLayout(column, 1);

    QLabel *info = deviceText(tr_("device_summary_info"), 16, true);
    info->setObjectName(QStringLiteral("deviceSummaryInfo"));
    info->setAlignment(Qt::AlignCenter);
    info->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::color(ColorHelper::k_red).name()));
    column->addWidget(info);

    auto *bar = new DateRangeBar({QStringLiteral("deviceDateBar"), ColorHelper::color(ColorHelper::BASECLR), 8, 10});
    m_startField = DateRangeBar::dayField(
        tr_("start_datetime"), QStringLiteral("startTime"), m_startText, [this] { selectTime(true); });
    m_endField = DateRangeBar::dayField(
        tr_("end_datetime"), QStringLiteral("endTime"), m_endText, [this] { selectTime(false); });
    bar->addField(m_startField);
    bar->addField(m_endField);
    // Both search buttons do the same. The one in the bar serves landscape and the wide one below
    // it portrait; rebuild() decides which is visible.
    m_barSearch = bar->addSearch(true, [this] { getData(); });
    column->addWidget(bar);
    m_wideSearch = DateRangeBar::wideSearch([this] { getData(); });
    column->addWidget(m_wideSearch);

    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(10);
    column->addLayout(m_body, 1);

    // These come last: rebuild(), reached through getData(), uses both search buttons and m_body.
    // The screen so opens with the figures of the state's initial range.
    showBounds();
    getData();
}

void DeviceSummaryScreen::getData()
{
    // rebuild() reads the lists straight afterwards, so load() has to have filled them by the time
    // it returns.
    m_state.load();
    rebuild();
}

void DeviceSummaryScreen::showBounds()
{
    // The state owns the bounds and the fields only mirror them, so this must follow each change
    // of a bound.
    m_startText->setText(m_state.start().toString(kDeviceFieldFormat));
    m_endText->setText(m_state.end().toString(kDeviceFieldFormat));
}

void DeviceSummaryScreen::rebuild()
{
    // Remembered so that resizeEvent() can tell a turn of the window from a mere change of size.
    m_builtPortrait = isPortrait();
    m_barSearch->setVisible(!m_builtPortrait);
    m_wideSearch->setVisible(m_builtPortrait);
    // takeAt() hands over the layout item but not its widget, so both are disposed of here. A
    // stretch has no widget and only its item goes.
    while (QLayoutItem *item = m_body->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    // The old widgets are on their way out, and the early return below creates no new ones, so the
    // pointers must not keep their addresses.
    m_lists = nullptr;
    m_payModePane = m_itemPane = nullptr;
    m_print = nullptr;
    // The pay modes decide whether there is a result: without them neither the items nor the print
    // button appear. The stretch keeps the date bar at the top.
    if (m_state.payModes().isEmpty()) {
        m_body->addStretch(1);
        return;
    }
    const bool withItems = !m_state.items().isEmpty();
    m_lists = new QWidget;
    // In portrait both panes lie under each other in one scroll area. In landscape each has its
    // own and they share the width equally; without items the pay modes take all of it.
    if (m_builtPortrait) {
        auto *content = new QWidget;
        auto *v = new QVBoxLayout(content);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(10);
        m_payModePane = payModeRows();
        v->addWidget(m_payModePane);
        if (withItems) {
            m_itemPane = itemRows();
            v->addWidget(m_itemPane);
        }
        v->addStretch(1);
        auto *outer = new QVBoxLayout(m_lists);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(ScrollAreas::upDown(content));
    } else {
        auto *h = new QHBoxLayout(m_lists);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(12);
        m_payModePane = payModeRows();
        h->addWidget(ScrollAreas::upDown(m_payModePane), 1);
        if (withItems) {
            m_itemPane = itemRows();
            h->addWidget(ScrollAreas::upDown(m_itemPane), 1);
        }
    }
    m_body->addWidget(m_lists, 1);
    // The button is added to the body and not to a scroll area, so it stays in view however long
    // the lists are.
    m_print = new VelkoButtonRed(tr_("btn_print"), [this] { print(); });
    m_print->setObjectName(QStringLiteral("print"));
    m_body->addWidget(m_print);
}

QWidget *DeviceSummaryScreen::payModeRows()
{
    const QString currency = m_scope.placeOrderProvider().currency();
    auto *pane = new QWidget;
    pane->setObjectName(QStringLiteral("payModes"));
    auto *v = new QVBoxLayout(pane);
    v->setContentsMargins(4, 0, 4, 0);
    v->setSpacing(2);
    for (const PayModeSale &mode : m_state.payModes()) {
        const QString sales = mode.sales.value_or(QString());
        // The row with totalSalesId is shown as it was given, while the others get the currency
        // and the outlet's decimals. With sales "3" that row reads just 3.
        const QString value
            = mode.typeId == DeviceSummaryState::totalSalesId ? sales : currency + PrintFormat::setFormat(sales);
        v->addWidget(velkoOrder::calRow(mode.type.value_or(QString()), value));
        v->addWidget(DividerRule::make());
    }
    v->addStretch(1);
    return pane;
}

QWidget *DeviceSummaryScreen::itemRows()
{
    const QString currency = m_scope.placeOrderProvider().currency();
    auto *pane = new QWidget;
    pane->setObjectName(QStringLiteral("items"));
    auto *v = new QVBoxLayout(pane);
    v->setContentsMargins(4, 0, 4, 0);
    v->setSpacing(2);
    // The items get a heading because in portrait they follow the pay modes in the same column.
    QLabel *heading = deviceText(tr_("txt_items"), 18, true);
    heading->setAlignment(Qt::AlignCenter);
    heading->setAutoFillBackground(true);
    heading->setStyleSheet(
        QStringLiteral("color:white;background:%1;padding:8px;").arg(ColorHelper::color(ColorHelper::BASECLR).name()));
    v->addWidget(heading);
    for (const RItemSalePojo &item : m_state.items()) {
        v->addWidget(deviceText(item.dishName.value_or(QString()), 18));
        auto *figures = new QHBoxLayout;
        figures->setContentsMargins(0, 0, 0, 4);
        figures->addWidget(deviceText(u"x"_qs + item.quantity.value_or(QString()), 16), 1);
        QLabel *amount = deviceText(currency + PrintFormat::setFormat(item.price.value_or(QString())), 16);
        // deviceText() turns wrapping on; an amount must stay on one line, and the quantity beside
        // it takes the spare width.
        amount->setWordWrap(false);
        amount->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        figures->addWidget(amount);
        v->addLayout(figures);
        v->addWidget(DividerRule::make());
    }
    v->addStretch(1);
    return pane;
}

// Asks for a date and then a time for one bound. Cancelling the date leaves the bound as it was; a
// missing time does not, as picked() is then called without one.
QCoro::Task<void> DeviceSummaryScreen::selectTime(bool start)
{
    // The screen may be destroyed while a picker is open, so self is checked after each wait
    // before any member is touched.
    QPointer<DeviceSummaryScreen> self(this);
    // A copy taken before the waits, so both pickers and the final result start from the same
    // value.
    const QDateTime bound = start ? m_state.start() : m_state.end();
    const std::optional<QDate> date = co_await velkoCustom::chooseDate(
        this, bound.date(), DeviceSummaryState::lastPickable().date(), m_state.firstPickable(start));
    if (!self || !date)
        co_return;
    const std::optional<QTime> time = co_await velkoCustom::chooseTime(this, bound);
    if (!self)
        co_return;
    const QDateTime next = DeviceSummaryState::picked(bound, *date, time);
    if (start)
        m_state.setStart(next);
    else
        m_state.setEnd(next);
    // Only the fields change here. The lists below keep the earlier range until a search loads the
    // new one.
    showBounds();
}

QCoro::Task<void> DeviceSummaryScreen::print()
{
    OtherPrintReceipt::PrintRequest request;
    // The data is taken at the press, before the wait. Nothing touches the screen after it, so no
    // guard like the one in selectTime() is needed.
    request.data = m_state.printData();
    co_await OtherPrintReceipt::printOnce(
        this, m_scope.placeOrderProvider(), PrintFormat::p_devicesummary, std::move(request));
}

void DeviceSummaryScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A turn of the window redraws from the lists already loaded, without loading again; other
    // resizes are left to the layouts.
    if (isPortrait() != m_builtPortrait)
        rebuild();
}

void DeviceSummaryScreen::keyPressEvent(QKeyEvent *event)
{
    // The back keys do what the arrow does.
    if (velkoAppBar::isBackKey(event) || (event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier)) {
        // The key counts as handled even when there is no navigator to go back with. Alt must be
        // the only modifier for the left arrow to count; other keys go on to the base class.
        if (Navigator *nav = m_scope.navigator())
            nav->pop();
        return;
    }
    QWidget::keyPressEvent(event);
}

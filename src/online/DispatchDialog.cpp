/*
 * Lets the user choose between self delivery and a driver, with the decisions held by a
 * DispatchDialogState. Each tap goes to the state and is followed by redraw(), which sets the
 * radios, the driver list and the row colours from it. done() finishes the dialog with either the
 * string "self" or a Waiter in a QVariant, and open() turns that value back into a Choice.
 */
#include "online/DispatchDialog.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "ui/controls/FitScrollArea.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DispatchDialog::DispatchDialog(QList<Waiter> drivers, const Order_DetailPojo &order, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_state(std::move(drivers), order)
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
{
    m_watch->setFallback(context);
    setObjectName(QStringLiteral("dispatchDialog"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 16);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP1(QString(), this));
    // Without this row both radio pointers stay null, and the starting choice made by the state
    // cannot be switched here.
    if (m_state.showsChoiceRow()) {
        // One above the other: side by side, a label in a long language wraps out of its row.
        auto *row = new QVBoxLayout;
        row->setContentsMargins(20, 12, 20, 4);
        row->setSpacing(4);
        if (m_state.offersSelf()) {
            m_self = new VelkoRadio(false, tr_("txt_self"), 18, [this] {
                m_state.chooseSelf();
                redraw();
            });
            row->addWidget(m_self);
        }
        m_viaDriver = new VelkoRadio(false, tr_("via_driver"), 18, [this] {
            // With no drivers the state refuses and self delivery stays chosen. redraw() runs
            // after a refusal too, so both radios show what the state holds.
            if (!m_state.chooseViaDriver())
                ApiResponse::showMsg(tr_("empty_driver_list"));
            redraw();
        });
        row->addWidget(m_viaDriver);
        // m_self is null for a customer-app order, which gets only the driver radio.
        for (VelkoRadio *r : {m_self, m_viaDriver})
            if (r)
                r->setMinimumHeight(48);
        l->addLayout(row);
    }
    // Built even when self delivery is the starting choice, because redraw() only shows or hides
    // it.
    m_drivers = new QWidget;
    auto *list = new QVBoxLayout(m_drivers);
    list->setContentsMargins(20, 8, 20, 0);
    list->setSpacing(0);
    QLabel *heading = new QLabel(tr_("select_driver"));
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    heading->setFont(ColorHelper::font(16));
    heading->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::theme().text.name()));
    list->addWidget(heading);
    auto *scroll = new FitScrollArea;
    scroll->viewport()->setAutoFillBackground(false);
    auto *rows = new QWidget;
    rows->setStyleSheet(QStringLiteral("background:transparent;"));
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QList<Waiter> &all = m_state.drivers();
    // The index ties three things together: the state's driver list, m_driverRows and chosen().
    // Rows must be added in list order, one per driver, or a tap would choose or highlight the
    // wrong one.
    for (int i = 0; i < all.size(); ++i) {
        auto *driver = new QPushButton(all.at(i).userName);
        driver->setCursor(Qt::PointingHandCursor);
        driver->setFont(ColorHelper::font(18));
        driver->setMinimumHeight(52);
        connect(driver, &QPushButton::clicked, this, [this, i] {
            m_state.chooseDriver(i);
            redraw();
        });
        column->addWidget(driver);
        m_driverRows << driver;
    }
    scroll->setWidget(rows);
    list->addWidget(scroll, 1);
    l->addWidget(m_drivers, 1);
    const int bottomMargin = 0;
    const bool rounded = true;
    m_done = new VelkoButton(
        tr_("done").toUpper(), [this] { done(); }, bottomMargin, nullptr, rounded);
    m_done->setObjectName(QStringLiteral("dispatchDone"));
    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(20, 12, 20, 0);
    actions->addWidget(m_done);
    l->addLayout(actions);
    // Runs once all the widgets exist, as it uses m_drivers without a null check; it brings them
    // to the state's starting choice.
    redraw();
    fitScreen(m_watch->screen());
}

// The arguments are taken by value, so they live in the coroutine itself and do not depend on the
// caller's objects.
QCoro::Task<std::optional<DispatchDialogState::Choice>> DispatchDialog::open(
    QWidget *context, QList<Waiter> drivers, Order_DetailPojo order)
{
    const std::optional<QVariant> v
        = co_await velkoAlert::openAlertDialog(context, new DispatchDialog(std::move(drivers), order, context));
    // Must match what done() passes to finish(): a string for self delivery, a Waiter for a
    // driver. A dialog closed without a value falls through to none.
    if (v && v->typeId() == QMetaType::QString && v->toString() == u"self")
        co_return DispatchDialogState::Choice {true, std::nullopt};
    if (v && v->canConvert<Waiter>())
        co_return DispatchDialogState::Choice {false, v->value<Waiter>()};
    co_return std::nullopt;
}

void DispatchDialog::redraw()
{
    const bool self = m_state.isSelfDelivery();
    if (m_self)
        m_self->setSelected(self);
    if (m_viaDriver)
        m_viaDriver->setSelected(!self);
    m_drivers->setVisible(!self);
    const VelkoTheme &t = ColorHelper::theme();
    const QColor chosen = ColorHelper::color(ColorHelper::BTNBGCLR);
    for (int i = 0; i < m_driverRows.size(); ++i) {
        // chosen() is an optional, and an empty one equals no index, so no row is highlighted
        // before the first tap on a driver.
        const bool on = m_state.chosen() == i;
        m_driverRows.at(i)->setStyleSheet(
            QStringLiteral("QPushButton{background:transparent;border:none;border-bottom:1px solid %1;color:%2;"
                           "padding:0 4px;}")
                .arg(t.divider.name(), (on ? chosen : t.text).name()));
    }
}

void DispatchDialog::done()
{
    const std::optional<DispatchDialogState::Choice> choice = m_state.done();
    // Empty only when a driver is wanted and none is tapped yet; the dialog stays open for the
    // choice.
    if (!choice) {
        ApiResponse::showMsg(tr_("driver_not_select"));
        return;
    }
    // The driver may be dereferenced in the other branch because the state sets it whenever self
    // is false.
    if (choice->self)
        VelkoDialog::finish(this, QStringLiteral("self"));
    else
        VelkoDialog::finish(this, QVariant::fromValue(*choice->driver));
}

void DispatchDialog::fitScreen(QSize screen)
{
    // Never wider than a 2.5th of the screen, yet wide enough for its two choices.
    const int most = qMax(320, int(screen.width() / 2.5));
    // A screen 1920 wide gives 320 to 768. At 600 the 2.5th is just 240, so both limits become
    // 320; at 340 both shrink to 308 to keep the margin of 32.
    setMaximumWidth(qMin(most, screen.width() - 32));
    setMinimumWidth(qMin(320, screen.width() - 32));
}

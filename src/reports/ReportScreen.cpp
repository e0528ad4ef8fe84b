/*
 * Builds the frame reports share: an app bar, a tool row, controls such as the date bar, and pages
 * that switch between the load's states and the body. begin() starts the load and a delayed first
 * step, in which the screen hands over its e-mail and print actions. When the load or the order
 * provider reports a change, rebuild() lays the body out afresh through fillBody(). turn() picks
 * the controls that suit the orientation. Coroutines that use the screen after a wait hold it by
 * QPointer, as it may close meanwhile.
 */
#include "reports/ReportScreen.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "printing/OtherPrintReceipt.h"
#include "reports/ReportRows.h"
#include "reports/ReportText.h"
#include "reports/SendEmailDialog.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/DateRangeBar.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/fields/VelkoIconField.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One port for all report screens, empty until setPrintPort() fills it; printSlip() takes an empty
// port as the sign to print by itself.
ReportScreen::PrintPort &reportPrintPort()
{
    static ReportScreen::PrintPort port;
    return port;
}

// Without an icon the tip itself becomes the button's text.
QToolButton *reportBarButton(const QString &name, const QString &tip, std::optional<VelkoIcons::Kind> icon)
{
    return icon ? velkoAppBar::iconAction(name, *icon, tip, 26, true) : velkoAppBar::textAction(name, tip);
}

} // namespace

// Lays out the frame only. The body stays empty until rebuild() runs, which begin() sees to.
ReportScreen::ReportScreen(AppScope &scope, Options options, ReportLoad::Request request,
    ReportActions::RegisterFun registerFun, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_options(std::move(options))
    , m_registerFun(std::move(registerFun))
    , m_load(std::move(request))
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    QList<QWidget *> actions;
    if (m_options.printable) {
        m_printerButton
            = reportBarButton(QStringLiteral("printerSettings"), tr_("printer_settings"), VelkoIcons::Settings);
        connect(m_printerButton, &QToolButton::clicked, this, [this] {
            if (Navigator *nav = m_scope.navigator())
                nav->pushNamed(QStringLiteral("PrinterScreen"), QStringLiteral("cash"));
        });
        m_printButton = reportBarButton(QStringLiteral("print"), tr_("btn_print"), VelkoIcons::Print);
        connect(m_printButton, &QToolButton::clicked, this, [this] { runPrint(this); });
        actions << m_printerButton << m_printButton;
    }
    if (!m_options.emailType.isEmpty()) {
        m_emailButton = reportBarButton(QStringLiteral("email"), tr_("txt_send_email"), VelkoIcons::Mail);
        connect(m_emailButton, &QToolButton::clicked, this, [this] { runEmail(this); });
        actions << m_emailButton;
    }
    if (refreshes()) {
        m_refreshBar = reportBarButton(QStringLiteral("refresh"), tr_("txt_refresh"), std::nullopt);
        connect(m_refreshBar, &QToolButton::clicked, this, &ReportScreen::refresh);
        actions << m_refreshBar;
    }
    m_appBar = velkoAppBar::backBar(
        tr_(m_options.titleKey), this, [this] { back(); }, actions);
    l->addWidget(m_appBar);

    // In landscape the list's title bar carries the actions; the refresh stays with the report.
    m_toolRow = new QWidget;
    m_toolRow->setObjectName(QStringLiteral("reportTools"));
    m_toolRow->setAttribute(Qt::WA_StyledBackground);
    m_toolRow->setStyleSheet(
        QStringLiteral("#reportTools{background:%1;}").arg(ColorHelper::color(ColorHelper::BASECLR).name()));
    auto *tools = new QHBoxLayout(m_toolRow);
    tools->setContentsMargins(8, 0, 8, 0);
    tools->addStretch(1);
    // Made even for a report that does not refresh, as turn() then keeps the whole row hidden.
    m_refreshRow = reportBarButton(QStringLiteral("refresh"), tr_("txt_refresh"), std::nullopt);
    connect(m_refreshRow, &QToolButton::clicked, this, &ReportScreen::refresh);
    tools->addWidget(m_refreshRow);
    l->addWidget(m_toolRow);

    m_controls = new QVBoxLayout;
    m_controls->setContentsMargins(0, 0, 0, 0);
    m_controls->setSpacing(0);
    l->addLayout(m_controls);
    if (m_options.dateRange) {
        m_dateBar = makeDateBar();
        m_controls->addWidget(m_dateBar);
    }

    m_pages = new ReplyPages([this] { m_load.reload(); });
    // Added behind the pages that ReplyPages brings along, so its index is FirstOwn, the number
    // rebuild() uses for the body.
    m_bodyPage = new QWidget;
    auto *page = new QVBoxLayout(m_bodyPage);
    page->setContentsMargins(0, 0, 0, 0);
    if (m_options.bodyScrolls) {
        m_scroll = new QScrollArea;
        m_scroll->setObjectName(QStringLiteral("reportBody"));
        m_scroll->setWidgetResizable(true);
        m_scroll->setFrameShape(QFrame::NoFrame);
        page->addWidget(m_scroll);
    }
    m_pages->addWidget(m_bodyPage);
    l->addWidget(m_pages, 1);

    // Connected once the widgets exist, since rebuild() uses the pages, and the watch's turn() the
    // bars.
    connect(&m_load, &ReportLoad::changed, this, &ReportScreen::rebuild);
    connect(&m_scope.placeOrderProvider(), &PlaceOrderProvider::changed, this, &ReportScreen::rebuild);
    m_watch = new ScreenWatch(this, [this](QSize screen) { turn(DimenHelper::isLandscape(screen)); });
    // Stored before turn() is called, which therefore sees no change of orientation and only sets
    // what is visible.
    m_landscape = DimenHelper::isLandscape(m_watch->screen());
    turn(m_landscape);
}

ReportScreen::~ReportScreen()
{
    // Events during the base class's teardown could otherwise still reach the watch, whose
    // callback would call turn() on a screen already partly destroyed.
    removeEventFilter(m_watch);
}

void ReportScreen::setPrintPort(PrintPort port)
{
    reportPrintPort() = std::move(port);
}

void ReportScreen::begin()
{
    // The load starts either here or after the delay, where firstStep() can still prepare
    // something for it.
    if (!m_options.loadInFirstStep)
        m_load.getData();
    rebuild();
    firstStepLater();
}

// Nobody awaits this task: it runs up to the delay within begin() and goes on by itself later, so
// it must check that the screen is still there.
QCoro::Task<void> ReportScreen::firstStepLater()
{
    QPointer<ReportScreen> self(this);
    co_await Platform::clock().delay(firstStepMs);
    if (!self)
        co_return;
    if (m_options.loadInFirstStep) {
        firstStep();
        m_load.getData();
        rebuild();
    }
    // A report without an e-mail type registers nothing, not even its print action.
    if (!m_registerFun || m_options.emailType.isEmpty())
        co_return;
    // The lambdas are not coroutines themselves; they pass the guarded pointer by value into one.
    // An action kept by the list and run after the screen has closed therefore does nothing.
    ReportActions::Action email = [self] { return runEmail(self); };
    // Stays empty for a report that does not print, which the receiver must be ready for.
    ReportActions::Action print;
    if (m_options.printable)
        print = [self] { return runPrint(self); };
    m_registerFun(this, std::move(email), std::move(print));
}

QCoro::Task<void> ReportScreen::runEmail(QPointer<ReportScreen> screen)
{
    if (screen)
        co_await screen->emailDialog();
}

QCoro::Task<void> ReportScreen::runPrint(QPointer<ReportScreen> screen)
{
    if (screen)
        co_await screen->printClick();
}

QCoro::Task<void> ReportScreen::emailDialog()
{
    co_await SendEmailDialog::open(this, m_options.emailType, emailPeriod());
}

QCoro::Task<void> ReportScreen::printClick()
{
    co_return;
}

// Uses the range as it stands in the fields, so dates picked but not yet searched count too.
// Without a date range both dates keep their defaults.
adminAPI::ReportPeriod ReportScreen::emailPeriod() const
{
    adminAPI::ReportPeriod period;
    if (m_options.dateRange) {
        period.startDate = m_range.startSent();
        period.endDate = m_range.endSent();
    }
    return period;
}

QCoro::Task<void> ReportScreen::printSlip(QString jobId, Json data)
{
    if (const PrintPort &port = reportPrintPort()) {
        // A copy, because setPrintPort() may replace the shared port while this call is still
        // waiting.
        PrintPort call = port;
        co_await call(this, std::move(jobId), std::move(data));
        co_return;
    }
    OtherPrintReceipt::PrintRequest request;
    request.data = std::move(data);
    co_await OtherPrintReceipt::printOnce(this, m_scope.placeOrderProvider(), std::move(jobId), std::move(request));
}

void ReportScreen::noData()
{
    ApiResponse::showMsg(tr_("txt_no_data"));
}

QString ReportScreen::currency() const
{
    return m_scope.placeOrderProvider().currency();
}

QString ReportScreen::money(const QString &amount) const
{
    return ReportText::money(currency(), amount);
}

QString ReportScreen::money(const Json &map, const char *key) const
{
    return ReportText::money(currency(), map, key);
}

// Goes in at index 0, above the date bar; of several controls added this way the last stands on
// top.
void ReportScreen::addControlAbove(QWidget *control)
{
    m_controls->insertWidget(0, control);
}

// Adds the figures in any case, then the dishes if there are some. The result tells whether a dish
// list was added, so false does not mean an empty body.
bool ReportScreen::addSalesFigures(QVBoxLayout *body)
{
    const Json &reply = m_load.reply();
    auto *figures = new QWidget;
    auto *f = new QVBoxLayout(figures);
    f->setContentsMargins(15, 15, 15, 15);
    f->setSpacing(0);
    f->addWidget(new Report_Item(tr_("txt_orders"), ReportText::plain(reply, "total_orders"), true));
    f->addWidget(new Report_Item(tr_("txt_sales_amount"), money(reply, "total_sales_amount"), true));
    for (const Json &mode : ReportText::list(reply, "pay_mode_sales"))
        f->addWidget(new Report_Item(ReportText::plain(mode, "type"), money(mode, "sales"), true));
    f->addWidget(new Report_Item(tr_("txt_cash_in"), money(reply, "cash_in"), true));
    f->addWidget(new Report_Item(tr_("txt_cash_out"), money(reply, "cash_out"), true));
    body->addWidget(figures);
    const Json dishes = ReportText::list(reply, "dish_list");
    if (dishes.empty())
        return false;
    auto *header = new QLabel(tr_("txt_top_dishes"));
    header->setObjectName(QStringLiteral("topDishes"));
    header->setFont(ColorHelper::font(18, true));
    header->setContentsMargins(20, 10, 20, 10);
    header->setAutoFillBackground(true);
    header->setStyleSheet(
        QStringLiteral("#topDishes{background:%1;}").arg(ColorHelper::theme().card.name(QColor::HexArgb)));
    body->addWidget(header);
    auto *list = new QWidget;
    auto *d = new QVBoxLayout(list);
    d->setContentsMargins(15, 15, 15, 15);
    d->setSpacing(0);
    for (const Json &dish : dishes) {
        d->addWidget(new Report_Dish(
            ReportText::plain(dish, "dish_name"), ReportText::plain(dish, "count"), money(dish, "total_amount")));
    }
    body->addWidget(list);
    return true;
}

void ReportScreen::setDateBarShown(bool shown)
{
    if (m_dateBar)
        m_dateBar->setVisible(shown);
}

QToolButton *ReportScreen::refreshButton() const
{
    if (!refreshes())
        return nullptr;
    // Two refresh buttons exist, one in each bar; this is the one meant for the present
    // orientation.
    return m_landscape ? m_refreshRow : m_refreshBar;
}

QWidget *ReportScreen::searchButton() const
{
    // The icon serves both orientations, so it comes before any check of how the screen is turned.
    if (m_iconSearch)
        return m_iconSearch;
    if (!m_barSearch)
        return nullptr;
    if (m_landscape)
        return m_barSearch;
    return m_wideSearch;
}

QWidget *ReportScreen::makeDateBar()
{
    // The fields start empty. rebuild() writes the dates into them, and takes a null m_startText
    // to mean that there is no date bar.
    m_startText = new VelkoTextController({}, this);
    m_endText = new VelkoTextController({}, this);
    m_startField = DateRangeBar::dayField(
        tr_("txt_start_date"), QStringLiteral("startDate"), m_startText, [this] { pickDate(true); });
    m_endField = DateRangeBar::dayField(
        tr_("txt_end_date"), QStringLiteral("endDate"), m_endText, [this] { pickDate(false); });
    return makeFieldBar({m_startField, m_endField});
}

void ReportScreen::addFieldBar(const QList<QWidget *> &fields)
{
    m_dateBar = makeFieldBar(fields);
    m_controls->addWidget(m_dateBar);
    // This bar may come after the constructor's own turn(), so the call is repeated to show the
    // right one of its two search buttons. The orientation is unchanged, so the body is not built
    // again.
    turn(m_landscape);
}

QWidget *ReportScreen::makeFieldBar(const QList<QWidget *> &fields)
{
    auto *host = new QWidget;
    auto *v = new QVBoxLayout(host);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *bar = new DateRangeBar({QStringLiteral("dateBar"), ColorHelper::color(ColorHelper::BASECLR), 0, 10});
    for (QWidget *field : fields)
        bar->addField(field);
    // With the icon the method ends early and leaves m_barSearch and m_wideSearch null; turn() and
    // searchButton() tell the two kinds of bar apart by that.
    if (m_options.searchIcon) {
        m_iconSearch = new QToolButton;
        m_iconSearch->setObjectName(QStringLiteral("iconSearch"));
        m_iconSearch->setIcon(VelkoIcons::icon(VelkoIcons::Search, Qt::white, 26));
        m_iconSearch->setIconSize(QSize(26, 26));
        m_iconSearch->setMinimumSize(42, 42);
        m_iconSearch->setAutoRaise(true);
        m_iconSearch->setCursor(Qt::PointingHandCursor);
        m_iconSearch->setToolTip(tr_("txt_search"));
        m_iconSearch->setAccessibleName(tr_("txt_search"));
        m_iconSearch->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;padding:8px;}"));
        connect(m_iconSearch, &QToolButton::clicked, this, &ReportScreen::search);
        bar->row()->addWidget(m_iconSearch);
        v->addWidget(bar);
        return host;
    }
    // Both search buttons are made at once, one in the bar for landscape and a wide one below it
    // for portrait; turn() shows one of them.
    m_barSearch = bar->addSearch(true, [this] { search(); });
    v->addWidget(bar);
    m_wideSearch = DateRangeBar::wideSearch([this] { search(); });
    v->addWidget(m_wideSearch);
    return host;
}

QCoro::Task<void> ReportScreen::pickDate(bool start)
{
    // The dialog can stay open for long, and the screen may be gone when it answers. A cancelled
    // dialog gives no date and leaves the range alone.
    QPointer<ReportScreen> self(this);
    const QDate initial = start ? m_range.start() : m_range.end();
    const QDate last = ReportRange::today();
    const std::optional<QDate> picked = co_await velkoCustom::chooseDate(this, initial, last, ReportRange::firstDay());
    if (!self || !picked)
        co_return;
    if (start)
        m_range.setStart(*picked);
    else
        m_range.setEnd(*picked);
    // Writes the new date into its field; no load is started here.
    rebuild();
}

void ReportScreen::turn(bool landscape)
{
    // Compared before the member is overwritten, as the rebuild below depends on it.
    const bool changed = landscape != m_landscape;
    m_landscape = landscape;
    // In landscape the bar gives way to the list's title bar, except on a standalone screen.
    m_appBar->setVisible(!landscape || m_options.standalone);
    m_toolRow->setVisible(landscape && refreshes());
    if (m_barSearch) {
        m_barSearch->setVisible(landscape);
        m_wideSearch->setVisible(!landscape);
    }
    // A body laid out for the other orientation is laid out again.
    if (changed && m_content)
        rebuild();
}

void ReportScreen::rebuild()
{
    if (m_startText) {
        m_startText->setText(ReportRange::shown(m_range.start()));
        m_endText->setText(ReportRange::shown(m_range.end()));
    }
    // The pane's number is used directly as a page index. The assertion covers the body only; the
    // panes before it must keep the same order as the pages of ReplyPages.
    static_assert(int(ReportLoad::Pane::Body) == ReplyPages::FirstOwn);
    m_pages->setCurrentIndex(int(m_load.pane()));
    // The old body stays in place behind the other page, and is replaced when a reply brings the
    // body back.
    if (m_load.pane() != ReportLoad::Pane::Body)
        return;
    // A new body each time; the old one goes later, as a tap inside it may have asked for this.
    if (m_content) {
        // Hidden at once, so that it takes no room beside the new body while it waits to be
        // deleted.
        m_content->hide();
        m_content->deleteLater();
    }
    // setWidget() deletes the widget the area still holds on the spot, which would undo the
    // delayed deletion above; taking it out first prevents that.
    if (m_scroll)
        m_scroll->takeWidget();
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("reportContent"));
    auto *body = new QVBoxLayout(m_content);
    body->setContentsMargins(16, 12, 16, 12);
    body->setSpacing(0);
    fillBody(body);
    if (m_options.bodyScrolls) {
        // Keeps a short body at the top of the scroll area. A body that does not scroll gets no
        // stretch and can fill the page.
        body->addStretch(1);
        m_scroll->setWidget(m_content);
    } else {
        m_bodyPage->layout()->addWidget(m_content);
    }
}

void ReportScreen::back()
{
    Navigator *nav = m_scope.navigator();
    // Shown in the list's pane, the report is no page of its own: the list's way back is the list's.
    if (nav && nav->currentPage() == this)
        nav->pop();
}

void ReportScreen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 && refreshes()) {
        refresh();
        return;
    }
    // In the list's pane this bar is hidden, so the key is left to the base class, which passes it
    // up to the list. isVisibleTo() asks about the bar within this screen, whether or not the
    // screen itself is showing.
    if (velkoAppBar::isBackKey(event) && m_appBar->isVisibleTo(this)) {
        back();
        return;
    }
    QWidget::keyPressEvent(event);
}

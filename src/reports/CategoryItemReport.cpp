/*
 * Joins two report replies into one held map and shows it as two boxes with a row of name,
 * quantity and amount for each entry. bothLists fetches and pairs the replies, heldOf settles what
 * is kept of them, and both the boxes and the printed slip read their lists from that held map.
 */
#include "reports/CategoryItemReport.h"

#include "core/AppLocalizations.h"
#include "reports/ReportRows.h"
#include "reports/ReportText.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

ReportScreen::Options catItemOptions()
{
    ReportScreen::Options o;
    o.titleKey = "report_category_item";
    o.emailType = QStringLiteral("cat_item");
    o.printable = true;
    o.dateRange = true;
    // In landscape each box scrolls inside itself; in portrait the report lays out its own scroll.
    o.bodyScrolls = false;
    return o;
}

} // namespace

CategoryItemReport::CategoryItemReport(AppScope &scope, ReportActions::RegisterFun registerFun, QWidget *parent)
    : ReportScreen(
        scope, catItemOptions(), [this] { return bothLists(range().startSent(), range().endSent()); },
        std::move(registerFun), parent)
{
    load().setAdopt(&CategoryItemReport::heldOf);
    begin();
}

// The dates are taken by value, because the coroutine needs them again after its first wait, when
// the caller's own values may be gone.
QCoro::Task<Json> CategoryItemReport::bothLists(QString startDate, QString endDate)
{
    const Json categories = co_await adminAPI::categoryReport(startDate, endDate);
    // The items are asked only once the categories have answered.
    const Json items = co_await adminAPI::itemReport(startDate, endDate);
    // Each inner pair begins with a string, so the braces make an object and not an array.
    co_return Json {{"cat", categories}, {"items", items}};
}

// The categories' reply alone decides whether there is a new state: if it is neither a list nor a
// map, nothing is adopted even when the items came. If it is a map with a code of 101 and the
// items are a list of three, the result keeps the code, has an empty "cat" and holds the three
// items.
std::optional<Json> CategoryItemReport::heldOf(const Json &pair)
{
    const Json &categories = pair.value("cat", Json());
    const Json &items = pair.value("items", Json());
    Json held;
    if (categories.is_array())
        held = Json::object();
    else if (categories.is_object())
        held = categories;
    else
        return std::nullopt;
    // Written after the map was copied, so a "cat" or "items" of its own is replaced and both keys
    // hold lists from here on.
    held["cat"] = categories.is_array() ? categories : Json::array();
    held["items"] = items.is_array() ? items : Json::array();
    return held;
}

std::optional<Json> CategoryItemReport::printData(const Json &held)
{
    const Json items = ReportText::list(held, "items");
    const Json categories = ReportText::list(held, "cat");
    // One empty list does not stop the slip; it is printed with the other list filled.
    if (items.empty() && categories.empty())
        return std::nullopt;
    return Json {{"items", items}, {"cat", categories}};
}

QCoro::Task<void> CategoryItemReport::printClick()
{
    // This is a copy of the held lists, so a load that ends during printing does not change the
    // slip.
    std::optional<Json> data = printData(load().reply());
    if (!data) {
        noData();
        co_return;
    }
    co_await printSlip(QStringLiteral("p_catitem"), std::move(*data));
}

// Looked up by object name at each call, so no pointer to a box of an earlier fill is kept; null
// while there is no content.
QWidget *CategoryItemReport::itemBox() const
{
    return bodyContent() ? bodyContent()->findChild<QWidget *>(QStringLiteral("itemBox")) : nullptr;
}

QWidget *CategoryItemReport::categoryBox() const
{
    return bodyContent() ? bodyContent()->findChild<QWidget *>(QStringLiteral("categoryBox")) : nullptr;
}

// nameKey is the field with the row's name, which differs between the two lists. With scrolls set,
// the rows get a scroll area of their own under the fixed header; otherwise the frame grows with
// its rows and the caller has to provide the scrolling.
QWidget *CategoryItemReport::box(
    const QString &name, const QString &title, const Json &entries, const char *nameKey, bool scrolls)
{
    auto *frame = new QFrame;
    frame->setObjectName(name);
    // The selector limits the border to the frame; without it the widgets inside would be given
    // one too.
    frame->setStyleSheet(QStringLiteral("#%1{background:%2;border:1px solid %3;}")
                             .arg(name, ColorHelper::theme().pageBg.name(), ColorHelper::theme().divider.name()));
    auto *l = new QVBoxLayout(frame);
    l->setContentsMargins(1, 1, 1, 1);
    l->setSpacing(0);
    auto *header = new QLabel(title);
    header->setObjectName(QStringLiteral("boxHeader"));
    header->setAlignment(Qt::AlignCenter);
    header->setFont(ColorHelper::font(18));
    header->setContentsMargins(10, 10, 10, 10);
    header->setStyleSheet(QStringLiteral("#boxHeader{color:white;background:%1;border:none;}")
                              .arg(ColorHelper::color(ColorHelper::BASECLR).name()));
    l->addWidget(header);
    auto *rows = new QWidget;
    rows->setObjectName(QStringLiteral("boxRows"));
    auto *r = new QVBoxLayout(rows);
    r->setContentsMargins(10, 10, 10, 10);
    r->setSpacing(0);
    for (const Json &entry : entries) {
        r->addWidget(new Report_Dish(
            ReportText::plain(entry, nameKey), ReportText::plain(entry, "quantity"), money(entry, "total_amount")));
    }
    if (!scrolls) {
        l->addWidget(rows);
        return frame;
    }
    // Takes up the spare height, so a short list stays at the top instead of spreading out.
    r->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("boxScroll"));
    // Lets the rows follow the width of the scroll area rather than keep their own.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(rows);
    l->addWidget(scroll, 1);
    return frame;
}

void CategoryItemReport::fillBody(QVBoxLayout *body)
{
    const Json &held = load().reply();
    const Json items = ReportText::list(held, "items");
    const Json categories = ReportText::list(held, "cat");
    body->setContentsMargins(10, 13, 10, 10);
    if (isLandscape()) {
        auto *row = new QHBoxLayout;
        row->setSpacing(13);
        // Equal stretch gives both boxes the same width where their contents allow it: a body 1033
        // wide loses 20 to the margins and 13 to the gap, which leaves 500 for each.
        row->addWidget(box(QStringLiteral("itemBox"), tr_("txt_items"), items, "dish_name", true), 1);
        row->addWidget(box(QStringLiteral("categoryBox"), tr_("categories"), categories, "cuisine_name", true), 1);
        body->addLayout(row, 1);
        return;
    }
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("reportBody"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *both = new QWidget;
    auto *b = new QVBoxLayout(both);
    b->setContentsMargins(0, 0, 0, 0);
    b->setSpacing(13);
    b->addWidget(box(QStringLiteral("itemBox"), tr_("txt_items"), items, "dish_name", false));
    b->addWidget(box(QStringLiteral("categoryBox"), tr_("categories"), categories, "cuisine_name", false));
    // Keeps both boxes at their natural height when they are shorter than the screen.
    b->addStretch(1);
    scroll->setWidget(both);
    body->addWidget(scroll, 1);
}

/*
 * Lists the dishes of one fixed year, month and day as a page of its own. The base runs the load,
 * m_state's adopt splits the dish list from the reply, and fillBody draws the rows from m_state,
 * not from the held reply.
 */
#include "reports/SortDishScreen.h"

#include "reports/ReportRows.h"
#include "reports/ReportText.h"

#include <QVBoxLayout>

namespace {

ReportScreen::Options sortDishOptions()
{
    ReportScreen::Options o;
    o.titleKey = "txt_top_dishes";
    o.standalone = true;
    return o;
}

} // namespace

SortDishScreen::SortDishScreen(AppScope &scope, QString year, QString mon, QString day, QWidget *parent)
    : ReportScreen(
        scope, sortDishOptions(), [this] { return m_state.request(); }, {}, parent)
    , m_state(std::move(year), std::move(mon), std::move(day))
{
    // Set before begin, which starts the first load: the service answers with a plain list, and
    // adopt has to turn it into a held map.
    load().setAdopt([this](const Json &reply) { return m_state.adopt(reply); });
    begin();
}

void SortDishScreen::fillBody(QVBoxLayout *body)
{
    for (const Json &dish : m_state.dishes())
        body->addWidget(
            new Report_Dish(ReportText::plain(dish, "dish_name"), ReportText::plain(dish, "count"), QString()));
}

/*
 * Loads the categories and steers the tab selection. The delayed first load and setMenu both run
 * setMenuTask, which filters the list, corrects the selection and hands over to cuisineClick. That
 * step switches the dish area off, waits and switches it on again, with changed() telling the
 * panel each time.
 */
#include "orderentry/MenuUIState.h"

#include "catalog/DBCuisine.h"
#include "core/PlaceOrderProvider.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QPointer>

MenuUIState::MenuUIState(std::function<QString()> catIds, QObject *parent)
    : QObject(parent)
    , m_catIds(std::move(catIds))
{ }

MenuUIState::~MenuUIState() = default;

QList<CuisinePojo> MenuUIState::keptCategories(const QList<CuisinePojo> &all, const QStringList &showCategory)
{
    // Equal counts are taken as "all shown" without comparing ids; otherwise catalog order is
    // kept, not the order of showCategory.
    if (showCategory.isEmpty() || showCategory.size() == all.size())
        return all;
    QList<CuisinePojo> kept;
    for (const CuisinePojo &c : all)
        if (showCategory.contains(c.cuisineId.value_or(QString())))
            kept.append(c);
    return kept;
}

QCoro::Task<void> MenuUIState::start()
{
    // The panel may be destroyed during the delay, so members are touched only after this pointer
    // is checked.
    QPointer<MenuUIState> self(this);
    co_await Platform::clock().delay(FIRST_LOAD_MS);
    if (!self)
        co_return;
    co_await setMenuTask(m_catIds ? m_catIds() : QString());
}

QCoro::Task<void> MenuUIState::setMenuTask(QString catIds)
{
    const QList<CuisinePojo> all = DBCuisine::getCuisines(true, catIds);
    const PlaceOrderState *screen = PlaceOrderState::current();
    const QStringList shown = screen ? screen->provider().showCategory() : QStringList();
    m_categories = keptCategories(all, shown);
    // The selection is kept by index, not by category; a shorter list sends it back to the first
    // tab.
    if (m_selectedTab >= m_categories->size())
        m_selectedTab = 0;
    cuisineClick();
    emit changed();
    co_return;
}

void MenuUIState::setMenu(const QString &categoryIds)
{
    setMenuTask(categoryIds);
}

void MenuUIState::changeTab(int index)
{
    if (!m_categories || index == 0 || index < 0 || index >= m_categories->size())
        return;
    m_selectedTab = index;
    cuisineClick();
    emit changed();
}

void MenuUIState::tabClick(int index)
{
    if (!m_categories || index < 0 || index >= m_categories->size())
        return;
    m_selectedTab = index;
    cuisineClick();
}

QCoro::Task<void> MenuUIState::cuisineClick()
{
    QPointer<MenuUIState> self(this);
    // With clicks 20 ms apart, the first wait resumes holding 1 while the counter is 2, and ends
    // there.
    const int mine = ++m_switches;
    m_dishAreaOn = false;
    emit changed();
    co_await Platform::clock().delay(SWITCH_MS);
    // A later switch brings its own dish area; this one is dropped.
    if (!self || mine != self->m_switches)
        co_return;
    m_dishAreaOn = true;
    emit changed();
}

QString MenuUIState::selectedCuisineId() const
{
    if (!m_categories || m_selectedTab < 0 || m_selectedTab >= m_categories->size())
        return QString();
    return m_categories->at(m_selectedTab).cuisineId.value_or(QString());
}

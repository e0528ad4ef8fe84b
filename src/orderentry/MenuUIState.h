#pragma once

#include "catalog/CuisinePojo.h"
#include "orderentry/PlaceOrderState.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>
#include <optional>

// The menu panel without its widgets: the categories of the catalog as tabs, the selected tab and
// the switch that brings a fresh dish area in after a category change. The order screen keeps one
// for as long as it lives, whatever its layout.
class MenuUIState : public QObject, public PlaceOrderState::MenuPanel
{
    Q_OBJECT
public:
    static constexpr int FIRST_LOAD_MS = 10;
    static constexpr int SWITCH_MS = 50;

    // `catIds` is the panel's own category filter, read when the first load runs.
    explicit MenuUIState(std::function<QString()> catIds, QObject *parent = nullptr);
    ~MenuUIState() override;

    // The categories to show of those given: all of them when the list is empty or names as many
    // ids as there are categories, else only the listed ones.
    static QList<CuisinePojo> keptCategories(const QList<CuisinePojo> &all, const QStringList &showCategory);

    // The first load, FIRST_LOAD_MS after the panel is shown.
    QCoro::Task<void> start();
    QCoro::Task<void> setMenuTask(QString catIds);
    QCoro::Task<void> cuisineClick();
    void tabClick(int index);

    void setMenu(const QString &categoryIds) override;
    void changeTab(int index) override;
    int selectedTab() const override { return m_selectedTab; }
    void selectFirstTab() override { m_selectedTab = 0; }

    // Absent until first loaded.
    const std::optional<QList<CuisinePojo>> &categories() const { return m_categories; }
    // Off while a category switch is under way.
    bool dishAreaOn() const { return m_dishAreaOn; }
    // The category the dish area shows; empty when there is none.
    QString selectedCuisineId() const;

signals:
    // The panel should be built again.
    void changed();

private:
    std::function<QString()> m_catIds;
    std::optional<QList<CuisinePojo>> m_categories;
    int m_selectedTab = 0;
    bool m_dishAreaOn = true;
    int m_switches = 0; // only the latest switch brings its dish area in
};

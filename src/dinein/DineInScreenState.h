#pragma once

#include "dinein/ActiveTablePojo.h"
#include "dinein/SectionPojo.h"
#include "dinein/TablePojo.h"

#include <QList>
#include <optional>

class WaiterService;

// What the local table screen does without any widget: its settings, the repair of busy flags,
// the section choice and the three lists, and the grid the parts are laid out in.
class DineInScreenState
{
public:
    int cardsPerRow = 0; // 0: not decided yet
    std::optional<QList<SectionPojo>> sections;
    std::optional<SectionPojo> selectedSection;
    std::optional<QList<ActiveTablePojo>> runningTables;
    std::optional<QList<TablePojo>> freeTables;
    std::optional<QList<ActiveTablePojo>> otherSittings;
    bool showOtherSittings = false;
    WaiterService *orderServer = nullptr; // attached once seen running

    bool loaded() const { return runningTables && freeTables && otherSittings; }

    // At a build: 1 card per row in portrait, 3 in landscape, when not decided yet.
    void decideGrid(bool landscape);
    // Settings, repair of busy flags, sections (the first selected once), then fetchTbl.
    void getData();
    // The three lists for the selected section; asks an attached running server to push them.
    void fetchTbl();
    void selectSection(const SectionPojo &section);
    bool isSelected(const SectionPojo &section) const;

    // Parts grouped into rows of cardsPerRow indices; -1 is an empty cell.
    static QList<QList<int>> modifyList(int count, int cardsPerRow);

    // Pay and split are offered only for an order with lines that are not cancelled.
    static bool hasLines(const ActiveTablePojo &table);
};

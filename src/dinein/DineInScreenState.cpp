#include "dinein/DineInScreenState.h"

#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "dinein/DBSection.h"
#include "dinein/DBTable.h"
#include "dinein/WaiterService.h"
#include "orders/DBOfflineOrder.h"

void DineInScreenState::decideGrid(bool landscape)
{
    if (cardsPerRow == 0)
        cardsPerRow = landscape ? 3 : 1;
}

void DineInScreenState::getData()
{
    showOtherSittings = KeyConst::retriveVal(SettingKey::Sitting);
    const QString row = KeyConst::retriveString(SettingKey::TblRow);
    if (!row.isEmpty()) {
        // The settings screen stores "1" to "3"; any other text keeps the grid as it is.
        bool ok = false;
        const int n = row.toInt(&ok);
        if (ok && n >= 1 && n <= 3)
            cardsPerRow = n;
    }
    if (DBOfflineOrder::getPendingFinish() > 0) {
        const QStringList ids = DBOfflineOrder::getActiveOrders();
        if (!ids.isEmpty() && !DBTable::updateStatusList(ids.join(QLatin1Char(','))))
            qWarning("dine-in: busy flags of tables %s not repaired", qPrintable(ids.join(QLatin1Char(','))));
    }
    sections = DBSection::getSections();
    if (!sections->isEmpty() && !selectedSection)
        selectedSection = sections->first();
    fetchTbl();
}

void DineInScreenState::fetchTbl()
{
    runningTables = DBTable::getActiveTables(selectedSection);
    freeTables = DBTable::getInActiveTables(selectedSection);
    otherSittings = DBTable::getCustomTables();
    if (orderServer && orderServer->running())
        orderServer->refreshData();
}

void DineInScreenState::selectSection(const SectionPojo &section)
{
    selectedSection = section;
    fetchTbl();
}

bool DineInScreenState::isSelected(const SectionPojo &section) const
{
    return selectedSection && selectedSection->id == section.id;
}

QList<QList<int>> DineInScreenState::modifyList(int count, int cardsPerRow)
{
    const int n = qMax(1, cardsPerRow);
    QList<QList<int>> rows;
    for (int i = 0; i < count; i += n) {
        QList<int> row;
        for (int j = 0; j < n; ++j)
            row << (i + j < count ? i + j : -1);
        rows << row;
    }
    return rows;
}

bool DineInScreenState::hasLines(const ActiveTablePojo &table)
{
    return table.lineCount.value_or(0) >= 1;
}

/*
 * Holds the data of the local table screen and writes new running orders. A reload reads the
 * settings, repairs busy flags, settles the section and then fills the three lists from the
 * database, while a change of section refills just the lists. A start takes two steps that share
 * this object: createToken() leaves a number and a token in its fields, and startneworder() copies
 * them into the new row, so the first has to finish before the second runs.
 */
#include "dinein/DineInScreenState.h"

#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "lan/WaiterService.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBSection.h"
#include "orders/DBTable.h"
#include "orders/GenerateToken.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QDateTime>

void DineInScreenState::decideGrid(bool landscape)
{
    // Zero means undecided, so a stored choice or an earlier decision stays as it is when the
    // orientation changes later.
    if (cardsPerRow == 0)
        cardsPerRow = landscape ? 3 : 1;
}

int DineInScreenState::storedCardsPerRow(int current)
{
    const QString row = KeyConst::retriveString(SettingKey::TblRow);
    // The settings screen stores "1" to "3"; any other text keeps the grid as it is.
    bool ok = false;
    // Empty or non-numeric text leaves ok false. With current at 3, "2" gives 2, while "5" and ""
    // both give 3.
    const int n = row.toInt(&ok);
    return ok && n >= 1 && n <= 3 ? n : current;
}

void DineInScreenState::getData()
{
    showOtherSittings = KeyConst::retriveVal(SettingKey::Sitting);
    cardsPerRow = storedCardsPerRow(cardsPerRow);
    // The repair runs before fetchTbl(), so the lists are read with the flags already corrected. A
    // failed repair is logged and the reload goes on.
    if (DBOfflineOrder::getPendingFinish() > 0) {
        const QStringList ids = DBOfflineOrder::getActiveOrders();
        if (!ids.isEmpty() && !DBTable::updateStatusList(ids.join(QLatin1Char(','))))
            qWarning("dine-in: busy flags of tables %s not repaired", qPrintable(ids.join(QLatin1Char(','))));
    }
    sections = DBSection::getSections();
    // An earlier choice survives a reload. When there are no sections and nothing was chosen, the
    // selection stays unset and the queries in fetchTbl() receive it that way.
    if (!sections->isEmpty() && !selectedSection)
        selectedSection = sections->first();
    fetchTbl();
}

void DineInScreenState::fetchTbl()
{
    runningTables = DBTable::getActiveTables(selectedSection);
    freeTables = DBTable::getInActiveTables(selectedSection);
    otherSittings = DBTable::getCustomTables();
    // The server is asked last, after this screen's own lists are read, and only when it is
    // attached and running.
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
    // The selection is a copy of the section, so it is matched by id; with nothing selected the
    // answer is false.
    return selectedSection && selectedSection->id == section.id;
}

QList<QList<int>> DineInScreenState::modifyList(int count, int cardsPerRow)
{
    // At least one cell per row, because a step of 0 would keep the loop below from ending. For 5
    // parts at 3 per row the result is [0, 1, 2] and [3, 4, -1]; 0 parts give no rows.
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

QCoro::Task<void> DineInScreenState::createToken()
{
    GenerateToken generator;
    const QMap<QString, QString> numbers = co_await generator.generateToken();
    QVariantMap logged;
    for (auto it = numbers.constBegin(); it != numbers.constEnd(); ++it)
        logged.insert(it.key(), it.value());
    AppConst::printLog(QVariant(logged));
    // The fields are written after the await, so this object must outlive the task. A key absent
    // from the map yields an empty string, the same as not prepared.
    orderNo = numbers.value(QStringLiteral("orderno"));
    token = numbers.value(QStringLiteral("token"));
}

OfflineOrder DineInScreenState::startRow(const QString &tableId, const QString &orderNo, const QString &token)
{
    // Both time fields come from this one reading, so the formatted start time and the millisecond
    // stamp name the same moment.
    const QDateTime now = Platform::clock().now();
    OfflineOrder order;
    order.userid = KeyConst::retriveString(SettingKey::WaiterId);
    order.username = KeyConst::retriveString(SettingKey::UserName);
    order.restaurantid = KeyConst::retriveString(SettingKey::RestId);
    order.runiqueid = KeyConst::retriveString(SettingKey::RestUniqId);
    order.table_id = tableId;
    order.order_no = orderNo;
    order.token_number = token;
    order.no_of_people = QString();
    order.starttime = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    order.otimestamp = QString::number(now.toMSecsSinceEpoch());
    return order;
}

bool DineInScreenState::askBeforeStart()
{
    return KeyConst::retriveString(SettingKey::DineinAlert).isEmpty() || KeyConst::retriveVal(SettingKey::DineinAlert);
}

DineInScreenState::Started DineInScreenState::startneworder(const StartFields &fields)
{
    // An order without a table is stored under table id "0".
    const QString tableId = fields.table ? fields.table->id : QStringLiteral("0");
    // Opened before the table is checked, so that the check and the writes share one transaction.
    // Each early return below leaves without reaching the commit.
    DbTransaction tx;
    if (fields.table) {
        // A handheld may have started this table since the last reload.
        if (DBTable::getTableStatus(tableId) != DBTable::STATUS_INACTIVE || DBOfflineOrder::getOrderByTbl(tableId)) {
            QString name = DBTable::getTableName(tableId);
            if (name.isEmpty())
                name = fields.table->name.value_or(QString());
            return {QString(), name + QLatin1Char(' ') + tr_("already_active")};
        }
    }
    OfflineOrder order = startRow(tableId, orderNo, token);
    if (fields.people)
        order.no_of_people = *fields.people;
    order.cust_name = fields.name;
    order.cust_phone = fields.phone;
    if (fields.sitting)
        order.sitting = fields.sitting;
    if (fields.cashier) {
        order.cashier_id = QString::number(fields.cashier->id.value_or(0));
        order.cashier_name = fields.cashier->displayName();
    }
    const qint64 id = DBOfflineOrder::startOrder(order);
    // The chain stops at the first failure, so the commit is reached only after the row, the table
    // status, the stored order number and its use have all succeeded. Without a table the status
    // step is skipped.
    if (id <= 0 || (fields.table && !DBTable::updateStatus(tableId, DBTable::STATUS_ACTIVE))
        || !KeyConst::saveString(SettingKey::OrderToken, orderNo) || !GenerateToken::useUp(orderNo) || !tx.commit()) {
        qWarning("dine-in: the order on table %s could not be started", qPrintable(tableId));
        return {};
    }
    return {QString::number(id), QString()};
}

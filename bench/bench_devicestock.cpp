// The device stock of a 50-line order (composites, combos of three members, weighed lines) lowered
// on a 10,000-dish catalog, beside the same reads and updates as bare statements in one transaction.
#include "BareRatio.h"
#include "OrderFixtures.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBCuisine.h"
#include "core/DbTransaction.h"
#include "inventory/Invhelper.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr int kDishes = 10000;
constexpr int kLines = 50;
// Of every ten dishes: one combo, one weighed (kilogram bought, gram used), eight composites.
bool isCombo(int id)
{
    return id % 10 == 0;
}
bool isWeighed(int id)
{
    return id % 10 == 1;
}

bool fillStock()
{
    DbTransaction tx;
    QSqlQuery dish(tx.database());
    dish.prepare(QStringLiteral("INSERT INTO tblDishItemNew (dishid, cusineid, dishnmae, price, trackstock, sold_by, "
                                "extra2, currrentstock, purchase_unit_id, used_unit_id) VALUES (?, ?, ?, ?, ?, ?, ?, "
                                "?, ?, ?)"));
    QSqlQuery member(tx.database());
    member.prepare(
        QStringLiteral("INSERT INTO tblcombo (dish_id, combo_id, combo_name, combo_qty) VALUES (?, ?, ?, ?)"));
    for (int id = 1; id <= kDishes; ++id) {
        const QString type = isCombo(id)
            ? QStringLiteral("combo")
            : (isWeighed(id) ? QStringLiteral("normal") : QStringLiteral("composite_item"));
        if (!BareRatio::execWith(dish,
                {QString::number(id), QString::number(id % 40 + 1), QStringLiteral("Dish %1").arg(id),
                    QStringLiteral("120.0"), QStringLiteral("true"),
                    isWeighed(id) ? QStringLiteral("weight") : QStringLiteral("each"), type,
                    isWeighed(id) ? QStringLiteral("250000.0") : QStringLiteral("100000"), QStringLiteral("1"),
                    isWeighed(id) ? QStringLiteral("2") : QStringLiteral("1")}))
            return false;
        // A combo holds the three composites after its weighed neighbour.
        for (int m = 2; isCombo(id) && m <= 4; ++m)
            if (!BareRatio::execWith(member,
                    {QString::number(id), QString::number(id + m), QStringLiteral("Member"),
                        QString::number(m % 2 + 1)}))
                return false;
    }
    QSqlQuery unit(tx.database());
    unit.prepare(QStringLiteral("INSERT INTO tblunit (purchase_id, use_id, unit_formula) VALUES ('1', '2', '1000')"));
    return unit.exec() && tx.commit();
}

// Ten rounds of a combo, a weighed line (0.25 kg) and three composites, spread over the catalog.
SendOrderPojo stockOrder()
{
    SendOrderPojo order = OrderFixtures::paidOrder(0, QStringLiteral("41"), QStringLiteral("1001"));
    QList<Order> lines;
    for (int k = 0; k < kLines; ++k) {
        const int id = (k / 5) * 990 + 10 + k % 5;
        Order line = OrderFixtures::teaLine(QString::number(id), QStringLiteral("Dish %1").arg(id));
        if (isWeighed(id)) {
            line.weight = QStringLiteral("0.25");
            line.unitId = QStringLiteral("1");
        }
        lines.append(line);
    }
    order.order = lines;
    return order;
}

// The floor: the same statements prepared once, read by column position, in one transaction
// (tblcombo: combo_id 1, combo_qty 3; tblunit: unit_formula 7).
class BareStock
{
public:
    BareStock()
        : m_db(DBCuisine::database())
        , m_dish(m_db)
        , m_members(m_db)
        , m_unit(m_db)
        , m_update(m_db)
    {
        m_dish.prepare(QStringLiteral("SELECT * FROM tblDishItemNew WHERE dishid = ? ORDER BY id LIMIT 1"));
        m_members.prepare(QStringLiteral("SELECT * FROM tblcombo WHERE dish_id = ? ORDER BY id"));
        m_unit.prepare(
            QStringLiteral("SELECT * FROM tblunit WHERE purchase_id = ? AND use_id = ? ORDER BY id LIMIT 1"));
        m_update.prepare(QStringLiteral("UPDATE tblDishItemNew SET currrentstock = ? WHERE dishid = ?"));
    }

    bool lower(const SendOrderPojo &order)
    {
        m_db.transaction();
        for (const Order &line : *order.order)
            adjust(*line.dishid, line.quantity->toLongLong(), *line.weight, *line.unitId);
        return m_db.commit();
    }

private:
    void adjust(const QString &id, qint64 qty, const QString &weight, const QString &unitId)
    {
        m_dish.addBindValue(id);
        m_dish.exec();
        if (!m_dish.next())
            return;
        if (m_columns.isEmpty()) {
            const QSqlRecord r = m_dish.record();
            for (const char *name : {"sold_by", "extra2", "currrentstock", "purchase_unit_id", "used_unit_id"})
                m_columns.append(r.indexOf(QLatin1String(name)));
        }
        const QString soldBy = m_dish.value(m_columns[0]).toString();
        const QString type = m_dish.value(m_columns[1]).toString();
        const QString stock = m_dish.value(m_columns[2]).toString();
        const QString purchase = m_dish.value(m_columns[3]).toString();
        const QString used = m_dish.value(m_columns[4]).toString();
        m_dish.finish();
        if (soldBy == u"each" && type == u"combo") {
            QList<std::pair<QString, qint64>> members;
            m_members.addBindValue(id);
            m_members.exec();
            while (m_members.next())
                members.append({m_members.value(1).toString(), m_members.value(3).toLongLong()});
            m_members.finish();
            for (const auto &[member, each] : members)
                adjust(member, each * qty, QString(), QString());
        } else if (soldBy == u"each") {
            write(id, QString::number(stock.toLongLong() - qty));
        } else {
            double amount = weight.toDouble() * double(qty);
            if (unitId == purchase && purchase != used) {
                m_unit.addBindValue(purchase);
                m_unit.addBindValue(used);
                m_unit.exec();
                if (m_unit.next())
                    amount *= m_unit.value(7).toDouble();
                m_unit.finish();
            }
            write(id, QString::number(stock.toDouble() - amount));
        }
    }

    void write(const QString &id, const QString &stock)
    {
        m_update.addBindValue(stock);
        m_update.addBindValue(id);
        m_update.exec();
    }

    QSqlDatabase m_db;
    QSqlQuery m_dish;
    QSqlQuery m_members;
    QSqlQuery m_unit;
    QSqlQuery m_update;
    QList<int> m_columns;
};

// The adjustments' log lines go nowhere: their making is measured, not a terminal scrolling them.
void dropStockLog(QtMsgType, const QMessageLogContext &, const QString &) { }

double stockOf(const QString &dishId)
{
    return CatalogSql::scalar(QStringLiteral("SELECT currrentstock FROM tblDishItemNew WHERE dishid = ?"), {dishId})
        .toDouble();
}

void BM_OrderStock(benchmark::State &state)
{
    const SendOrderPojo order = stockOrder();
    BareStock bare;
    const QtMessageHandler previous = qInstallMessageHandler(dropStockLog);
    // Checked once before the timing: a composite that is also a member of the order's first combo,
    // and a weighed dish, drop as far as the floor lowers them.
    const QStringList watched {QStringLiteral("14"), QStringLiteral("1001")};
    const auto drops = [&](auto lower) {
        QList<double> before, out;
        for (const QString &id : watched)
            before << stockOf(id);
        lower();
        for (int i = 0; i < watched.size(); ++i)
            out << before[i] - stockOf(watched[i]);
        return out;
    };
    const QList<double> floorDrops = drops([&] { bare.lower(order); });
    const QList<double> lowered = drops([&] { Invhelper().addOrder(order); });
    for (int i = 0; i < watched.size(); ++i)
        if (floorDrops[i] <= 0 || std::abs(lowered[i] - floorDrops[i]) > 1e-9)
            state.SkipWithError("the order's stock did not drop as the floor lowers it");
    BareRatio::againstBare(
        state, [&] { bare.lower(order); },
        [&] {
            Invhelper().addOrder(order);
            return true;
        });
    qInstallMessageHandler(previous);
    state.SetLabel("per 50-line order");
}
BENCHMARK(BM_OrderStock)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BareRatio::runOnOwnDatabase(argc, argv, fillStock);
}

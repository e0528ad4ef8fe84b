#pragma once

#include "catalog/CatalogSql.h"
#include "core/DbSchema.h"
#include "core/DbTransaction.h"

#include <QFile>
#include <QMetaType>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QtEndian>
#include <optional>

// Damage done to a closed database file the way a failing disk or a cut-off copy does it: bytes
// overwritten inside a table's pages, or the file cut short. The pages are found from the file's
// own b-tree, so the damage lands where it is meant to whatever the page size.
namespace DbDamage {

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline int pageSize(const QByteArray &file)
{
    if (file.size() < 100)
        return 0;
    const int size = qFromBigEndian<quint16>(file.constData() + 16);
    return size == 1 ? 65536 : size;
}

// The table's root page, as the schema names it (read on a connection of its own, closed after).
inline int rootPage(const QString &path, const QString &table)
{
    int root = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage-probe"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?"));
            q.addBindValue(table);
            if (q.exec() && q.next())
                root = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("damage-probe"));
    return root;
}

// The page the cell at `index` of an interior table page points to; 0 when the page is a leaf or
// has no such cell.
// Where the page starts in the file and where its b-tree header starts (after the file's own
// header on page 1); none when the file is not that long or the page is not of `type` (0x05 an
// interior table page, 0x0d a table leaf).
struct PageAt {
    qsizetype start = 0;
    qsizetype header = 0;
};
inline std::optional<PageAt> pageOf(const QByteArray &file, int page, quint8 type)
{
    const int size = pageSize(file);
    const qsizetype start = qsizetype(page - 1) * size;
    const qsizetype header = start + (page == 1 ? 100 : 0);
    if (size == 0 || page < 1 || header + 12 > file.size() || quint8(file[header]) != type)
        return std::nullopt;
    return PageAt {start, header};
}

inline int childAt(const QString &path, int page, int index)
{
    const QByteArray file = readAll(path);
    const std::optional<PageAt> at = pageOf(file, page, 0x05);
    if (!at)
        return 0;
    const qsizetype start = at->start, header = at->header;
    if (index >= qFromBigEndian<quint16>(file.constData() + header + 3))
        return 0;
    const int cell = qFromBigEndian<quint16>(file.constData() + header + 12 + 2 * index);
    return int(qFromBigEndian<quint32>(file.constData() + start + cell));
}

inline int firstChild(const QString &path, int page)
{
    return childAt(path, page, 0);
}

// The row id of the first cell of a table leaf page; 0 when the page is no table leaf.
inline qint64 firstRowid(const QString &path, int page)
{
    const QByteArray file = readAll(path);
    const std::optional<PageAt> page0 = pageOf(file, page, 0x0d);
    if (!page0)
        return 0;
    qsizetype at = page0->start + qFromBigEndian<quint16>(file.constData() + page0->header + 8);
    const auto varint = [&file, &at] {
        qint64 v = 0;
        for (int i = 0; i < 9 && at < file.size(); ++i) {
            const quint8 b = quint8(file[at++]);
            if (i == 8)
                return (v << 8) | b;
            v = (v << 7) | (b & 0x7f);
            if (!(b & 0x80))
                break;
        }
        return v;
    };
    varint(); // the payload's size
    return varint();
}

// Overwrites `count` bytes of the page with 0xff, from `offset` within it.
inline bool overwrite(const QString &path, int page, int offset, int count)
{
    const int size = pageSize(readAll(path));
    QFile f(path);
    if (size == 0 || page < 1 || !f.open(QIODevice::ReadWrite) || !f.seek(qint64(page - 1) * size + offset))
        return false;
    return f.write(QByteArray(count, char(0xff))) == count;
}

// Cuts the file to `fraction` of its length.
inline bool truncate(const QString &path, double fraction)
{
    QFile f(path);
    return f.resize(qint64(double(f.size()) * fraction));
}

// The orders of the damaged files: an outbox of waiting orders (the lowest ids) and many sent ones
// behind them, each large enough that the order table spans many pages; waiting table orders with
// two lines each. Stored through the shared connection.
inline constexpr int WAITING_COUNTER = 20;
inline constexpr int WAITING_TABLE = 3;
inline constexpr int SENT = 280;

inline bool storeOrders()
{
    DbTransaction tx;
    const QString padding(900, u'x');
    const QString counter = QStringLiteral("INSERT INTO %1(orderdata, issend, ordertime, user_id) VALUES (?, ?, ?, ?)")
                                .arg(QLatin1String(DbSchema::Order.name));
    for (int i = 1; i <= WAITING_COUNTER + SENT; ++i) {
        const QString data = QStringLiteral("{\"order_no\":\"N%1\",\"note\":\"%2\"}").arg(i).arg(padding);
        const QString state = i <= WAITING_COUNTER ? QStringLiteral("no") : QStringLiteral("yes");
        if (CatalogSql::execute(counter, {data, state, QStringLiteral("2026-03-13 12:00:00"), QStringLiteral("5")})
            != 1)
            return false;
    }
    const QString table = QStringLiteral("INSERT INTO %1(order_no, send_status, order_status) VALUES (?, ?, ?)")
                              .arg(QLatin1String(DbSchema::OfflineOrder.name));
    const QString line = QStringLiteral("INSERT INTO %1(order_id, dnm, qty) VALUES (?, ?, ?)")
                             .arg(QLatin1String(DbSchema::OfflineOrderDetail.name));
    for (int i = 1; i <= WAITING_TABLE; ++i) {
        if (CatalogSql::execute(table, {QStringLiteral("T%1").arg(i), QStringLiteral("no"), QStringLiteral("3")}) != 1)
            return false;
        for (const QString &dish : {QStringLiteral("Soup"), QStringLiteral("Rice")})
            if (CatalogSql::execute(line, {QString::number(i), dish, QStringLiteral("1")}) != 1)
                return false;
    }
    return tx.commit();
}

enum class Damage { None, OrderRoot, OrderPage, Truncated };

// Damage of a kind done to the closed file.
inline bool apply(Damage kind, const QString &path)
{
    const int root = rootPage(path, QString::fromLatin1(DbSchema::Order.name));
    switch (kind) {
    case Damage::None:
        return true;
    case Damage::OrderRoot:
        // Its right-most child and the first cell pointers: "invalid page number".
        return root > 0 && overwrite(path, root, 8, 16);
    case Damage::OrderPage:
        // The leaf with the oldest orders, the first waiting ones among them: its header too, for
        // cell pointers alone are masked to the page and may land on bytes that still parse.
        return overwrite(path, firstChild(path, root), 0, 24);
    case Damage::Truncated:
        return truncate(path, 0.5);
    }
    return false;
}

} // namespace DbDamage

Q_DECLARE_METATYPE(DbDamage::Damage)

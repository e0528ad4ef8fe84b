#include "catalog/DishSearchIndex.h"

#include "catalog/DBCuisine.h"
#include "catalog/DBDishes.h"

#include <QSqlQuery>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Between the columns of one dish, and after each dish; a searched text never holds either.
constexpr char kFieldEnd = '\x1f';
constexpr char kDishEnd = '\x1e';

struct SearchCache {
    bool built = false;
    quint64 generation = 0;
    QString database;
    qint64 maxId = 0;
    qint64 count = 0;
    std::string folded; // every dish's four columns, ASCII lower-cased, in id order
    std::vector<qsizetype> starts; // where each dish begins in `folded`
    std::vector<qint64> ids;
};

SearchCache &searchCache()
{
    static SearchCache cache;
    return cache;
}

quint64 &searchGeneration()
{
    static quint64 generation = 1;
    return generation;
}

// LIKE folds only ASCII letters; every other character compares as it is.
void foldAscii(std::string &bytes)
{
    for (char &c : bytes)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
}

// A full rewrite of the catalog moves the largest id (AUTOINCREMENT) and a partial one the count,
// so together they tell a cache built on other rows, also one built inside a transaction that
// was then rolled back.
bool catalogFingerprint(const QSqlDatabase &db, qint64 &maxId, qint64 &count)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COALESCE(MAX(id), 0), COUNT(*) FROM %1").arg(QLatin1String(DBDishes::TABLE)))
        || !q.next())
        return false;
    maxId = q.value(0).toLongLong();
    count = q.value(1).toLongLong();
    return true;
}

bool rebuild(SearchCache &cache, const QSqlDatabase &db)
{
    cache.built = false;
    cache.folded.clear();
    cache.starts.clear();
    cache.ids.clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT id, dishnmae, batch_no, barcode_no, prodct_no FROM %1 ORDER BY id")
                .arg(QLatin1String(DBDishes::TABLE))))
        return false;
    while (q.next()) {
        cache.starts.push_back(qsizetype(cache.folded.size()));
        cache.ids.push_back(q.value(0).toLongLong());
        for (int column = 1; column <= 4; ++column) {
            // NULL matches nothing, as under LIKE; an empty text cannot contain a searched one.
            if (!q.isNull(column))
                cache.folded += q.value(column).toString().toStdString();
            cache.folded += column < 4 ? kFieldEnd : kDishEnd;
        }
    }
    foldAscii(cache.folded);
    cache.built = true;
    return true;
}

} // namespace

void DishSearchIndex::invalidate()
{
    ++searchGeneration();
}

std::optional<QList<qint64>> DishSearchIndex::find(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    for (const QChar c : text)
        if (c == u'%' || c == u'_' || c.unicode() < 0x20)
            return std::nullopt;

    const QSqlDatabase db = DBCuisine::database();
    qint64 maxId = 0;
    qint64 count = 0;
    if (!catalogFingerprint(db, maxId, count))
        return std::nullopt;
    SearchCache &cache = searchCache();
    if (!cache.built || cache.generation != searchGeneration() || cache.database != db.databaseName()
        || cache.maxId != maxId || cache.count != count) {
        if (!rebuild(cache, db))
            return std::nullopt;
        cache.generation = searchGeneration();
        cache.database = db.databaseName();
        cache.maxId = maxId;
        cache.count = count;
    }

    std::string needle = text.toStdString();
    foldAscii(needle);
    const std::string_view folded(cache.folded);
    QList<qint64> found;
    std::size_t at = folded.find(needle);
    while (at != std::string_view::npos) {
        const auto next = std::upper_bound(cache.starts.begin(), cache.starts.end(), qsizetype(at));
        const std::size_t dish = std::size_t(next - cache.starts.begin()) - 1;
        found.append(cache.ids[dish]);
        // One hit is enough for a dish: go on from the next one.
        if (next == cache.starts.end())
            break;
        at = folded.find(needle, std::size_t(*next));
    }
    return found;
}

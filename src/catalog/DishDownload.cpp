#include "catalog/DishDownload.h"

#include "catalog/DBDishes.h"
#include "catalog/DishPojo.h"
#include "core/ServiceBounds.h"

#include <QRunnable>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <vector>

namespace {

// About a hundred dishes of the usual size: large enough that handing a batch over costs little
// beside reading it, small enough that the few in hand stay small.
constexpr qsizetype BATCH_BYTES = 256 * 1024;

} // namespace

struct DishDownload::Batch {
    qsizetype first = 0; // the number of its first dish in the list, from 1
    qsizetype bytes = 0;
    std::vector<QByteArray> texts;
    Rows rows;
    std::atomic<bool> made = false; // set once its rows are made
};

DishDownload::Rows::Rows()
    : dishes(DbSchema::Dishes)
    , preferences(DbSchema::Preference)
    , modifiers(DbSchema::Modifier)
    , combos(DbSchema::Combo)
    , cuts(u"dishes", true)
{ }

void DishDownload::Rows::join(Rows &&later)
{
    if (!error.isEmpty())
        return;
    if (!later.error.isEmpty()) {
        error = later.error;
        return;
    }
    cuts.join(std::move(later.cuts));
    dishes.append(later.dishes);
    preferences.append(later.preferences);
    modifiers.append(later.modifiers);
    combos.append(later.combos);
}

DishDownload::DishDownload()
    : m_talve(DBDishes::isTalveOutlet())
    // The event loop splits the list and stores it; the other cores read the dishes.
    , m_inHand(2 * std::clamp(QThread::idealThreadCount() - 1, 1, 4))
    , m_done(std::make_unique<QSemaphore>())
{ }

DishDownload::~DishDownload()
{
    if (m_pool)
        m_pool->waitForDone();
}

void DishDownload::read(Json &obj, qsizetype number, bool talve, Rows &into)
{
    if (!into.error.isEmpty())
        return;
    if (!obj.is_object()) {
        into.error = QStringLiteral("dish %1 is not an object").arg(number);
        return;
    }
    QString why;
    if (!ServiceBounds::boundRecord(obj, into.cuts, &why)) {
        into.error = why;
        return;
    }
    const std::optional<DishPojo> read = DishPojo::fromJson(obj, &why);
    if (!read) {
        into.error = QStringLiteral("item %1 of the download: %2").arg(number).arg(why);
        return;
    }
    const DishPojo &dish = *read;
    const QString dishId = dish.dishid.value_or(QString());
    dish.writeRow(talve, [&into](QLatin1StringView column, const QVariant &value) { into.dishes.set(column, value); });
    into.dishes.endRow();
    if (dish.preflag == QLatin1String("true") && !dish.pre.isEmpty()) {
        for (const Pre &p : dish.pre)
            into.preferences.append(p.toMap(dishId));
        for (const ModifierCat &m : dish.modifierCat)
            into.modifiers.append(m.toMap(dishId));
    }
    if (dish.comboFlag == QLatin1String("true"))
        for (const ComboItem &c : dish.comboItem)
            into.combos.append(c.toMap(dishId));
    if (dish.packageFlag == QLatin1String("true"))
        for (const ComboItem &c : dish.packageItem)
            into.combos.append(c.toMap(dishId));
}

void DishDownload::add(Json dish)
{
    // After the texts handed on before it.
    drain();
    if (++m_read <= ServiceBounds::DISHES)
        read(dish, m_read, m_talve, m_rows);
}

void DishDownload::addText(QByteArray &&dish)
{
    // Past the ceiling the list is only counted: finish() refuses it whole.
    if (++m_read > ServiceBounds::DISHES)
        return;
    if (!m_filling) {
        m_filling = std::make_unique<Batch>();
        m_filling->first = m_read;
    }
    m_filling->bytes += dish.size();
    m_filling->texts.push_back(std::move(dish));
    if (m_filling->bytes >= BATCH_BYTES)
        dispatch();
}

void DishDownload::dispatch()
{
    if (!m_filling)
        return;
    collect(false);
    if (qsizetype(m_running.size()) >= m_inHand)
        collect(true);
    if (!m_pool) {
        m_pool = std::make_unique<QThreadPool>();
        m_pool->setMaxThreadCount(int(m_inHand / 2));
    }
    Batch *batch = m_filling.get();
    m_running.push_back(std::move(m_filling));
    const bool talve = m_talve;
    QSemaphore *done = m_done.get();
    m_pool->start([batch, talve, done] {
        qsizetype number = batch->first;
        for (QByteArray &text : batch->texts) {
            if (!batch->rows.error.isEmpty())
                break;
            QString why;
            std::optional<Json> dish = JsonText::ListStream::parseElement(text, &why);
            text = QByteArray();
            if (!dish) {
                batch->rows.error = QStringLiteral("item %1 of the download is not JSON: %2").arg(number).arg(why);
                break;
            }
            read(*dish, number++, talve, batch->rows);
        }
        // The batch is the event loop's once it is marked read: nothing here touches it after.
        batch->made.store(true, std::memory_order_release);
        done->release();
    });
}

void DishDownload::collect(bool wait)
{
    // Each batch read releases one; those of batches already joined are taken up here in turn.
    if (wait)
        while (!m_running.empty() && !m_running.front()->made.load(std::memory_order_acquire))
            m_done->acquire();
    while (!m_running.empty() && m_running.front()->made.load(std::memory_order_acquire)) {
        m_rows.join(std::move(m_running.front()->rows));
        m_running.pop_front();
    }
}

void DishDownload::drain()
{
    dispatch();
    while (!m_running.empty())
        collect(true);
}

void DishDownload::finish()
{
    drain();
    QString why;
    if (m_rows.error.isEmpty() && !ServiceBounds::fits(m_read, ServiceBounds::DISHES, u"dishes", &why))
        m_rows.error = why;
    m_rows.cuts.finish();
}

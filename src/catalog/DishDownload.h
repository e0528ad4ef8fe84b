#pragma once

#include "catalog/CatalogSql.h"
#include "core/Json.h"
#include "core/ServiceBounds.h"

#include <QByteArray>
#include <QString>
#include <deque>
#include <memory>

class QSemaphore;
class QThreadPool;

// A dish download held as the rows it stores: each dish of the service's list is read as it
// comes (DishPojo::fromJson) and only its rows are kept, so a catalog of tens of thousands of
// dishes costs little more than its stored text until DBDishes::replaceAll writes it.
//
// Dishes handed on as their text are read on worker threads, a batch at a time, while the list
// still arrives; their rows join the download in the list's order. A few batches are in hand at
// once: past them, addText waits for the oldest. The reading of a dish (DishPojo::fromJson and the
// rows it gives) therefore touches no database, setting or other shared state.
class DishDownload
{
public:
    // Reads the outlet once: its dishes may carry no tax amount (DBDishes::isTalveOutlet).
    DishDownload();
    // Waits for the batches still being read.
    ~DishDownload();
    DishDownload(const DishDownload &) = delete;
    DishDownload &operator=(const DishDownload &) = delete;

    // One element of the list, read at once. Its texts are cut to their ceilings (ServiceBounds).
    // The first that cannot be stored (not an object, a member of the wrong kind, a list inside
    // past its ceiling) spoils the whole download: ok() stays false and later ones add no rows.
    void add(Json dish);
    // One element's text (JsonText::ListStream), read on a worker thread; one that is not JSON
    // spoils the download too. Call finish() before telling or storing the download.
    void addText(QByteArray &&dish);
    // Waits for the dishes handed to the workers and joins their rows; refuses a list of more
    // dishes than ServiceBounds::DISHES and logs the texts cut.
    void finish();

    bool ok() const { return m_rows.error.isEmpty(); }
    // Why the download cannot be stored: the first fault in the list's order.
    const QString &error() const { return m_rows.error; }
    qsizetype dishes() const { return m_rows.dishes.rows(); }

private:
    friend class DBDishes;

    // The rows of some dishes, or why they cannot be stored.
    struct Rows {
        Rows();
        void join(Rows &&later);

        QString error;
        CatalogSql::RowBuffer dishes;
        CatalogSql::RowBuffer preferences;
        CatalogSql::RowBuffer modifiers;
        CatalogSql::RowBuffer combos;
        ServiceBounds::TextCuts cuts; // logged by finish(), on the event loop
    };
    struct Batch;

    static void read(Json &dish, qsizetype number, bool talve, Rows &into);
    void dispatch();
    // Waits for every batch handed on and joins it.
    void drain();
    // Joins the batches read, from the oldest on; with `wait`, the oldest is waited for first.
    void collect(bool wait);

    bool m_talve;
    qsizetype m_read = 0; // the elements handed on
    Rows m_rows;
    std::unique_ptr<Batch> m_filling;
    std::deque<std::unique_ptr<Batch>> m_running;
    qsizetype m_inHand; // the batches in hand at once
    std::unique_ptr<QSemaphore> m_done; // released by each batch read
    std::unique_ptr<QThreadPool> m_pool; // last, so destroyed first: it waits for its workers
};

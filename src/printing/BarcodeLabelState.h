#pragma once

#include "catalog/DishPojo.h"
#include "core/Json.h"
#include "printing/BarcodePrint.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>
#include <optional>

// What the item-label screen holds and does, without its widgets: the chosen dish, the tick
// boxes, the label size, the label request and the catalogue download.
class BarcodeLabelState : public QObject
{
    Q_OBJECT
public:
    enum class Box { Brand, Outlet, Category, Item, Price };
    enum class Found { Dish, Several, None };

    explicit BarcodeLabelState(QObject *parent = nullptr);

    // The outlet and brand names and the size, then, 10 ms later, the barcode printer.
    QCoro::Task<void> initState();
    // The outlet and brand names and the stored size ("50 X 25" when none is stored).
    void getData();
    // Finds the barcode printer again (after its setup screen closes).
    QCoro::Task<void> openPrinter();
    // By barcode number (also with a "0" in front), else by name; several by name leave the
    // names in candidates() for the caller to choose from.
    Found searchItem(const QString &text);
    const QStringList &candidates() const { return m_candidateNames; }
    // The first candidate of that name becomes the dish; none, no dish.
    void chooseCandidate(const std::optional<QString> &name);

    const std::optional<DishPojo> &dish() const { return m_dish; }
    QString categoryName() const { return m_categoryName; }
    // The dish name, then a tab and its barcode number when it has one.
    QString itemText() const { return m_itemText; }
    QString outletName() const { return m_outletName; }
    QString brandName() const { return m_brandName; }
    QString size() const { return m_size; }

    // The outlet and category boxes only on the taller label.
    bool isEnabled(Box box) const;
    bool isTicked(Box box) const;
    void setTicked(Box box, bool on);
    // Stores another size; the shorter label clears the outlet and category boxes.
    void setSize(const QString &size);

    // The label request of the ticked boxes; none when no box is ticked. Copies: the field's
    // digits, 1 when empty.
    std::optional<Json> labelRequest(const QString &copies, const QString &comment) const;
    // Says "select_min_one_item" when no box is ticked.
    QCoro::Task<void> print(QString copies, QString comment);

    // Categories, then dishes, from the service. A failure keeps the catalogue (the no-network
    // message for 101); so does an empty dish list.
    QCoro::Task<void> download();
    // The same download without a screen; false when a failure reply stopped it.
    static QCoro::Task<bool> refreshCatalog();

    BarcodePrint &writer() { return m_writer; }

signals:
    void changed();

private:
    void takeDish(std::optional<DishPojo> dish);

    BarcodePrint m_writer;
    std::optional<DishPojo> m_dish;
    QList<DishPojo> m_candidates;
    QStringList m_candidateNames;
    QString m_categoryName;
    QString m_itemText;
    QString m_outletName;
    QString m_brandName;
    QString m_size;
    bool m_ticked[5] = {false, false, false, false, false};
};

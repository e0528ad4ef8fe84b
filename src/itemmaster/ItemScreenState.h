#pragma once

#include "catalog/CuisinePojo.h"
#include "core/Json.h"
#include "core/api_service.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

// An item being added or modified: every field as text, the categories, variation groups and
// units read when the form opens (one after another), and the request a save or a delete sends.
// Nothing here draws; the form listens to `changed` and to `noCategories`.
class ItemScreenState : public QObject
{
    Q_OBJECT
public:
    explicit ItemScreenState(std::optional<Json> record, QObject *parent = nullptr);

    const std::optional<Json> &record() const { return m_record; }
    bool modifying() const { return m_record.has_value(); }

    QString name;
    QString cuisineId;
    QString cuisineName;
    QString barcode;
    QString batchNo;
    QString productNo;
    QStringList groupIds; // assigned variation groups, in the order assigned
    QString trackStock = QStringLiteral("false");
    QString soldBy = QStringLiteral("each");
    QString price;
    QString costPrice;
    QString description;
    QString lowStock;
    QString defaultSaleValue;
    QString purchaseUnitId;
    QString usedUnitId;
    QString currency;

    bool tracked() const { return trackStock == u"true"; }
    bool byWeight() const { return soldBy == u"weight"; }
    void setTrackStock(const QString &value);
    void setSoldBy(const QString &value);

    const QList<CuisinePojo> &categories() const { return m_categories; }
    const Json &groups() const { return m_groups; }
    const Json &units() const { return m_units; }
    const Json &purchaseUnit() const { return m_purchaseUnit; }
    const Json &usedUnit() const { return m_usedUnit; }

    // Currency, then the categories, then (on a list) the groups, then (on a list) the units,
    // each awaiting the one before, under one busy spinner.
    QCoro::Task<void> getData();

    void chooseCategory(const CuisinePojo &category);
    // A purchase unit of another type than the used one becomes the used unit too.
    void choosePurchaseUnit(const Json &unit);
    void chooseUsedUnit(const Json &unit);
    // The units the used chooser offers: those of the purchase unit's type, in list order.
    Json usedUnitChoices() const;
    void setGroupIds(const QStringList &ids);
    void removeAllGroups();

    // The names of the assigned groups, in the order of the loaded groups, joined by ",".
    QString groupNames() const;
    // "/" and the purchase unit's name, for the price labels of an item sold by weight.
    QString unitSuffix() const;
    // Empty with no group or sold by weight, else the assigned ids joined by ",".
    QString variationValue() const;
    // The fields of add_item or update_item, in their order.
    api_service::Form itemForm() const;
    // delete_item, add_item or update_item; the reply.
    QCoro::Task<Json> send(bool isDel);

    // A typed price or cost that is no amount: its message, or none. An empty cost is allowed.
    static std::optional<QString> priceProblem(const QString &text, bool required);

signals:
    void changed();
    // The service holds no category an item could go into.
    void noCategories();

private:
    static Json unitById(const Json &units, const QString &id);
    void findUnits();

    std::optional<Json> m_record;
    QList<CuisinePojo> m_categories;
    Json m_groups = Json::array();
    Json m_units = Json::array();
    Json m_purchaseUnit = Json::object();
    Json m_usedUnit = Json::object();
};

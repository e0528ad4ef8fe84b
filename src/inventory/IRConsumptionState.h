#pragma once

#include "catalog/DishPojo.h"
#include "inventory/StockWriteOutcome.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

// One recipe consumption of a dish: how many (or how much of a weighed dish), on which day, with
// which modifiers and why. The modifiers chosen are the dish's own flags, so they stay chosen on
// the dish when the dialog is opened again.
class IRConsumptionState : public QObject
{
    Q_OBJECT
public:
    struct UnitChoice {
        QString id;
        QString name;
    };

    static inline const QString dateFormat = QStringLiteral("yyyy-MM-dd");

    explicit IRConsumptionState(std::shared_ptr<DishPojo> dish, QObject *parent = nullptr);

    // The unit of a weighed dish, else the modifiers of a dish that has them.
    void getInfo();

    const DishPojo &dish() const { return *m_dish; }
    // The dish name, a blank and the purchased unit's name.
    QString title() const;
    bool isWeight() const;

    QString qty = QStringLiteral("1");
    QString comment;
    QString unitId;

    const QDate &date() const { return m_date; }
    QString dateText() const { return m_date.toString(dateFormat); }
    static QDate firstDate() { return QDate(2018, 1, 1); }
    QDate lastDate() const;
    // False, nothing changed, for a day the picker does not offer.
    bool setDate(const QDate &date);

    // The purchased unit, then the used one when it differs.
    QList<UnitChoice> unitChoices() const;

    const QList<ModifierCat> &categories() const { return m_categories; }
    // The positions in the dish's modifier list of a category's modifiers.
    QList<int> modifiersOf(const ModifierCat &category) const;
    const Pre &modifier(int index) const { return m_dish->pre.at(index); }
    void toggle(int index);
    // Chosen modifiers' ids in the dish's order, joined by commas; empty for a weighed dish.
    QString modifierIds() const;

    static std::optional<QString> qtyProblem(const QString &text);
    static std::optional<QString> commentProblem(const QString &text);

    // The form as the service reads it, keys in order.
    QList<QPair<QString, QString>> body() const;
    // Posts the consumption: true when the service took it ("recipe_consumption_booked" shown). A second
    // tap while one is on its way sends nothing.
    QCoro::Task<bool> doneClick();
    bool sending() const { return m_sending; }
    // False after a booking of unknown fate: the dialog sends nothing more.
    bool canSend() const { return m_guard.canSend(); }

signals:
    void changed();

private:
    std::shared_ptr<DishPojo> m_dish;
    QDate m_date;
    QList<ModifierCat> m_categories;
    bool m_sending = false;
    StockWriteOutcome m_guard;
};

#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

// An income or expense category being added, modified or deleted. The status starts "active"
// each time the form opens, whatever the category held.
class IECategoryScreenState : public QObject
{
    Q_OBJECT
public:
    explicit IECategoryScreenState(std::optional<Json> record, QObject *parent = nullptr);

    const std::optional<Json> &record() const { return m_record; }
    QString name;
    const QString &status() const { return m_status; }
    void setStatus(const QString &status);
    // add_income_expense_category, update_income_expense_category, or
    // delete_income_expense_category for `isDel`; the reply.
    QCoro::Task<Json> send(bool isDel) const;

signals:
    void changed();

private:
    std::optional<Json> m_record;
    QString m_status = QStringLiteral("active");
};

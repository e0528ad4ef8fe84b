#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// A payment type being added, renamed or deleted. The record is the list's, with the list's count
// at the tap ("cnt") added; the count is not refreshed while the form is open.
class PaymentTypeScreenState
{
public:
    explicit PaymentTypeScreenState(std::optional<Json> record);

    const std::optional<Json> &record() const { return m_record; }
    QString name;
    // The record's "cnt" is the number 1: the outlet keeps at least one payment type.
    bool onlyOne() const;
    // add_payment_type, update_payment_type, or delete_payment_type for `isDel`; the reply.
    QCoro::Task<Json> send(bool isDel) const;

private:
    std::optional<Json> m_record;
};

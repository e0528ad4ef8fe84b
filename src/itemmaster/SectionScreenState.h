#pragma once

#include "core/Json.h"
#include "orders/SectionPojo.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// A dining-room section being added or renamed (sections are not deleted here).
class SectionScreenState
{
public:
    explicit SectionScreenState(std::optional<SectionPojo> section);

    const std::optional<SectionPojo> &section() const { return m_section; }
    QString name;
    // add_section or update_section; the reply.
    QCoro::Task<Json> send() const;

private:
    std::optional<SectionPojo> m_section;
};

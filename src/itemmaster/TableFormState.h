#pragma once

#include "core/Json.h"
#include "orders/SectionPojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>
#include <optional>

// A table being added, modified or deleted on the service, and the section it belongs to. The
// sections come from the service when the form opens; a new table starts in the first, an
// existing one keeps the one its "section_id" names (none when no section has that id).
class TableFormState : public QObject
{
    Q_OBJECT
public:
    explicit TableFormState(std::optional<Json> record, QObject *parent = nullptr);

    // How long after opening the sections are asked for.
    static constexpr int FETCH_DELAY_MS = 10;
    enum class Fetched {
        Loaded,
        Close, // no section list came: the form closes without a result
    };
    // Waits FETCH_DELAY_MS, then get_all_section under the spinner. A map reply shows its 101 or
    // 102 text and says to close; a list becomes the sections and sets the chosen one.
    QCoro::Task<Fetched> fetchSection();

    const std::optional<Json> &record() const { return m_record; }
    bool isNew() const { return !m_record; }
    QString name;
    const QList<SectionPojo> &sections() const { return m_sections; }
    QStringList sectionNames() const;
    const std::optional<SectionPojo> &chosen() const { return m_chosen; }
    QString chosenName() const;
    // Only a new table's section can be chosen; an index outside the list changes nothing.
    void choose(int index);
    // add_table, update_table, or delete_table for `isDel`; a save without a chosen section
    // sends nothing and gives an empty map.
    QCoro::Task<Json> send(bool isDel) const;

signals:
    void changed();

private:
    std::optional<Json> m_record;
    QList<SectionPojo> m_sections;
    std::optional<SectionPojo> m_chosen;
};

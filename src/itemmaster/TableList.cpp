/*
 * Shows two master lists, tables and sections, in one stacked layout. Each list is described by a
 * Setup whose callbacks read the rows, draw a row, build the form and put the switch button in the
 * header. The tables list is made in the constructor, the sections list on the first switch to it;
 * showTables() moves between them and asks an existing list to load again.
 */
#include "itemmaster/TableList.h"

#include "core/AppLocalizations.h"
#include "itemmaster/MasterListScreen.h"
#include "itemmaster/SectionScreen.h"
#include "itemmaster/TableFormScreen.h"
#include "itemmaster/cuisineDishAPI.h"
#include "orders/SectionPojo.h"
#include "orders/tableAPI.h"
#include "ui/alerts/AlertParts.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>

namespace {

// Makes a header button and also writes it through kept, so that switchButton() can hand it out
// later; kept must not be null.
QPushButton *viewSwitch(const QString &text, const QString &name, QPushButton **kept, std::function<void()> tap)
{
    QPushButton *b = AlertParts::textButton(text, ColorHelper::color(ColorHelper::BASECLR));
    b->setObjectName(name);
    b->setMinimumHeight(48);
    // The button is also the context object, so the connection ends with it.
    QObject::connect(b, &QPushButton::clicked, b, std::move(tap));
    *kept = b;
    return b;
}

// The sections that read as records, in reply order; a failure map as it came.
QCoro::Task<Json> readSections()
{
    Json reply = co_await tableAPI::getSection();
    if (!reply.is_array())
        co_return reply;
    Json rows = Json::array();
    // A row that does not parse would open its form without a section, because the sections form
    // reads the record with the same function.
    for (const Json &item : reply)
        if (SectionPojo::fromJson(item))
            rows.push_back(item);
    co_return rows;
}

// Options shared by both lists, so that they keep rows and reload alike.
MasterListState::Options keptRowsOptions()
{
    MasterListState::Options options;
    options.keepRowsWhileLoading = true;
    options.keepRowsOnFailure = true;
    options.afterAdd = MasterListState::Reload::OnAnyClose;
    options.afterRow = MasterListState::Reload::OnAnyClose;
    return options;
}

} // namespace

TableList::TableList(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_stack(new QStackedLayout(this))
{
    MasterListScreen::Setup tables;
    tables.titleKey = QStringLiteral("table");
    tables.addKey = QStringLiteral("add_new_table");
    tables.options = keptRowsOptions();
    tables.read = [] { return cuisineDishAPI::getAllTables(); };
    // A fixed text, not a translation key.
    tables.headerStart = [this] {
        return viewSwitch(QStringLiteral("Sections"), QStringLiteral("toSections"), &m_toSections,
            [this] { showTables(false); });
    };
    tables.row = [](const Json &row) -> QWidget * {
        auto *w = new QWidget;
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(12);
        l->addWidget(MasterListScreen::rowText(JsonText::get(row, "name", QString()), QStringLiteral("tableName")), 1);
        // A table without a section_name gets no second label, and its name takes the full width.
        if (row.is_object() && row.contains("section_name")) {
            QLabel *section
                = MasterListScreen::rowText(JsonText::get(row, "section_name"), QStringLiteral("sectionName"));
            section->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
            l->addWidget(section);
        }
        return w;
    };
    tables.form = [](const std::optional<Json> &record, QWidget *context) -> QWidget * {
        return new TableFormScreen(record, context);
    };
    m_tables = new MasterListScreen(m_scope, std::move(tables));
    // The stack shows its first widget by itself, so the tables view needs no setCurrentWidget()
    // here.
    m_stack->addWidget(m_tables);
}

MasterListScreen *TableList::currentView() const
{
    return m_showTables ? m_tables : m_sections;
}

QPushButton *TableList::switchButton() const
{
    return m_showTables ? m_toSections : m_toTables;
}

void TableList::showTables(bool tables)
{
    // Set before the views change, so during the first switch currentView() gives null until
    // m_sections is assigned.
    m_showTables = tables;
    if (tables) {
        m_stack->setCurrentWidget(m_tables);
        m_tables->state().load();
        return;
    }
    if (m_sections) {
        m_stack->setCurrentWidget(m_sections);
        m_sections->state().load();
        return;
    }
    // The first switch makes the sections view, which loads as it opens.
    MasterListScreen::Setup sections;
    sections.titleKey = QStringLiteral("table");
    sections.addKey = QStringLiteral("add_section");
    sections.options = keptRowsOptions();
    sections.read = readSections;
    sections.headerStart = [this] {
        return viewSwitch(tr_("table"), QStringLiteral("toTables"), &m_toTables, [this] { showTables(true); });
    };
    sections.row = [](const Json &row) -> QWidget * {
        return MasterListScreen::rowText(JsonText::get(row, "name", QString()), QStringLiteral("sectionName"));
    };
    sections.form = [](const std::optional<Json> &record, QWidget *context) -> QWidget * {
        // Goes to the form empty when no record was given or when the record does not parse.
        std::optional<SectionPojo> section;
        if (record)
            section = SectionPojo::fromJson(*record);
        return new SectionScreen(section, context);
    };
    m_sections = new MasterListScreen(m_scope, std::move(sections));
    m_stack->addWidget(m_sections);
    // Adding a second widget to the stack leaves the first one showing, so the switch is made
    // here.
    m_stack->setCurrentWidget(m_sections);
}

/*
 * Shows stock in one of two forms chosen by the kind: items in a section per category, or recipe
 * materials in one flat list. The kind also decides the title, the e-mail type and whether the
 * report can be printed. Each reply passes through m_state's adopt, and both the body and the
 * print are then made from m_state rather than from the raw reply.
 */
#include "reports/StockReport.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "inventory/InventoryRowsModel.h"
#include "reports/ReportItemList.h"
#include "ui/controls/ExpandableSection.h"
#include "ui/theme/ColorHelper.h"

#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

// Builds a temporary state only to read its texts: the base needs the options before m_state is
// constructed. Items can be printed, recipes cannot.
ReportScreen::Options StockReport::optionsOf(StockReportState::Kind kind)
{
    const StockReportState state(kind);
    Options o;
    o.titleKey = state.titleKey();
    o.emailType = state.emailType();
    o.printable = kind == StockReportState::Kind::Items;
    return o;
}

StockReport::StockReport(AppScope &scope, ReportActions::RegisterFun registerFun, QWidget *parent)
    : StockReport(scope, StockReportState::Kind::Items, std::move(registerFun), parent)
{ }

StockReport::StockReport(
    AppScope &scope, StockReportState::Kind kind, ReportActions::RegisterFun registerFun, QWidget *parent)
    : ReportScreen(
        scope, optionsOf(kind), [this] { return m_state.request(); }, std::move(registerFun), parent)
    , m_state(kind)
{
    // Has to be in place before begin starts the first load, or that reply would bypass m_state.
    load().setAdopt([this](const Json &reply) { return m_state.adopt(reply); });
    begin();
}

// Differs from the item report only in the kind it passes on.
RecipeStockReport::RecipeStockReport(AppScope &scope, ReportActions::RegisterFun registerFun, QWidget *parent)
    : StockReport(scope, StockReportState::Kind::Recipes, std::move(registerFun), parent)
{ }

QCoro::Task<void> StockReport::printClick()
{
    // With nothing to print, the press ends with the "empty_list" message and no slip is handed
    // over.
    std::optional<Json> data = m_state.printData();
    if (!data) {
        ApiResponse::showMsg(tr_("empty_list"));
        co_return;
    }
    co_await printSlip(QStringLiteral("p_stock"), std::move(*data));
}

QList<ExpandableSection *> StockReport::sections() const
{
    // Searches the body as last laid out; before the first reply there is none, so the result is
    // empty. The pointers last only until the body is laid out again.
    return bodyContent() ? bodyContent()->findChildren<ExpandableSection *>() : QList<ExpandableSection *>();
}

QList<QListView *> StockReport::lists() const
{
    return bodyContent() ? bodyContent()->findChildren<QListView *>() : QList<QListView *>();
}

void StockReport::fillBody(QVBoxLayout *body)
{
    if (m_state.rows().empty()) {
        auto *none = new QLabel(tr_("txt_no_data"));
        none->setObjectName(QStringLiteral("noData"));
        none->setFont(ColorHelper::font(18));
        none->setAlignment(Qt::AlignCenter);
        // Centred between the stretch above and the frame's below.
        body->addStretch(1);
        body->addWidget(none);
        return;
    }
    if (m_state.kind() == StockReportState::Kind::Recipes) {
        // A view does not own its model, so the model is parented to the body and goes with it at
        // the next layout.
        auto *model = new InventoryRowsModel(bodyContent());
        model->setRows(m_state.materials());
        body->addWidget(ReportItemDelegate::makeList(model));
        return;
    }
    for (StockReportState::Category &category : m_state.categories()) {
        auto *section = new ExpandableSection(category.name, true, ExpandableSection::Look {.titleSize = 18});
        // Each category gets its own model, owned by its section, so that both are deleted
        // together.
        auto *model = new InventoryRowsModel(section);
        model->setRows(std::move(category.items));
        section->bodyLayout()->addWidget(ReportItemDelegate::makeList(model));
        body->addWidget(section);
    }
}

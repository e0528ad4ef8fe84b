/*
 * Puts a direction and a category picker above a report screen and lays out the entries its state
 * object holds. A load asks through the state's request and hands the reply to the state's adopt;
 * fillBody then reads the state's model. A picked choice goes into the state, then into the shown
 * fields, and then starts a reload.
 */
#include "reports/CashFlowReport.h"

#include "core/AppLocalizations.h"
#include "dayclose/CashFlowCategoryDialog.h"
#include "reports/ReportLineDelegates.h"
#include "ui/dialogs/DurationDialog.h"
#include "ui/fields/VelkoIconField.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"
#include "ui/theme/VelkoTheme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

namespace {

ReportScreen::Options cashFlowOptions()
{
    ReportScreen::Options o;
    o.titleKey = "report_cash_in_out";
    o.emailType = QStringLiteral("cash_in_out");
    o.dateRange = true;
    // The directions are translated texts, made in the first step; the categories come first.
    o.loadInFirstStep = true;
    // The entry list scrolls its own rows.
    o.bodyScrolls = false;
    return o;
}

} // namespace

// The base is built before m_state and the fields, so the request lambda may touch them only when
// a load calls it, not while it is being passed on.
CashFlowReport::CashFlowReport(AppScope &scope, ReportActions::RegisterFun registerFun, QWidget *parent)
    : ReportScreen(
        scope, cashFlowOptions(), [this] { return m_state.request(range().startSent(), range().endSent()); },
        std::move(registerFun), parent)
{
    load().setAdopt([this](const Json &reply) { return m_state.adopt(reply); });
    load().setClearsEachLoad(true);
    m_typeText = new VelkoTextController({}, this);
    m_categoryText = new VelkoTextController({}, this);
    m_typeField = new VelkoIconField(
        tr_("type"), VelkoIcons::ArrowDown, [this] { pickType(); }, m_typeText);
    m_typeField->setObjectName(QStringLiteral("cashType"));
    m_categoryField = new VelkoIconField(
        tr_("txt_category"), VelkoIcons::ArrowDown, [this] { pickCategory(); }, m_categoryText);
    m_categoryField->setObjectName(QStringLiteral("cashCategory"));

    // A band like the date range bar's, over it, without a search of its own.
    auto *band = new QWidget;
    // The style rule below names this widget, so the background is not passed on to the labels and
    // fields inside it.
    band->setObjectName(QStringLiteral("choiceBar"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(
        QStringLiteral("#choiceBar{background:%1;}").arg(ColorHelper::color(ColorHelper::BASECLR).name()));
    auto *b = new QHBoxLayout(band);
    b->setContentsMargins(12, 8, 12, 0);
    b->setSpacing(10);
    b->addWidget(labelled(tr_("select_type"), m_typeField), 1);
    b->addWidget(labelled(tr_("select_category"), m_categoryField), 1);
    addControlAbove(band);
    connect(&m_state, &CashFlowReportState::categoriesLoaded, this, &CashFlowReport::showChoice);
    // Comes last, so that the adopt step, the fields, the band and the signal are in place for
    // whatever it starts.
    begin();
}

QWidget *CashFlowReport::labelled(const QString &label, QWidget *field)
{
    auto *box = new QWidget;
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    auto *title = new QLabel(label);
    title->setFont(ColorHelper::font(14, true));
    title->setStyleSheet(QStringLiteral("color:white;"));
    l->addWidget(title);
    l->addWidget(field);
    return box;
}

void CashFlowReport::firstStep()
{
    // Also sets the chosen direction to the first one, so the fields are filled only after it.
    m_state.makeTypes();
    showChoice();
}

// The text controllers hold copies of the state's choices, so a change to those has to be followed
// by this call.
void CashFlowReport::showChoice()
{
    m_typeText->setText(m_state.type());
    m_categoryText->setText(m_state.categoryName());
}

QCoro::Task<void> CashFlowReport::pickType()
{
    QPointer<CashFlowReport> self(this);
    const std::optional<QString> picked
        = co_await DurationDialog::open(this, m_state.types(), m_state.type(), tr_("select_type"));
    // The screen can be destroyed while the dialog is open, so the guarded pointer is tested
    // before a member is touched. Without a pick the choice stays and nothing loads.
    if (self && picked)
        typeChosen(*picked);
}

QCoro::Task<void> CashFlowReport::pickCategory()
{
    QPointer<CashFlowReport> self(this);
    // Its first entry is "all_category", shown.
    const std::optional<Json> picked = co_await CashFlowCategoryDialog::pick(this, m_state.categories(), true);
    if (self && picked)
        categoryChosen(*picked);
}

void CashFlowReport::typeChosen(const QString &type)
{
    // Set before the reload, because the request takes the direction from the state.
    m_state.setType(type);
    showChoice();
    load().reload();
}

void CashFlowReport::categoryChosen(const Json &category)
{
    m_state.setCategory(category);
    showChoice();
    load().reload();
}

void CashFlowReport::fillBody(QVBoxLayout *body)
{
    // Both are cleared first, so the accessor of the kind that is not laid out this time gives
    // null.
    m_list = nullptr;
    m_noData = nullptr;
    body->setContentsMargins(12, 12, 12, 0);
    // The model decides here, not the held reply, so entries kept through a failed load still
    // count.
    if (m_state.model().rowCount() == 0) {
        auto *none = new QLabel(tr_("txt_no_data"));
        none->setObjectName(QStringLiteral("noDataBox"));
        none->setAlignment(Qt::AlignCenter);
        none->setFont(ColorHelper::font(18));
        none->setMinimumHeight(60);
        none->setStyleSheet(QStringLiteral("#noDataBox{border:1px solid %1;border-radius:5px;padding:10px;}")
                                .arg(ColorHelper::theme().divider.name()));
        body->addWidget(none);
        body->addStretch(1);
        m_noData = none;
        return;
    }
    // The model is a member of the state; each fill makes a new list over that same model.
    m_list = ReportLines::makeList(&m_state.model(), new CashFlowRowDelegate, false);
    m_list->setObjectName(QStringLiteral("cashEntries"));
    body->addWidget(m_list, 1);
}

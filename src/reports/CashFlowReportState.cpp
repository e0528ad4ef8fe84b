/*
 * Keeps the direction and category choices, turns them into the arguments of the report request
 * and puts the entries of its reply into the list model. The first request waits for the
 * categories, and loading them also reads the currency that adopt later passes to the model.
 */
#include "reports/CashFlowReportState.h"

#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "itemmaster/cuisineDishAPI.h"
#include "signin/adminAPI.h"

#include <QPointer>

CashFlowReportState::CashFlowReportState(QObject *parent)
    : QObject(parent)
{ }

void CashFlowReportState::makeTypes()
{
    m_types = {tr_("all_type"), tr_("txt_cash_in"), tr_("txt_cash_out")};
    m_type = m_types.first();
}

void CashFlowReportState::setCategory(const Json &category)
{
    m_categoryId = JsonText::get(category, "id", QString(), true);
    m_categoryName = JsonText::get(category, "category_name", QString(), true);
}

// The chosen text is compared with the translations of the moment, ignoring case. A text that
// matches neither, such as "all_type" or one made in another language, gives the empty code.
QString CashFlowReportState::typeCode() const
{
    const QString chosen = m_type.toLower();
    if (chosen == tr_("txt_cash_in").toLower())
        return QStringLiteral("cr");
    if (chosen == tr_("txt_cash_out").toLower())
        return QStringLiteral("dr");
    return {};
}

QString CashFlowReportState::categorySent() const
{
    if (m_categoryId.isEmpty() || m_categoryId == u"0")
        return {};
    return m_categoryId;
}

QCoro::Task<void> CashFlowReportState::loadCategories()
{
    QPointer<CashFlowReportState> self(this);
    m_currency = KeyConst::retriveString(SettingKey::Currency);
    m_categories.clear();
    const Json reply = co_await cuisineDishAPI::getCFCategory();
    if (!self)
        co_return;
    if (reply.is_array()) {
        const Json all {{"id", "0"}, {"category_name", JsonText::toStd(tr_("all_category"))}};
        m_categories.append(all);
        for (const Json &category : reply)
            m_categories.append(category);
        // Without a list the earlier choice stays; at first that is id "0", which is also sent as
        // empty.
        setCategory(all);
    }
    emit categoriesLoaded();
}

QCoro::Task<Json> CashFlowReportState::request(QString startDate, QString endDate)
{
    QPointer<CashFlowReportState> self(this);
    if (!m_categoriesAsked) {
        // Set before the wait, so a second request made meanwhile does not ask for the categories
        // again.
        m_categoriesAsked = true;
        co_await loadCategories();
        // The screen has gone: its load drops whatever this gives.
        if (!self)
            co_return Json::object();
    }
    // The choices are read after the wait, since loading the categories resets the category.
    co_return co_await adminAPI::cashinoutReport(startDate, endDate, categorySent(), typeCode());
}

std::optional<Json> CashFlowReportState::adopt(const Json &reply)
{
    if (!reply.is_object())
        return std::nullopt;
    if (!reply.contains("success")) {
        QString why;
        std::optional<CashIOReportPojo> record = CashIOReportPojo::fromJson(reply, &why);
        // An entry list that cannot be read shows as none rather than as half of it.
        if (!record)
            AppConst::printLogString(u"cash_in_out_statistics: "_qs + why);
        // An unreadable record is replaced by an empty one, which clears the rows as well.
        m_record = record.value_or(CashIOReportPojo {});
        m_model.setEntries(m_record.cashFlowData.value_or(QList<CashFlowData> {}), m_currency);
    }
    return reply;
}

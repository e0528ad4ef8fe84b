/*
 * Loads one closed day by the id in the arguments and turns it into labelled rows and print data.
 * The day comes first and is signalled as soon as it is known; the day's items follow in a second
 * request, for staff only, using the day's own times. The expected, actual and difference amounts
 * and the note come from the arguments, not from the reply. Each load takes a number, so only the
 * latest one may change what is shown.
 */
#include "dayclose/BalanceSummaryState.h"

#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "core/api_service.h"
#include "signin/waiterAPI.h"

#include <QPointer>

// Whether this is a staff member is settled once, by a stored waiter id, and holds for the life of
// the object even if the setting changes.
BalanceSummaryState::BalanceSummaryState(QVariantMap args, QObject *parent)
    : QObject(parent)
    , m_args(std::move(args))
    , m_staff(!KeyConst::retriveString(SettingKey::WaiterId).isEmpty())
    , m_expected(m_args.value(QStringLiteral("expected")).toString())
    , m_actual(m_args.value(QStringLiteral("actual")).toString())
    , m_difference(m_args.value(QStringLiteral("diffamt")).toString())
    , m_note(m_args.value(QStringLiteral("comment")).toString())
{ }

QCoro::Task<void> BalanceSummaryState::load()
{
    QPointer<BalanceSummaryState> self(this);
    // If load 1 is still waiting when a retry starts load 2, the reply to load 1 finds 1 against 2
    // and stops without touching anything.
    const int loadNo = ++m_loadNo;
    // Dropped at once, so items of an earlier load cannot be printed with a newly loaded day.
    m_items.reset();
    m_body = Body::Busy;
    emit changed();
    const Json reply = co_await waiterAPI::balanceSummary(m_args.value(QStringLiteral("balId")).toString());
    // A retry started meanwhile owns the screen now.
    if (!self || loadNo != m_loadNo)
        co_return;
    std::optional<BalancePojo> day;
    if (api_service::isNoNetwork(reply)) {
        // A "success" key marks a reply that carries a status and no day, whatever its value.
        m_body = Body::NoNetwork;
    } else if (!reply.is_object() || reply.contains("success")) {
        // 102, or a reply that holds no day: nothing to show but the failure.
        if (!api_service::isFailure(reply))
            AppConst::printLogString(u"get_summary_by_end_day_id: no day in the reply"_qs);
        m_body = Body::Failed;
    } else {
        QString why;
        day = BalancePojo::fromJson(reply, &why);
        if (!day)
            AppConst::printLogString(u"get_summary_by_end_day_id: "_qs + why);
        m_body = day ? Body::Summary : Body::Failed;
    }
    if (!day) {
        emit changed();
        co_return;
    }
    m_day = *day;
    // Signalled before the items are asked for, so the figures do not wait for the slower second
    // request.
    emit changed();
    // Viewing a day never touches the open day's id: the close itself clears it.
    if (!m_staff)
        co_return;
    const Json items
        = co_await waiterAPI::getItems(m_day.opTime.value_or(QString()), m_day.currentTime.value_or(QString()));
    if (!self || loadNo != m_loadNo)
        co_return;
    // Without item data there is no signal and no failure page: the summary stays up and just
    // lacks the item print.
    if (items.is_object() && items.contains("item_data")) {
        m_items = items;
        emit changed();
    }
}

// The times, balances, totals and cash movements always get a row, with an empty value if the day
// lacks them. Each pay mode adds one row between the closing balance and the total, and the last
// three appear only if the arguments brought them.
QList<BalanceSummaryState::Row> BalanceSummaryState::rows(const QString &currency) const
{
    // A missing amount gives an empty text, not a lone currency sign.
    const auto money = [&currency](const std::optional<QString> &amount) {
        return JsonText::filled(amount) ? currency + PrintFormat::setFormat(*amount) : QString();
    };
    QList<Row> out;
    out.append({tr_("opening_time"), m_day.opTime.value_or(QString())});
    out.append({tr_("txt_opening_balance"), money(m_day.openingBalance)});
    out.append({tr_("closing_time"), m_day.currentTime.value_or(QString())});
    out.append({tr_("txt_closing_balance"), money(m_day.closingBalance)});
    for (const PayModeSale &sale : m_day.payModeSales.value_or(QList<PayModeSale>()))
        out.append({sale.type.value_or(QString()), money(sale.sales)});
    out.append({tr_("total_sales"), money(m_day.totalSales)});
    out.append({tr_("txt_cash_in").toUpper(), money(m_day.cashIn)});
    out.append({tr_("txt_cash_out").toUpper(), money(m_day.cashOut)});
    if (!m_actual.isEmpty())
        out.append({tr_("actual_cash"), money(m_actual)});
    if (!m_expected.isEmpty())
        out.append({tr_("expected_cash"), money(m_expected)});
    if (!m_difference.isEmpty())
        out.append({tr_("txt_difference"), money(m_difference)});
    return out;
}

Json BalanceSummaryState::summaryPrint() const
{
    return Json {{"sales", m_day.toJson()}, {"extra", JsonText::fromVariant(m_args)}};
}

// Gives an empty object until items are in. The item data is certain to be there, as load keeps
// only replies that have it, while a missing total is passed on as null so that the key is still
// present.
Json BalanceSummaryState::itemsPrint() const
{
    if (!m_items)
        return Json::object();
    return Json {
        {"items", m_items->at("item_data")}, {"total", m_items->contains("total") ? m_items->at("total") : Json()}};
}

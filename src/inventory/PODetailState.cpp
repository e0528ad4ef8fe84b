/*
 * Reads one purchase order and, while that order shows its accept form, the lines dispatched for
 * it, then sends the typed quantities back as an acceptance. load() starts getData(), which goes
 * on into getDetail() when the form is shown; accept() sends what acceptBody() builds and reads
 * the order again once the sending is done or its fate is unknown. m_dispatch and m_accepted run
 * in parallel, so one index means the same line in both. The coroutines hold a QPointer to this
 * object and test it after each network wait, because the object may be gone by then.
 */
#include "inventory/PODetailState.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "core/UiHook.h"
#include "core/api_service.h"
#include "inventory/StockWriteOutcome.h"
#include "itemmaster/cuisineDishAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QDebug>
#include <QPointer>
#include <cmath>

namespace {

// True for one or more of the digits 0 to 9 and nothing else. It is stricter than toLongLong(),
// which also takes a sign and outer spaces: "+5" and " 5" convert there but fail here, as does an
// empty text.
bool poDigitsOnly(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

PODetailState::PODetailState(QString purchaseOrderId, std::function<void()> onAccepted, QObject *parent)
    : QObject(parent)
    , m_id(std::move(purchaseOrderId))
    , m_onAccepted(std::move(onAccepted))
{ }

void PODetailState::load()
{
    getData();
}

QCoro::Task<void> PODetailState::getData()
{
    QPointer<PODetailState> self(this);
    const Json reply = co_await cuisineDishAPI::poDetail(m_id);
    if (!self)
        co_return;
    // A failed read shows nothing: the order read before stays.
    if (!reply.is_object() || reply.contains("success"))
        co_return;
    QString error;
    std::optional<POPojo> order = POPojo::fromJson(reply, &error);
    if (!order) {
        qWarning().noquote() << "purchase order" << m_id << "not read:" << error;
        co_return;
    }
    // The order as the service has it now: what an unsure acceptance did shows in its status.
    const bool unsure = m_guard.mustReload();
    // Reached after the order was parsed, so a failed read leaves the block on sending in place.
    // The mustReload() answer is taken first because this call ends that state.
    m_guard.reloaded();
    m_order = std::move(*order);
    if (unsure) {
        // Still waiting to be accepted: the acceptance did not go. Else it did, and the list
        // beside shows the order's new status as after any acceptance.
        const bool accepted = !m_order->showsAcceptForm();
        StockWriteOutcome::say(tr_(qPrintable(StockWriteOutcome::settledMessageKey(
            accepted ? StockWriteOutcome::Settled::Saved : StockWriteOutcome::Settled::NotSaved))));
        if (accepted && m_onAccepted)
            m_onAccepted();
    }
    // A received order shows what came, not what was ordered.
    m_lines.setLines(m_order->purchaseDetails.value_or(QList<PurchaseDetails>()), m_order->received == u"1");
    emit changed();
    // The dispatched lines need a request of their own. An order that no longer shows the form
    // ends here with its earlier dispatched lines still held, and canAccept() refuses them because
    // the form is gone.
    if (m_order->showsAcceptForm())
        co_await getDetail();
}

QCoro::Task<void> PODetailState::getDetail()
{
    // Marks this read as the newest. If a second read starts while the first waits, the number
    // goes from 1 to 2, the first finds 1 != 2 when it resumes and drops its reply;
    // m_readingDispatch then stays set until the newer one ends.
    const int generation = ++m_detailGeneration;
    m_dispatch.clear();
    m_accepted.clear();
    ++m_dispatchVersion;
    m_readingDispatch = true;
    emit changed();
    QPointer<PODetailState> self(this);
    UiHook::current().showProgress();
    const Json reply = co_await cuisineDishAPI::poDispatch(m_id);
    // Comes before the checks below so that the progress shown above is hidden also when the
    // object is gone or the reply is outdated.
    UiHook::current().hideProgress();
    if (!self || generation != m_detailGeneration)
        co_return;
    m_readingDispatch = false;
    if (reply.is_array()) {
        for (const Json &element : reply) {
            QString error;
            std::optional<PurchaseDetails> line = PurchaseDetails::fromJson(element, &error);
            if (!line) {
                qWarning().noquote() << "purchase order" << m_id << "dispatched line left out:" << error;
                continue;
            }
            // Both lists grow together. A line that could not be read enters neither, which keeps
            // the indexes matched.
            m_dispatch.append(std::move(*line));
            m_accepted.append(QString());
        }
    } else {
        // The lists stay empty here, and that is what makes canAccept() refuse after a failed
        // read.
        qWarning().noquote() << "purchase order" << m_id << "dispatched lines not read";
    }
    // Counted a second time, since the emptied lists above were already one new set and the filled
    // ones are another.
    ++m_dispatchVersion;
    emit changed();
}

// Tries an integer first, so large values stay exact, and a double only for forms such as "10.0",
// which gives 10. "2.5" differs from its floor and gives none, and "-3" is turned down at the
// integer step.
std::optional<qint64> PODetailState::wholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 whole = text.toLongLong(&ok);
    if (ok)
        return whole >= 0 ? std::optional<qint64>(whole) : std::nullopt;
    const double v = text.toDouble(&ok);
    // Beyond 2^53 a double no longer holds every whole number.
    if (!ok || !std::isfinite(v) || v < 0 || v != std::floor(v) || v > 9007199254740992.0)
        return std::nullopt;
    return qint64(v);
}

// With "10.0" dispatched, a typed "12" becomes "10", while "07" is not above 10 and stays "07" as
// typed. A text that is neither a number nor all digits, such as "abc", passes through unchanged;
// acceptBody() refuses it later.
QString PODetailState::clamped(const QString &typed, const OptText &dispatched)
{
    const std::optional<qint64> most = dispatched ? wholeNumber(*dispatched) : std::nullopt;
    if (typed.isEmpty() || !most)
        return typed;
    bool ok = false;
    const qint64 value = typed.toLongLong(&ok);
    // Digits too many for a number are more than any dispatched quantity.
    const bool above = ok ? value > *most : poDigitsOnly(typed);
    return above ? QString::number(*most) : typed;
}

// The signal is sent for a change of the stored text alone. With 10 dispatched and "10" stored,
// typing "100" stores "10" again and sends nothing, so the caller has to take the shown text from
// the return value. A row outside the list stores nothing.
QString PODetailState::type(int row, const QString &text)
{
    if (row < 0 || row >= m_dispatch.size())
        return text;
    const QString kept = clamped(text, m_dispatch.at(row).qty);
    if (m_accepted.at(row) != kept) {
        m_accepted[row] = kept;
        emit acceptedChanged(row);
    }
    return kept;
}

// A quantity or price that does not parse counts as 0, and so does a product too large for a
// double. A typed "3" at a price of "2.50" gives 7.5 before formatting.
QString PODetailState::amountText(int row) const
{
    if (row < 0 || row >= m_dispatch.size())
        return {};
    const std::optional<double> typed = PrintFormat::parseNumber(m_accepted.at(row));
    const std::optional<double> price = PrintFormat::parseNumber(m_dispatch.at(row).price);
    const double amount = typed && price ? *typed * *price : 0.0;
    return PrintFormat::money(std::isfinite(amount) ? amount : 0.0);
}

bool PODetailState::canAccept() const
{
    return showsAcceptForm() && !m_readingDispatch && !m_sending && !m_dispatch.isEmpty() && m_guard.canSend();
}

// One bad line refuses the whole body, so an acceptance is never sent for part of the loaded
// lines. For 10 dispatched and "7" typed, the line carries accepted_qty "7" and rejected_qty "3".
std::optional<Json> PODetailState::acceptBody(QString *why) const
{
    const auto refused = [why](const QString &reason) -> std::optional<Json> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    if (!m_order)
        return refused(QStringLiteral("no order read"));
    Json lines = Json::array();
    for (qsizetype i = 0; i < m_dispatch.size(); ++i) {
        const PurchaseDetails &line = m_dispatch.at(i);
        const QString &typed = m_accepted.at(i);
        const std::optional<qint64> dispatched = line.qty ? wholeNumber(*line.qty) : std::nullopt;
        if (!dispatched)
            return refused(QStringLiteral("line %1: dispatched quantity %2 is no whole number")
                               .arg(line.id, line.qty.value_or(QStringLiteral("(missing)"))));
        bool ok = false;
        const qint64 accepted = typed.toLongLong(&ok);
        // The digit test also rules out an empty text and a minus sign, so together with the upper
        // limit the subtraction below stays between 0 and the dispatched quantity.
        if (!poDigitsOnly(typed) || !ok || accepted > *dispatched)
            return refused(QStringLiteral("line %1: accepted quantity \"%2\" is no whole number up to %3")
                               .arg(line.id, typed)
                               .arg(*dispatched));
        Json o = JsonText::object(4);
        o["id"] = JsonText::toStd(line.id);
        o["item_id"] = JsonText::toStd(line.itemId);
        o["accepted_qty"] = JsonText::toStd(typed);
        o["rejected_qty"] = JsonText::toStd(QString::number(*dispatched - accepted));
        lines.push_back(std::move(o));
    }
    Json body = JsonText::object(4);
    body["restaurant_id"] = JsonText::toStd(KeyConst::retriveString(SettingKey::RestId));
    body["purchase_order_id"] = JsonText::toStd(m_order->id);
    body["accepted_date"] = JsonText::toStd(Platform::clock().now().date().toString(QStringLiteral("yyyy-MM-dd")));
    body["stock_dispatch"] = std::move(lines);
    return body;
}

QCoro::Task<void> PODetailState::accept()
{
    if (!canAccept())
        co_return;
    QString why;
    std::optional<Json> body = acceptBody(&why);
    if (!body) {
        qWarning().noquote() << "purchase order" << m_id << "not accepted:" << why;
        ApiResponse::showMsg(KeyConst::apiCatchErrorMsg());
        co_return;
    }
    // Set before the wait so that canAccept() turns down a second accept() while this one is under
    // way.
    m_sending = true;
    emit changed();
    QPointer<PODetailState> self(this);
    const Json reply = co_await cuisineDishAPI::sendAcceptPO(std::move(*body));
    if (!self)
        co_return;
    m_sending = false;
    const StockWriteOutcome::Result result = StockWriteOutcome::of(reply, StockWriteOutcome::DoneWhen::Success1);
    // The guard learns the result before changed() goes out, because listeners that ask
    // canAccept() must already see whether sending is blocked.
    m_guard.sent(result);
    emit changed();
    if (result == StockWriteOutcome::Result::NotSent)
        co_return;
    if (result == StockWriteOutcome::Result::Unknown) {
        // It may have been taken: the order is read again (its status tells) before another accept.
        ApiResponse::showMsg(tr_(qPrintable(StockWriteOutcome::unknownMessageKey())));
        // Not awaited: a QCoro task starts at once and runs on after its returned handle is
        // dropped.
        getData();
        co_return;
    }
    if (result == StockWriteOutcome::Result::Done) {
        getData();
        // Called here because getData() runs the callback only to settle an acceptance that was
        // unsure.
        if (m_onAccepted)
            m_onAccepted();
        co_return;
    }
    // Only an answer of the service's own (with its code) has a message to show.
    if (reply.is_object() && reply.contains("success") && reply.contains("message") && !reply.at("message").is_null())
        StockWriteOutcome::say(JsonText::text(reply.at("message")));
}

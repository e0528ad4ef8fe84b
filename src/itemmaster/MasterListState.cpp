/*
 * Loads the rows of a list, tells which page to show and decides whether a closed form calls for a
 * new load. An unset m_reply means no answer yet, and every finished load sets it. The free
 * functions at the end judge a form's reply and word its delete question.
 */
#include "itemmaster/MasterListState.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/api_service.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QPointer>

MasterListState::MasterListState(Read read, Options options, QObject *parent)
    : QObject(parent)
    , m_read(std::move(read))
    , m_options(options)
{ }

QCoro::Task<void> MasterListState::open()
{
    if (m_options.firstLoadDelayMs > 0) {
        QPointer<MasterListState> self(this);
        co_await Platform::clock().delay(m_options.firstLoadDelayMs);
        if (!self)
            co_return;
    }
    co_await load();
}

QCoro::Task<void> MasterListState::load()
{
    QPointer<MasterListState> self(this);
    // If load 1 is still running when load 2 starts, the counter is 2 and reply 1 is dropped on
    // arrival.
    const int generation = ++m_generation;
    // When rows are kept, the old reply stays too, so the page does not change during a reload.
    if (!m_options.keepRowsWhileLoading) {
        m_rows = Json::array();
        m_reply.reset();
    }
    emit changed();
    Json reply = co_await m_read();
    if (!self || generation != m_generation)
        co_return;
    if (reply.is_array()) {
        m_rows = std::move(reply);
        m_reply = Json::object();
    } else {
        // A failure map (or any other reply) is the load state; the rows it found are none,
        // unless the list keeps its last good ones.
        if (!m_options.keepRowsOnFailure)
            m_rows = Json::array();
        m_reply = reply.is_object() ? std::move(reply) : Json::object();
    }
    emit changed();
}

void MasterListState::retry()
{
    // Both are cleared whatever the options say; otherwise a list that keeps its rows would go on
    // showing the no-network panel while loading.
    m_reply.reset();
    m_rows = Json::array();
    load();
}

MasterListState::Body MasterListState::body() const
{
    if (!m_reply)
        return m_options.keepRowsWhileLoading && !m_rows.empty() ? Body::Rows : Body::Busy;
    if (api_service::isNoNetwork(*m_reply))
        return Body::NoNetwork;
    return Body::Rows;
}

bool MasterListState::isTrue(const std::optional<QVariant> &result)
{
    // The type is checked because QVariant would also turn the text "true" or the number 1 into
    // true.
    return result && result->typeId() == QMetaType::Bool && result->toBool();
}

bool MasterListState::formClosed(const std::optional<QVariant> &result, bool fromRow)
{
    const Reload rule = fromRow ? m_options.afterRow : m_options.afterAdd;
    if (rule == Reload::OnTrue && !isTrue(result))
        return false;
    load();
    return true;
}

bool MasterFormStep::replied(const Json &reply)
{
    if (!reply.is_object() || !reply.contains("success"))
        return false;
    // The message is shown for a refusal as well as for a success.
    if (reply.contains("msg"))
        ApiResponse::showMsg(JsonText::get(reply, "msg"));
    const Json &success = reply.at("success");
    return success.is_number() && success.get<double>() == 1.0;
}

QString MasterFormStep::deleteQuestion(const QString &name)
{
    QString text = tr_("you_want_delete");
    text.replace(QStringLiteral("{{tag}}"), name);
    return text;
}

/*
 * Keeps the list of addresses for one report and posts the e-mail request. open fills the list
 * from the settings, typed and remove edit it, and each of them emits changed so that a view can
 * redraw. send asks target for the recipients, and the reply's type decides whether the dialog may
 * close.
 */
#include "reports/SendEmailState.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"

SendEmailState::SendEmailState(QString reportType, adminAPI::ReportPeriod period, QObject *parent)
    : QObject(parent)
    , m_reportType(std::move(reportType))
    , m_period(std::move(period))
{ }

void SendEmailState::open()
{
    m_stored = KeyConst::retriveString(SettingKey::ReportEmails);
    // Splitting an empty string gives one empty entry, which would appear as a blank row, hence
    // the separate case. A stored "x,y" gives the two rows "x" and "y".
    m_addresses = m_stored.isEmpty() ? QStringList() : m_stored.split(u',');
    emit changed();
}

bool SendEmailState::typed(const QString &text)
{
    if (!text.endsWith(u' ') || !text.contains(u'.') || !text.contains(u'@') || m_addresses.contains(text))
        return false;
    m_addresses.append(text);
    // Listeners connected directly have redrawn the rows before the caller gets true and empties
    // its field.
    emit changed();
    return true;
}

void SendEmailState::remove(int row)
{
    // An index outside the list changes nothing and emits nothing.
    if (row < 0 || row >= m_addresses.size())
        return;
    m_addresses.removeAt(row);
    emit changed();
}

std::optional<QString> SendEmailState::target(const QString &fieldText, bool fieldValid) const
{
    // Rows take precedence: once there is one, the field's text is ignored, valid or not.
    if (!m_addresses.isEmpty())
        return m_addresses.join(u',');
    if (fieldValid)
        return fieldText;
    return std::nullopt;
}

QCoro::Task<bool> SendEmailState::send(QString fieldText, bool fieldValid)
{
    const std::optional<QString> email = target(fieldText, fieldValid);
    if (!email) {
        ApiResponse::showMsg(tr_("min_1_email"));
        co_return false;
    }
    // Nothing after this wait touches a member, so the owner may be destroyed while the request
    // runs.
    const Json reply = co_await adminAPI::sendReportEmail(m_period, *email, m_reportType);
    // A reply that is no map shows no text here and keeps the dialog open.
    if (!reply.is_object())
        co_return false;
    if (std::optional<QString> message = messageOf(reply))
        ApiResponse::showMsg(*message);
    co_return true;
}

std::optional<QString> SendEmailState::messageOf(const Json &reply)
{
    // The order is the priority: a reply holding both keys shows only "send_email".
    for (const char *key : {"send_email", "message"}) {
        if (JsonText::has(reply, key))
            return JsonText::get(reply, key);
    }
    return std::nullopt;
}

#pragma once

#include <QString>

// What the order server's log shows of a message. Messages carry customers' phones and payment
// references, which the masking of credentials leaves readable: release builds log only a
// message's kind and size, debug builds its text with the credentials masked.
namespace LanLog {

enum class Form { Summary, Text };
#ifdef QT_NO_DEBUG
inline constexpr Form BuildForm = Form::Summary;
#else
inline constexpr Form BuildForm = Form::Text;
#endif

// The kind of a message: "join", "joined notice", a plain message's name, a JSON message's "key"
// (when it is a plain name: letters and "_"), else "JSON" or "text".
QString kind(const QString &message);
// `title` followed by the message in the given form.
QString line(const QString &title, const QString &message, Form form = BuildForm);
// Writes line(title, message) to the debug log.
void write(const QString &title, const QString &message);

} // namespace LanLog

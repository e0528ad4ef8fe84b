#include "core/ServiceBounds.h"

#include "core/AppConst.h"

namespace ServiceBounds {

namespace {

// The log names the first few cuts of a list and counts the rest.
constexpr int kTextCutsNamed = 3;

// Refuses a list longer than `maxRows`, as fits() does; the reason logged only with `log`.
bool refuses(qsizetype count, qsizetype maxRows, QStringView what, QString *why, bool log)
{
    if (count <= maxRows)
        return false;
    const QString reason
        = QStringLiteral("%1: %2 entries, more than the %3 kept; nothing stored").arg(what).arg(count).arg(maxRows);
    if (log)
        AppConst::printLogString(reason);
    if (why)
        *why = reason;
    return true;
}

bool isUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

// Cuts UTF-8 text to `max` characters, never inside one; the characters it had, or -1 when it fit.
qsizetype cutUtf8(std::string &text, qsizetype max)
{
    // No more bytes than allowed characters: nothing to count.
    if (qsizetype(text.size()) <= max)
        return -1;
    qsizetype chars = 0;
    size_t end = text.size();
    for (size_t i = 0; i < text.size(); ++i) {
        if (isUtf8Continuation(text[i]))
            continue;
        if (chars == max)
            end = i;
        ++chars;
    }
    if (chars <= max)
        return -1;
    text.resize(end);
    return chars;
}

bool keyEndsWith(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool boundValue(Json &value, std::string_view key, TextCuts &cuts, QString *why)
{
    if (value.is_string()) {
        const qsizetype max = ceilingOf(key);
        const qsizetype had = cutUtf8(value.get_ref<std::string &>(), max);
        if (had >= 0)
            cuts.note(key, had, max);
        return true;
    }
    if (value.is_array()) {
        // Kept cuts are read off the event loop: the caller logs the reason.
        if (refuses(qsizetype(value.size()), PARTS, cuts.what(), why, !cuts.kept()))
            return false;
        for (Json &e : value)
            if (!boundValue(e, key, cuts, why))
                return false;
        return true;
    }
    if (value.is_object())
        for (auto it = value.begin(); it != value.end(); ++it)
            if (!boundValue(it.value(), it.key(), cuts, why))
                return false;
    return true;
}

} // namespace

qsizetype ceilingOf(std::string_view key)
{
    // The service's names: "name", "dishname", "cuisine_name", "prenm", "wnm", a comment's text,
    // a payment mode's "type".
    if (keyEndsWith(key, "name") || keyEndsWith(key, "nm") || key == "comment" || key == "type")
        return NAME_CHARS;
    return TEXT_CHARS;
}

TextCuts::TextCuts(QStringView what, bool keep)
    : m_what(what.toString())
    , m_keep(keep)
{ }

TextCuts::~TextCuts()
{
    if (!m_keep)
        finish();
}

void TextCuts::note(std::string_view key, qsizetype had, qsizetype max)
{
    if (++m_count > kTextCutsNamed)
        return;
    const QString line = QStringLiteral("%1: %2 of %3 characters cut to %4")
                             .arg(m_what, QString::fromUtf8(key.data(), qsizetype(key.size())))
                             .arg(had)
                             .arg(max);
    if (m_keep)
        m_lines.append(line);
    else
        AppConst::printLogString(line);
}

void TextCuts::join(TextCuts &&later)
{
    for (QString &line : later.m_lines)
        if (m_lines.size() < kTextCutsNamed)
            m_lines.append(std::move(line));
    m_count += later.m_count;
    later.m_lines.clear();
    later.m_count = 0;
}

void TextCuts::finish()
{
    for (const QString &line : std::as_const(m_lines))
        AppConst::printLogString(line);
    m_lines.clear();
    if (m_count > kTextCutsNamed)
        AppConst::printLogString(QStringLiteral("%1: %2 texts cut in all").arg(m_what).arg(m_count));
    m_count = 0;
}

bool boundRecord(Json &record, QStringView what, QString *why)
{
    TextCuts cuts(what);
    return boundValue(record, std::string_view(), cuts, why);
}

bool boundRecord(Json &record, TextCuts &cuts, QString *why)
{
    return boundValue(record, std::string_view(), cuts, why);
}

bool boundList(Json &list, qsizetype maxRows, QStringView what, QString *why)
{
    if (!list.is_array())
        return true;
    if (!fits(qsizetype(list.size()), maxRows, what, why))
        return false;
    TextCuts cuts(what);
    for (Json &e : list)
        if (!boundValue(e, std::string_view(), cuts, why))
            return false;
    return true;
}

bool fits(qsizetype count, qsizetype maxRows, QStringView what, QString *why)
{
    return !refuses(count, maxRows, what, why, true);
}

QString cut(const QString &text, qsizetype max, QStringView what)
{
    if (text.size() <= max)
        return text;
    // Never half a surrogate pair.
    qsizetype end = max;
    if (end > 0 && text.at(end - 1).isHighSurrogate())
        --end;
    AppConst::printLogString(QStringLiteral("%1: %2 characters cut to %3").arg(what).arg(text.size()).arg(end));
    return text.left(end);
}

} // namespace ServiceBounds

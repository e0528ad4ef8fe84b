#pragma once

#include "core/Json.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <string_view>

// How much of what the service sends the terminal keeps. A name or a text longer than its screens
// and printers can show is cut, with a log line; a list longer than any real outlet's is refused,
// with a log line, and the store it was meant for keeps what it held. One table of ceilings for
// every store of service data (the master-data sync, the outlet record, the customer cache).
namespace ServiceBounds {

// A name: a dish, a category, an option, a table, a person. A receipt line holds 48 characters,
// a tile three lines of about 20.
inline constexpr qsizetype NAME_CHARS = 200;
// Any other text: a description, an address, a note, an offer kept as JSON text.
inline constexpr qsizetype TEXT_CHARS = 4000;

// Lists, well above any real outlet.
inline constexpr qsizetype DISHES = 100000;
inline constexpr qsizetype CATEGORIES = 10000;
// Every other list of the master data: payment modes, units, comments, offers, tables, sections,
// category groups, salesmen, custom fields.
inline constexpr qsizetype ROWS = 10000;
// A list inside one record: a dish's options, modifiers, combo items or taxes.
inline constexpr qsizetype PARTS = 1000;
inline constexpr qsizetype CUSTOMERS = 1000000;

// The ceiling of a text member by its key: NAME_CHARS for a name, TEXT_CHARS for any other.
qsizetype ceilingOf(std::string_view key);

// The cuts of one record or list: the log names the first few and counts the rest. With `keep`
// (records bounded off the event loop) the lines wait for finish() on the thread that logs.
class TextCuts
{
public:
    explicit TextCuts(QStringView what, bool keep = false);
    ~TextCuts();
    TextCuts(const TextCuts &) = delete;
    TextCuts &operator=(const TextCuts &) = delete;

    QStringView what() const { return m_what; }
    bool kept() const { return m_keep; }
    void note(std::string_view key, qsizetype had, qsizetype max);
    // Takes the cuts of records that come after these.
    void join(TextCuts &&later);
    // Logs the kept lines and the count of the rest.
    void finish();

private:
    QString m_what;
    bool m_keep;
    int m_count = 0;
    QStringList m_lines;
};

// Cuts every text of the record, and of the records and lists it holds, to its key's ceiling;
// false, with the reason in `why`, when a list inside it is longer than PARTS. `what` names the
// record in the log.
bool boundRecord(Json &record, QStringView what, QString *why);
// The same, the cuts noted in `cuts` (a list bounded one record at a time); a refusal is then only
// in `why`.
bool boundRecord(Json &record, TextCuts &cuts, QString *why);
// A reply list of records: refused past `maxRows` (false, the reason in `why` and in the log),
// else every element bounded as a record.
bool boundList(Json &list, qsizetype maxRows, QStringView what, QString *why);
// False (logged) when `count` items are more than `maxRows`.
bool fits(qsizetype count, qsizetype maxRows, QStringView what, QString *why);

// The text cut to `max` characters (a log line names `what` and the length it had).
QString cut(const QString &text, qsizetype max, QStringView what);

} // namespace ServiceBounds

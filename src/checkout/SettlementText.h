#pragma once

#include <QString>
#include <functional>
#include <optional>

// An editable amount or date text of a settlement form. Its listener runs on every change of the
// text, one the program makes included, so a step that sets a field runs that field's rule at once.
class SettlementText
{
public:
    const QString &text() const { return m_text; }
    // Runs the listener, also when the text stays the same (a chip chosen again applies again).
    void setText(const QString &text);
    void clear() { setText(QString()); }
    void setListener(std::function<void()> listener) { m_listener = std::move(listener); }

    // The number held; none for an empty text, one that is only ".", or one that is no number.
    std::optional<double> value() const;
    bool hasValue() const { return value().has_value(); }

private:
    QString m_text;
    std::function<void()> m_listener;
};

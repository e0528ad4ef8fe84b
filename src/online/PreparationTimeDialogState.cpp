/*
 * Turns the chosen row into the text of its minutes, with two selections that are not times
 * themselves: NONE before a choice, and CUSTOM, which reads the typed text instead.
 */
#include "online/PreparationTimeDialogState.h"

#include "core/AppLocalizations.h"

QList<PreparationTimeDialogState::Row> PreparationTimeDialogState::rows()
{
    const QString minutes = tr_("txt_minutes");
    return {{u"15 "_qs + minutes, 15}, {u"30 "_qs + minutes, 30}, {u"45 "_qs + minutes, 45},
        {u"1 "_qs + tr_("txt_hour"), 60}, {tr_("custom"), CUSTOM}};
}

std::optional<QString> PreparationTimeDialogState::result(const QString &typed) const
{
    // Without a row there is no time to send: the platform must not get "-1".
    if (m_selected == NONE)
        return std::nullopt;
    if (m_selected == CUSTOM) {
        const AmountInput::Reading read = customMinutes().read(typed);
        if (read.status != AmountInput::Reading::Status::Number)
            return std::nullopt;
        return QString::number(qRound(read.value));
    }
    // The fixed rows carry their minutes as the selection, so the hour row gives "60".
    return QString::number(m_selected);
}

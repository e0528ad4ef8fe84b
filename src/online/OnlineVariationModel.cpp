/*
 * Serves a decoded array of variations to views as a flat list, reading most fields out of the
 * JSON whenever a view asks. The lower-cased search texts are the exception: they are built once
 * per list and kept under the same row numbers, so both lists are replaced together inside one
 * model reset.
 */
#include "online/OnlineVariationModel.h"

#include "online/OnlineListReply.h"

void OnlineVariationModel::setVariations(Json variations)
{
    beginResetModel();
    // Anything but an array becomes an empty list, so the other methods can count and index it
    // without asking for its kind.
    m_variations = variations.is_array() ? std::move(variations) : Json::array();
    m_search.clear();
    m_search.reserve(qsizetype(m_variations.size()));
    for (const Json &v : m_variations)
        m_search.append(
            (JsonText::get(v, "prenm", QString()) + u'\n' + JsonText::get(v, "cat_name", QString())).toLower());
    endResetModel();
}

// The pointer leads into the held list, so it must not be kept across a setVariations.
const Json *OnlineVariationModel::variation(int row) const
{
    if (row < 0 || size_t(row) >= m_variations.size())
        return nullptr;
    return &m_variations[size_t(row)];
}

bool OnlineVariationModel::setStatus(int row, const QString &prefId, const QString &status)
{
    const Json *v = variation(row);
    // A fetch may have replaced the list while the switch was on its way.
    if (!v || !v->is_object() || JsonText::get(*v, "preid", QString()) != prefId)
        return false;
    // The search text is made of name and group alone, so a new status leaves m_search valid.
    m_variations[size_t(row)]["status"] = JsonText::toStd(status);
    emit dataChanged(index(row), index(row));
    return true;
}

int OnlineVariationModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_variations.size());
}

QVariant OnlineVariationModel::data(const QModelIndex &index, int role) const
{
    const Json *v = index.isValid() ? variation(index.row()) : nullptr;
    if (!v)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return JsonText::get(*v, "prenm", QString());
    case GroupRole:
        return JsonText::get(*v, "cat_name", QString());
    case OnRole:
        return JsonText::get(*v, "status", QString()) == u"active";
    case PriceRole: {
        const std::optional<QString> price = OnlineReplyText::price(*v, "preprice");
        return price ? QVariant(*price) : QVariant();
    }
    case IdRole:
        return JsonText::get(*v, "preid", QString());
    case SearchRole:
        return m_search.value(index.row());
    default:
        return {};
    }
}

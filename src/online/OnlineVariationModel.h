#pragma once

#include "core/Json.h"
#include "online/OnlineListReply.h"

#include <QAbstractListModel>
#include <QStringList>

// The online variations, one row each. Holds the decoded reply and changes a variation only
// through setStatus.
class OnlineVariationModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        GroupRole = OnlineRows::Group, // `cat_name`, the variation group
        OnRole = OnlineRows::On, // `status` is "active"
        PriceRole = OnlineRows::Price, // the text of `preprice`
        IdRole = OnlineRows::Id, // the text of `preid`
        SearchRole = OnlineRows::Search, // its name and its group
    };

    using QAbstractListModel::QAbstractListModel;

    void setVariations(Json variations);
    const Json &variations() const { return m_variations; }
    const Json *variation(int row) const;
    // Sets the variation's `status` when the row still holds the variation `prefId`.
    bool setStatus(int row, const QString &prefId, const QString &status);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    Json m_variations = Json::array();
    QStringList m_search;
};

#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

// A variation group being added or modified: its name, type, selection bounds as typed and its
// option rows (maps; those the service sent keep every key they came with). What is sent is
// worked out here: the options with a name and a price, the bounds the type and those options
// allow, and the JSON body.
class VarScreenState : public QObject
{
    Q_OBJECT
public:
    explicit VarScreenState(std::optional<Json> group, QObject *parent = nullptr);

    const std::optional<Json> &group() const { return m_group; }
    QString name;
    QString minSelection;
    QString maxSelection;
    // "Single", "Multi", or the group's own type while it was never touched.
    const QString &type() const { return m_type; }
    void setType(const QString &type);
    bool isSingle() const { return m_type.toLower() == u"single"; }
    bool isMulti() const { return m_type.toLower() == u"multi"; }

    // The option rows, in order.
    const Json &options() const { return m_options; }
    void addOption();
    void removeOption(int row);
    void setOptionName(int row, const QString &text);
    // The price as cleaned for sending.
    void setOptionPrice(int row, const QString &text);

    // ".5" -> "0.5", "12." -> "12", anything else as typed.
    static QString cleanPrice(const QString &text);
    // The rows with both a name and a price, in row order.
    Json keptOptions() const;
    struct Bounds {
        QString min;
        QString max;
    };
    // Single: 1 and 1; otherwise empty ones are 0, and neither is above the kept options' count.
    Bounds bounds() const;
    // The request body, "id" only for a group being modified.
    Json body(const QString &restaurantId) const;
    // add_variation or update_variation; the reply.
    QCoro::Task<Json> send();

signals:
    void changed();

private:
    std::optional<Json> m_group;
    QString m_type = QStringLiteral("Multi");
    Json m_options = Json::array();
};

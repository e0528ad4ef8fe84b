#pragma once

#include "core/Json.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// What the kitchen board page shows and does, whoever holds the orders: the view mode and its
// tabs, the token search, the category choice that labels the page, the board's list and the
// actions of its buttons. The server terminal's display reads its own tables; a remote display
// asks the order server. changed() asks the page to redraw.
class KitchenBoardState : public QObject
{
    Q_OBJECT
public:
    static inline const QString PENDING = QStringLiteral("pending");
    static inline const QString IN_PROCESS = QStringLiteral("in_process");
    static inline const QString SERVED = QStringLiteral("served");
    static inline const QString HISTORY = QStringLiteral("history");

    explicit KitchenBoardState(QObject *parent = nullptr);

    QString viewMode;
    QString tab = PENDING;
    QString restId, restUniqId;
    QStringList chosenIds;
    QString chosenNames;
    QString searchTxt;

    // The tabs of the view mode: the tab and its label's translation key.
    struct Tab {
        QString tab;
        QString label;
    };
    QList<Tab> tabs() const;
    virtual void setTab(const QString &tab) = 0;
    // The orders the board shows for the tab, and whether its buttons act.
    virtual const Json &boardList() const = 0;
    // The view mode the board's list is of.
    virtual QString boardView() const { return viewMode; }
    virtual bool boardActs() const = 0;
    void setSearch(const QString &text);

    virtual void lineAction(const Json &line, const Json &order) = 0;
    virtual void orderAction(const Json &order) = 0;

    // The category dialog saved these ids (joined with ","): stored for this outlet, then read back.
    void saveCategory(const QString &ids);
    virtual void setCategory() = 0;
    QString categoryFieldText() const;

signals:
    void changed();

protected:
    virtual void redraw();
    // Reads multi_kitchen_cat into the chosen ids and names; a choice of another outlet is forgotten.
    void readCategoryChoice();
    static QString boardText(const Json &map, const char *key);
    // The ids of the order's lines, and the order-detail ids of those that have one.
    struct LineIds {
        QStringList lines;
        QStringList details;
    };
    static LineIds lineIds(const Json &order);
};

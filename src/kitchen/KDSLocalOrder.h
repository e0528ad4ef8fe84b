#pragma once

#include "core/Json.h"
#include "kitchen/KDSCard.h"

#include <QColor>
#include <QList>
#include <QScrollArea>
#include <QString>
#include <functional>

// The kitchen order board: one card per order of the list that passes the token filter and has
// lines, in a masonry grid (2 columns in portrait, 3 in landscape, 10 apart). Cards are made in
// list order only as they scroll into view. It stores nothing: the line and order buttons hand the
// maps to the callbacks (absent ones leave the buttons doing nothing) and the screen rebuilds it.
class KDSLocalOrder : public QScrollArea
{
    Q_OBJECT
public:
    static constexpr int GAP = 10;
    using LineClick = std::function<void(const Json &line, const Json &order)>;
    using OrderClick = std::function<void(const Json &order)>;

    explicit KDSLocalOrder(QWidget *parent = nullptr);

    void setData(const Json &list, const QString &searchTxt, const QString &viewType, LineClick servClick,
        OrderClick allServClick);
    // Filters the same list again by a new token text.
    void setSearch(const QString &searchTxt);
    void setPortrait(bool portrait);
    int columns() const { return m_portrait ? 2 : 3; }

    // The orders (list positions) that get a card, and the cards made so far, in that order.
    const QList<int> &shownOrders() const { return m_shown; }
    const QList<QWidget *> &cards() const { return m_cards; }

    static QColor ageColor(KDSCard::Age age);
    // One card of the order.
    QWidget *orderRow(const Json &order);

protected:
    void resizeEvent(QResizeEvent *e) override;
    // What a card of an order of the list shows, and whether it gets one; a board over other
    // records gives its own.
    virtual KDSCard::Card cardOf(const Json &order) const;
    virtual bool passes(const Json &order, const QString &searchTxt) const;

private:
    void refilter();
    void clearCards();
    // Makes cards until the next one would start below the visible part and a screen more.
    void makeVisible();
    void place();
    int columnWidth() const;

    QWidget *m_canvas;
    Json m_list = Json::array();
    QString m_search;
    QString m_view;
    LineClick m_servClick;
    OrderClick m_allServClick;
    bool m_portrait = true;
    QList<int> m_shown;
    QList<QWidget *> m_cards;
    QList<int> m_columnBottoms;
    QList<int> m_cardHeights;
};

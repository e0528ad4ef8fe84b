#pragma once

#include "core/Json.h"
#include "kitchen/KDSCard.h"

#include <QBasicTimer>
#include <QColor>
#include <QList>
#include <QMultiHash>
#include <QScrollArea>
#include <QString>
#include <functional>
#include <utility>

// The kitchen order board: one card per order of the list that passes the token filter and has
// lines, in a masonry grid (2 columns in portrait, 3 in landscape, 10 apart). Cards are made in
// list order only as they scroll into view. It stores nothing: the line and order buttons hand the
// maps to the callbacks (absent ones leave the buttons doing nothing) and the screen rebuilds it.
// A rebuild or a keystroke makes only the cards whose order or shown texts changed: a card
// still showing the same is kept and moved into its new place, and the last SPARE_CARDS cards that
// a search hid stay, hidden, for when the search shows them again. One turn of the event loop makes
// cards of about LINES_PER_TURN lines (at least one card); the others follow on the next turns, the
// top ones first, so a tab of long orders never holds the loop for long.
class KDSLocalOrder : public QScrollArea
{
    Q_OBJECT
public:
    static constexpr int GAP = 10;
    static constexpr int SPARE_CARDS = 100;
    static constexpr int LINES_PER_TURN = 48;
    static constexpr int HEADER_LINES = 4; // what a card's header costs, counted in lines
    using LineClick = std::function<void(const Json &line, const Json &order)>;
    using OrderClick = std::function<void(const Json &order)>;

    explicit KDSLocalOrder(QWidget *parent = nullptr);

    // A new token text or view shows the board from its top; a new list alone keeps the place.
    void setData(const Json &list, const QString &searchTxt, const QString &viewType, LineClick servClick,
        OrderClick allServClick);
    // Filters the same list again by a new token text.
    void setSearch(const QString &searchTxt);
    void setPortrait(bool portrait);
    int columns() const { return m_portrait ? 2 : 3; }

    // The orders (list positions) that get a card, and the cards made so far, in that order.
    const QList<int> &shownOrders() const { return m_shown; }
    const QList<QWidget *> &cards() const { return m_cards; }
    // Whether cards that belong in view wait for a later turn.
    bool making() const { return m_more.isActive(); }

    static QColor ageColor(KDSCard::Age age);

protected:
    void resizeEvent(QResizeEvent *e) override;
    void timerEvent(QTimerEvent *e) override;
    // What a card of an order of the list shows, and whether it gets one; a board over other
    // records gives its own.
    virtual KDSCard::Card cardOf(const Json &order) const;
    virtual bool passes(const Json &order, const QString &searchTxt) const;

private:
    // What a made card shows: the order's map and texts it was made of.
    struct Made {
        Json order;
        KDSCard::Card shown;
        int width = -1; // the column width its height is for
        int height = 0;
    };

    void refilter(bool toTop);
    void clearCards();
    // Makes cards until the next one would start below the visible part and a screen more, taking
    // those of the last build that show the same.
    void makeVisible();
    // A kept card that shows the same, or a new one (`built`).
    QWidget *cardFor(const Json &order, Made &made, bool &built);
    // Made inside `parent` (none: a widget of its own), hidden until shown.
    QWidget *build(const Json &order, const KDSCard::Card &c, QWidget *parent = nullptr);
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
    QList<Made> m_made; // beside m_cards
    QList<int> m_columnBottoms;
    QList<int> m_cardHeights;
    QBasicTimer m_more; // the next turn's cards
    bool m_refiltering = false;
    // The cards of the last builds not taken again yet, by the order's "id"; `hidden` orders them
    // by when they left the board.
    struct Spare {
        QWidget *card;
        Made made;
        quint64 hidden;
    };
    void keepSpare(QWidget *card, Made made);
    void dropSpares(qsizetype keep);
    QMultiHash<QString, Spare> m_spare;
    quint64 m_hiddenCount = 0;
};

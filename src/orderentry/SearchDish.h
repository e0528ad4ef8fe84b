#pragma once

#include "catalog/DishPojo.h"
#include "orderentry/DishTileView.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class DishSearchModel;
class Navigator;
class VelkoSearch;
class VelkoTextController;
class QToolButton;

// The search results as rows of menu tiles.
using DishSearchView = DishTileView;

// Finds dishes of the local catalog by a typed text and punches the chosen one. "searchscreen" is
// the full screen over the order screen, closed once a line is added; "placeorder" sits in the
// order screen's menu area and is cleared once a line is added, ready for the next scan.
class SearchDish : public QWidget
{
    Q_OBJECT
public:
    static inline const QString SEARCH_SCREEN = QStringLiteral("searchscreen");
    static inline const QString PLACE_ORDER = QStringLiteral("placeorder");

    explicit SearchDish(const QString &mode, Navigator *nav = nullptr, QWidget *parent = nullptr);
    ~SearchDish() override;
    // Puts the embedded search into the menu area of every order screen made from now on.
    static void install();

    void filterDish();
    void clearSearch();

    DishSearchModel &results() const { return *m_model; }
    VelkoSearch *field() const { return m_field; }
    QToolButton *closeIcon() const { return m_close; }
    DishSearchView *list() const { return m_list; }

private:
    QWidget *row(int position);
    void tap(const DishPojo &dish);

    QString m_mode;
    QPointer<Navigator> m_nav;
    VelkoTextController *m_text = nullptr;
    DishSearchModel *m_model = nullptr;
    VelkoSearch *m_field = nullptr;
    QToolButton *m_close = nullptr;
    DishSearchView *m_list = nullptr;
};

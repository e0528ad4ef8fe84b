#pragma once

#include "online/OnlineListReply.h"
#include "ui/alerts/ReplyPages.h"

#include <QStringList>

class OnlineRowDelegate;
class OnlineSearchFilter;
class QAbstractItemView;
class QTreeView;
class VelkoSearch;
class VelkoTextController;

// One tab of the online screens: the pages of its reply (spinner, no-network panel whose retry
// reloads this tab alone, the failure text), then its own search field above its rows. The
// search filters the rows on every keystroke; categories are groups, collapsed at first, that a
// tap on their head opens or closes. A reload of the rows (after a price is taken) keeps the
// groups that were open, by name, and the place in the rows.
class OnlineListPanel : public ReplyPages
{
    Q_OBJECT
public:
    enum class Rows { Categories, Variations };

    // Takes `delegate` over.
    OnlineListPanel(Rows rows, OnlineSearchFilter &filter, OnlineRowDelegate *delegate, std::function<void()> retry,
        QWidget *parent = nullptr);

    void showBody(OnlineListReply::Body body);
    QAbstractItemView *view() const { return m_view; }
    QTreeView *tree() const;
    VelkoSearch *searchField() const { return m_search; }
    VelkoTextController *searchText() const { return m_text; }
    OnlineRowDelegate *delegate() const { return m_delegate; }

private:
    void keepPlace();
    void restorePlace();

    OnlineSearchFilter &m_filter;
    OnlineRowDelegate *m_delegate;
    QAbstractItemView *m_view;
    VelkoTextController *m_text;
    VelkoSearch *m_search;
    QStringList m_open;
    int m_scroll = 0;
};

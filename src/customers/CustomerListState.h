#pragma once

#include "core/Json.h"
#include "customers/CustomerListModel.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

// The customer list as the service holds it, one page at a time, under a list type; or the
// customers of a search. Each change of what is asked for (type, search, reload) counts a new
// generation, and a reply of an older one is dropped.
class CustomerListState : public QObject
{
    Q_OBJECT
public:
    static inline const QString typeAll = QStringLiteral("all");
    static inline const QString typeWallet = QStringLiteral("wallet_customers");
    static inline const QString typeDue = QStringLiteral("due_partial_payment");

    // In the order of the pages of ReplyPages, then the screen's own.
    enum class Body { Loading, NoNetwork, Failed, List };

    // Where a tap on a row goes.
    struct Route {
        QString name;
        QVariant argument;
    };

    explicit CustomerListState(QObject *parent = nullptr);

    // Reads the settings and asks for page 1.
    void open();

    const QString &listType() const { return m_type; }
    Body body() const;
    const CustomerListModel &model() const { return m_model; }
    CustomerListModel &model() { return m_model; }
    bool loaded() const { return m_loaded; }
    // The search field and the paging gestures belong to the whole list only.
    bool searchShown() const { return m_type == typeAll && m_loaded; }
    bool pagingOn() const { return m_type == typeAll; }
    bool showingSearch() const { return m_showingSearch; }
    int pageNo() const { return m_page; }
    bool busy() const { return m_busy; }
    bool atEnd() const { return m_end; }
    bool canteen() const { return m_canteen; }
    double pointsRate() const { return m_pointsRate; }

    void setSearchText(const QString &text) { m_searchText = text; }
    const QString &searchText() const { return m_searchText; }

    // The filter: another type starts again at its page 1; the shown one does nothing.
    void chooseType(const QString &type);
    // The search button: nothing for an empty text.
    void search();
    // The end of the list was reached: the next page, unless paging has ended, a page is on its
    // way or search results are shown.
    void loadMore();
    // Back to page 1 of the list type, the search cleared (the field too: searchCleared).
    void refresh();
    // Page 1 again from the loading state, dropping whatever is under way ("try_again", and
    // after a member was added).
    void reload();

    // "amount_due: Rs 250.00" under the due list when the due is a number above 0, else "".
    QString dueText(const CustomerPojo &c, const QString &currency) const;
    // "txt_current_point: 12" when points are shown (a rate other than 0), else "".
    QString pointsText(const CustomerPojo &c) const;
    static Route routeFor(const CustomerPojo &c);

signals:
    void changed();
    void searchCleared();

private:
    void getData();
    void restart();
    QCoro::Task<void> loadData();
    QCoro::Task<void> runSearch(QString text);

    CustomerListModel m_model;
    QString m_type = typeAll;
    std::optional<Json> m_reply;
    bool m_loaded = false; // the rows are known (false: still none)
    QString m_searchText;
    double m_pointsRate = 0;
    int m_page = 1;
    bool m_busy = false;
    bool m_end = false;
    bool m_canteen = false;
    bool m_showingSearch = false;
    int m_generation = 0;
};

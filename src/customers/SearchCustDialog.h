#pragma once

#include "orders/CustomerPojo.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

class QListWidget;
class SearchCustDialogState;
class VelkoSearch;

// The home screen's customer search: pick one of the customers found for a phone, or add one
// when none is.
class SearchCustDialog : public QWidget
{
    Q_OBJECT
public:
    explicit SearchCustDialog(QWidget *context = nullptr, QWidget *parent = nullptr);
    // The customer tapped or just added; none when closed, dismissed or answered no.
    static QCoro::Task<std::optional<CustomerPojo>> open(QWidget *context);

    SearchCustDialogState &state() { return *m_state; }
    VelkoSearch *searchField() const { return m_search; }
    QListWidget *list() const { return m_list; }

private:
    QCoro::Task<void> search();
    void showFound();

    SearchCustDialogState *m_state;
    VelkoSearch *m_search;
    QListWidget *m_list;
};

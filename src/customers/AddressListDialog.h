#pragma once

#include "orders/AddressPojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <optional>

class QToolButton;
class QVBoxLayout;
class VelkoRadio;

// A customer's saved addresses, one radio row each; done hands back the chosen one's text.
class AddressListDialog : public QWidget
{
    Q_OBJECT
public:
    explicit AddressListDialog(QList<AddressPojo> addresses, QWidget *context = nullptr, QWidget *parent = nullptr);
    // The one-line text of the chosen address; none when done without a choice, closed or dismissed.
    static QCoro::Task<std::optional<QString>> open(QWidget *context, QList<AddressPojo> addresses);

    QList<VelkoRadio *> rows() const { return m_rows; }
    QToolButton *doneButton() const { return m_done; }
    std::optional<int> chosen() const { return m_chosen; }

private:
    void choose(int row);
    void done();
    void showRows();

    QList<AddressPojo> m_addresses;
    std::optional<int> m_chosen;
    QVBoxLayout *m_body;
    QList<VelkoRadio *> m_rows;
    QToolButton *m_done;
};

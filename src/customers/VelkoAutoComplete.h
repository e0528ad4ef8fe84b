/*
 * Declares a phone search box with a suggestion list and an optional line for the last customer's
 * phone. The outer controller and the list can be destroyed before this widget, so both are held
 * in QPointers.
 */
#pragma once

#include "orders/CustomerPojo.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class VelkoSearch;
class VelkoTextController;

// The customer phone search with suggestions under the field.
class VelkoAutoComplete : public QWidget
{
    Q_OBJECT
public:
    VelkoAutoComplete(const QList<CustomerPojo> &customers, VelkoTextController *outer, std::function<void()> onSearch,
        std::function<std::optional<QString>(const QString &)> validator, const QString &lastPhone, const QString &hint,
        QWidget *parent = nullptr);
    ~VelkoAutoComplete() override;

    VelkoSearch *search() const { return m_search; }
    QListWidget *suggestionList() const;
    QLabel *lastPhoneLine() const { return m_last; }
    QString fieldText() const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void refresh(const QString &text);
    void place();
    void choose(int row);
    // Shows the text in the box without suggesting anything.
    void takeText(const QString &text);

    // A copy taken at construction; customers added to the owner's list later are not suggested.
    QList<CustomerPojo> m_customers;
    QPointer<VelkoTextController> m_outer;
    VelkoTextController *m_own;
    VelkoSearch *m_search;
    // Null until the first text that matches a customer.
    QPointer<QListWidget> m_list;
    // Null when the last phone is empty.
    QLabel *m_last = nullptr;
    QString m_lastPhone;
    std::function<void()> m_onSearch;
    // The customers behind the list's rows, in the same order.
    QList<CustomerPojo> m_shown;
};

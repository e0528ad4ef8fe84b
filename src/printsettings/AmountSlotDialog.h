#pragma once

#include "printsettings/AmountSlotList.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class QGridLayout;
class QScrollArea;
class QToolButton;
class ScreenWatch;
class VelkoButton;
class VelkoTextField;

// Edits the quick amounts: add typed ones, remove with a slot's cross, submit stores them.
class AmountSlotDialog : public QWidget
{
    Q_OBJECT
public:
    explicit AmountSlotDialog(QWidget *context = nullptr, QWidget *parent = nullptr);
    static QCoro::Task<void> open(QWidget *context);

    const AmountSlotList &list() const { return m_list; }
    VelkoTextField *field() const { return m_field; }
    VelkoButton *addButton() const { return m_add; }
    VelkoButton *submitButton() const { return m_submit; }
    // The cross of each shown slot, in list order.
    QList<QToolButton *> removeButtons() const { return m_removes; }
    int columns() const { return m_columns; }

private:
    void add();
    void submit();
    void fitScreen(QSize screen);
    void showSlots();

    AmountSlotList m_list;
    ScreenWatch *m_watch;
    VelkoTextField *m_field = nullptr;
    VelkoButton *m_add = nullptr;
    VelkoButton *m_submit = nullptr;
    QWidget *m_grid = nullptr;
    QScrollArea *m_scroll = nullptr;
    QGridLayout *m_gridLayout = nullptr;
    QList<QToolButton *> m_removes;
    int m_columns = 3;
};

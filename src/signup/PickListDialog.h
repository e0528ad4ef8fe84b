#pragma once

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;

// A titled pick-one list; closes with the index (int) of the tapped row in `items`. With a filter,
// a search line above narrows the rows.
class PickListDialog : public QWidget
{
    Q_OBJECT
public:
    PickListDialog(const QString &title, const QStringList &items, QWidget *context, bool filter = false,
        QWidget *parent = nullptr);
    QListWidget *list() const { return m_list; }
    QLineEdit *filterEdit() const { return m_filter; }

private:
    QListWidget *m_list;
    QLineEdit *m_filter = nullptr;
};

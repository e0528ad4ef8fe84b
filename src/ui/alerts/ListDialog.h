#pragma once

#include <QStringList>
#include <QWidget>

class QListWidget;

// A pick-one list without title or buttons; a tap on a row closes the dialog with that row's text.
class ListDialog : public QWidget
{
    Q_OBJECT
public:
    explicit ListDialog(const QStringList &items, QWidget *context = nullptr, QWidget *parent = nullptr);
    QListWidget *list() const { return m_list; }

private:
    QListWidget *m_list;
};

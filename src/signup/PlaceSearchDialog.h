#pragma once

#include "platform/PlaceSearch.h"

#include <QWidget>

class QLineEdit;
class QListWidget;

// The city search overlay: predictions of the maps service as the user types; closes with the
// picked place id (QString).
class PlaceSearchDialog : public QWidget
{
    Q_OBJECT
public:
    PlaceSearchDialog(PlaceSearch::Query base, QWidget *context, QWidget *parent = nullptr);
    QLineEdit *input() const { return m_input; }
    QListWidget *list() const { return m_list; }

private:
    QCoro::Task<void> search(QString text);
    PlaceSearch::Query m_base;
    QLineEdit *m_input;
    QListWidget *m_list;
    int m_asked = 0;
};

#pragma once

#include "core/Json.h"
#include "printing/KOPojo.h"

#include <QWidget>

class AppScope;
class QPushButton;

// One stored kitchen ticket: its order number and time, its lines, and the button that prints
// it again. As a pane of the list it has no title bar.
class KitchenPrintOrderDetailScreen : public QWidget
{
    Q_OBJECT
public:
    KitchenPrintOrderDetailScreen(AppScope &scope, KOPojo entry, bool asPane = false, QWidget *parent = nullptr);

    const KOPojo &entry() const { return m_entry; }
    // The ticket's categories, one a printed line, as the reprint routes them.
    QString categoryList() const;
    QPushButton *printButton() const { return m_print; }
    // Prints the ticket again without storing it; the button does not wait for it.
    void reprint();

private:
    AppScope &m_scope;
    KOPojo m_entry;
    Json m_record;
    QPushButton *m_print = nullptr;
};

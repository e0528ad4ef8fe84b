#pragma once

#include "inventory/PODetailState.h"

#include <QList>
#include <QWidget>
#include <functional>

class AppScope;
class QLabel;
class QListView;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class QGridLayout;
class VelkoButton;
class VelkoForm;
class VelkoTextField;

// One purchase order (route "PODetail", or the pane of the purchase-order list with a callback
// run after an acceptance): its lines read only, or, while it waits for the outlet, the accept
// form of its dispatched lines.
class PODetailScreen : public QWidget
{
    Q_OBJECT
public:
    PODetailScreen(AppScope &scope, QString purchaseOrderId, std::function<void()> onAccepted = {},
        QWidget *parent = nullptr);

    PODetailState &state() { return m_state; }
    // 0 busy, 1 the order.
    int pageIndex() const;
    QWidget *appBar() const { return m_bar; }
    QLabel *numberLabel() const { return m_number; }
    QLabel *dateLabel() const { return m_date; }
    QWidget *linesPart() const { return m_linesPart; }
    QListView *lineList() const { return m_lineList; }
    VelkoForm *acceptForm() const { return m_form; }
    // The accept fields and amounts, one per dispatched line.
    const QList<VelkoTextField *> &acceptFields() const { return m_fields; }
    QLabel *amountLabel(int row) const { return m_amounts.value(row); }
    QLabel *cell(int row, int column) const;
    VelkoButton *acceptButton() const { return m_accept; }

    // Validates the fields, then sends.
    void accept();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void rebuildRows();
    void typed(int row, const QString &text);
    void back();

    AppScope &m_scope;
    PODetailState m_state;
    QWidget *m_bar = nullptr;
    QStackedWidget *m_pages = nullptr;
    QLabel *m_number = nullptr;
    QLabel *m_date = nullptr;
    QWidget *m_linesPart = nullptr;
    QListView *m_lineList = nullptr;
    VelkoForm *m_form = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_rows = nullptr;
    QGridLayout *m_grid = nullptr;
    QList<VelkoTextField *> m_fields;
    QList<QLabel *> m_amounts;
    QList<QList<QLabel *>> m_cells;
    QList<QWidget *> m_rowWidgets;
    VelkoButton *m_accept = nullptr;
    int m_rowsVersion = -1;
};

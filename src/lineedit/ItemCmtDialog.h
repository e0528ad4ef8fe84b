#pragma once

#include "lineedit/ItemCmtChoice.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <optional>

class QPushButton;
class QScrollArea;
class QVBoxLayout;
class ScreenWatch;
class VelkoButton;

// Picks any number of the outlet's preset comments for a cart line. Submit hands back the whole
// list with its flags as toggled and the chosen texts; the title bar and a tap outside hand back
// nothing and leave the caller's list as it was.
class ItemCmtDialog : public QWidget
{
    Q_OBJECT
public:
    struct Result {
        QList<ItemCmtPojo> list; // replaces the caller's list
        QString selcmt; // the chosen comments in list order joined by ","
    };

    ItemCmtDialog(QList<ItemCmtPojo> list, QWidget *context = nullptr, QWidget *parent = nullptr);
    static QCoro::Task<std::optional<Result>> open(QWidget *context, QList<ItemCmtPojo> list);

    const ItemCmtChoice &choice() const { return m_choice; }
    // The row of the list's entry at `index` as last laid out, or nullptr.
    QPushButton *row(int index) const { return m_rows.value(index); }
    QScrollArea *scrollArea() const { return m_scroll; }
    VelkoButton *submitButton() const { return m_submit; }

private:
    void rowUI();
    void fitScreen(QSize screen);

    ItemCmtChoice m_choice;
    ScreenWatch *m_watch;
    QWidget *m_bar;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    QList<QPushButton *> m_rows;
    VelkoButton *m_submit;
};

Q_DECLARE_METATYPE(ItemCmtDialog::Result)

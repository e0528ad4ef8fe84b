#pragma once

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>
#include <optional>

class QListWidget;
class QPushButton;

// A chooser of one text: a tap only selects a row (drawn in the main colour); "btn_submit" closes
// with the selected index, "txt_close", the close icon or a tap outside with nothing.
class CustomListDialog : public QWidget
{
    Q_OBJECT
public:
    CustomListDialog(const QStringList &texts, int selected, const QString &title, QWidget *context,
        QWidget *parent = nullptr);
    // The chosen index, or none.
    static QCoro::Task<std::optional<int>> choose(QWidget *context, QStringList texts, int selected, QString title);

    int selected() const { return m_selected; }
    QListWidget *list() const { return m_list; }
    QPushButton *submitButton() const { return m_submit; }
    QPushButton *closeButton() const { return m_close; }

private:
    void rowUI();

    int m_selected;
    QListWidget *m_list;
    QPushButton *m_submit;
    QPushButton *m_close;
};

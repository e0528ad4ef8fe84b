#pragma once

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>
#include <optional>

class QListWidget;

// Picks one entry of a list by its index (a status filter). The entry given at opening shows
// chosen; a tap only marks an entry, the submit button hands its index back.
class ChooseListDialog : public QWidget
{
    Q_OBJECT
public:
    ChooseListDialog(const QStringList &entries, int selected, const QString &title, QWidget *context = nullptr,
        QWidget *parent = nullptr);

    // The index marked at submit, or none when closed.
    static QCoro::Task<std::optional<int>> open(
        QWidget *context, const QStringList &entries, int selected, const QString &title);

    void choose(int row);
    void submit();
    int selected() const { return m_selected; }
    QListWidget *list() const { return m_list; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rowUI();
    int m_selected = 0;
    QListWidget *m_list;
};

#pragma once

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>
#include <optional>

class QListWidget;

// Picks one text from a list (a report period, a printer language). The current choice is marked
// when it opens.
class DurationDialog : public QWidget
{
    Q_OBJECT
public:
    DurationDialog(const QStringList &choices, const QString &current, const QString &title = {},
        QWidget *context = nullptr, QWidget *parent = nullptr);

    // The chosen text, or none: closed, nothing tapped, or the current choice tapped again.
    static QCoro::Task<std::optional<QString>> open(
        QWidget *context, const QStringList &choices, const QString &current, const QString &title = {});
    // What a submit hands back for a chosen text.
    static std::optional<QString> submitResult(const QString &chosen, const QString &current);

    void choose(int row);
    void submit();
    QString chosen() const { return m_chosen; }
    QListWidget *list() const { return m_list; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void restyle();
    QStringList m_choices;
    QString m_current;
    QString m_chosen;
    QListWidget *m_list;
};

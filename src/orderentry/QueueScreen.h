#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

class AppScope;
class QVBoxLayout;

// The held carts, newest first; a tap returns the row, the red button deletes it after a
// confirmation. Carts parked five hours ago or earlier are purged on every load.
class QueueScreen : public QWidget
{
    Q_OBJECT
public:
    explicit QueueScreen(AppScope &scope, QWidget *parent = nullptr);

    void load();
    QList<QVariantMap> rows() const { return m_rows; }
    void pick(int index);

private:
    void rebuild();
    void askDelete(const QVariantMap &row);

    AppScope &m_scope;
    QList<QVariantMap> m_rows;
    QVBoxLayout *m_list;
};

#pragma once

#include <QSortFilterProxyModel>

// The search of the online screens over a model's lower-cased search texts (`searchRole`): a
// top-level row shows when its text contains the search text, case ignored; the children of a
// shown row all show. Changing the text filters the same rows again, it never rebuilds them.
class OnlineSearchFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    OnlineSearchFilter(int searchRole, QObject *parent = nullptr);

    void setSearch(const QString &text);
    const QString &search() const { return m_needle; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int m_role;
    QString m_needle;
};

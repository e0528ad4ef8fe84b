#pragma once

#include "catalog/RestaurantPojo.h"

#include <QList>
#include <QWidget>

class AppScope;
class QListWidget;
class QListWidgetItem;

// The outlets of the signed-in brand; choosing one asks for its password.
class OutletList : public QWidget
{
    Q_OBJECT
public:
    explicit OutletList(AppScope &scope, QWidget *parent = nullptr);
    QListWidget *list() const { return m_list; }
    const QList<RestaurantPojo> &outlets() const { return m_outlets; }
    // The desktop's back action: forgets the brand and returns to the sign-in screen.
    void back();
    void openOutlet(int row);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void fetchOutletList();
    AppScope &m_scope;
    QList<RestaurantPojo> m_outlets;
    QListWidget *m_list;
};

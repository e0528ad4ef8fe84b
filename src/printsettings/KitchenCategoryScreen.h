#pragma once

#include "printsettings/KitchenCategoryState.h"

#include <QCoro/QCoroTask>
#include <QVariant>
#include <QWidget>

class AppScope;
class QAbstractButton;

// Assigns menu categories to kitchen printers: ticks the categories no printer serves yet for a
// new printer, or one printer for all of them, and lists, edits and deletes the printers.
class KitchenCategoryScreen : public QWidget
{
    Q_OBJECT
public:
    explicit KitchenCategoryScreen(AppScope &scope, QWidget *parent = nullptr);

    const KitchenCategoryState &state() const { return m_state; }
    // The shown parts: "category_<id>", "addPrinter", "allCategories", "printerList", "printer_<n>",
    // "delete_<n>"; nullptr when not shown.
    QWidget *part(const QString &name) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void add();
    QCoro::Task<void> openSetup(QString tag, QVariant kp);
    QCoro::Task<void> askDelete(KitchenPrinterPojo printer);

    AppScope &m_scope;
    KitchenCategoryState m_state;
    QWidget *m_box = nullptr;
    QWidget *m_content = nullptr;
};

#pragma once

#include "kitchen/KitchenCategoryChoice.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <optional>

class VelkoButton;
class VelkoCheckBox;

namespace kitchen {

// The kitchen displays' category choice: a check box per local category; saving hands back the
// ticked ids in the order they were ticked.
class CategoryDialog : public QWidget
{
    Q_OBJECT
public:
    explicit CategoryDialog(QStringList chosen, QWidget *context = nullptr, QWidget *parent = nullptr);
    // The ids joined with "," ("" for none), or none when it was closed without saving.
    static QCoro::Task<std::optional<QString>> open(QWidget *context, QStringList chosen);

    const KitchenCategoryChoice &choice() const { return m_choice; }
    QList<VelkoCheckBox *> rows() const { return m_rows; }
    VelkoButton *saveButton() const { return m_save; }

private:
    void rowsUI();

    KitchenCategoryChoice m_choice;
    QList<VelkoCheckBox *> m_rows;
    VelkoButton *m_save = nullptr;
};

} // namespace kitchen

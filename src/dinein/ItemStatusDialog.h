#pragma once

#include "dinein/ItemStatusDialogState.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QWidget>
#include <optional>

class QPushButton;

// Moves one line of a running table order forward through the kitchen statuses. Closes with the
// chosen status code.
class ItemStatusDialog : public QWidget
{
    Q_OBJECT
public:
    ItemStatusDialog(const QString &itemName, const QString &status, QWidget *context, QWidget *parent = nullptr);
    // The chosen code ("1", "4" or "2"), or none when closed.
    static QCoro::Task<std::optional<QString>> open(QWidget *context, QString itemName, QString status);

    // The button of a status code, or nullptr.
    QPushButton *button(const QString &code) const { return m_buttons.value(code); }
    const ItemStatusDialogState &state() const { return m_state; }

private:
    void statusClick(const QString &code);

    ItemStatusDialogState m_state;
    QHash<QString, QPushButton *> m_buttons;
};

#pragma once

#include "ui/fields/VelkoFormField.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class VelkoFieldFrame;
class VelkoTextController;

// A read-only labelled field with a down arrow; a tap (or Space, Down or F4) runs the caller's
// chooser, which writes the chosen text into the controller. Its validator gives the field's error.
class velkoDropDown : public QWidget, public VelkoFormField
{
    Q_OBJECT
public:
    velkoDropDown(const QString &label, VelkoTextController *ctrl, std::function<void()> onTap,
        std::function<std::optional<QString>(const QString &)> validator, QWidget *parent = nullptr);
    bool validate() override;
    void save() override { }
    QString error() const;
    QLineEdit *lineEdit() const { return m_edit; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    std::function<void()> m_onTap;
    std::function<std::optional<QString>(const QString &)> m_validator;
    QLineEdit *m_edit;
    VelkoFieldFrame *m_frame;
};

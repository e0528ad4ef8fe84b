#pragma once

#include "ui/fields/VelkoFormField.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;
class VelkoFieldFrame;

// The password or PIN field of forms: hidden text with an eye to show it; a PIN takes at most 4.
class VelkoPwd : public QWidget, public VelkoFormField
{
    Q_OBJECT
public:
    VelkoPwd(const QString &label, const QString &emptyMessage, bool isPin, bool lock,
        std::function<void(const QString &)> onSave, QWidget *parent = nullptr);
    bool validate() override;
    void save() override;
    QString text() const;
    QString error() const;
    bool isShown() const { return m_shown; }
    QLineEdit *lineEdit() const { return m_edit; }
    QToolButton *eyeButton() const { return m_eye; }

private:
    void updateEye();
    QString m_emptyMessage;
    std::function<void(const QString &)> m_onSave;
    QLineEdit *m_edit;
    QToolButton *m_eye;
    VelkoFieldFrame *m_frame;
    bool m_shown = false;
};

#pragma once

#include "ui/fields/VelkoDecoration.h"

#include <QWidget>

class QLabel;
class QFrame;

// The dressing of a field from its decoration: the label above, the bordered box holding the leading
// part, the prefix text, the editor and the trailing part, and the error line below.
class VelkoFieldFrame : public QWidget
{
    Q_OBJECT
public:
    VelkoFieldFrame(QWidget *editor, const VelkoDecoration &decoration, QWidget *parent = nullptr);
    void setError(const QString &error);
    // Keeps a line under the field for its message whether one shows or not, so that the fields
    // below stay put as messages come and go (a click aimed at one must not land on another).
    void reserveErrorLine();
    QString error() const;
    QLabel *prefixLabel() const { return m_prefix; }
    QLabel *labelWidget() const { return m_label; }
    void setActive(bool active);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void restyle();
    VelkoDecoration m_dec;
    QWidget *m_editor;
    QLabel *m_label = nullptr;
    QLabel *m_prefix = nullptr;
    QLabel *m_error = nullptr;
    QFrame *m_box = nullptr;
    bool m_active = false;
    bool m_errorLine = false;
};

#pragma once

#include "ui/theme/VelkoIcons.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLineEdit;
class VelkoTextController;

// A read-only rounded field showing the controller's text; a tap runs the action (dates, pickers).
class VelkoIconField : public QWidget
{
    Q_OBJECT
public:
    VelkoIconField(const QString &hint, VelkoIcons::Kind icon, std::function<void()> onTap, VelkoTextController *ctrl,
        QWidget *parent = nullptr);
    QLineEdit *lineEdit() const { return m_edit; }
    // The width at which the field shows its whole text (the hint while it has none).
    int wholeTextWidth() const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    std::function<void()> m_onTap;
    QLineEdit *m_edit;
};

#pragma once

#include "online/DeliveryTimeDialogState.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

class FitScrollArea;
class QLabel;
class QPushButton;
class ScreenWatch;
class VelkoRadio;
class VelkoTextField;

// Sets when an order of the outlet's own app is delivered or picked up. Closes with "updated"
// once the service took the time, with nothing from its close button or a tap outside; its opener
// hands back the time taken, which the order's detail shows.
class DeliveryTimeDialog : public QWidget
{
    Q_OBJECT
public:
    explicit DeliveryTimeDialog(QString orderId, QWidget *context = nullptr, QWidget *parent = nullptr);

    // The time the service took ("yyyy-MM-dd HH:mm:ss"), or none when the dialog closed without.
    static QCoro::Task<std::optional<QString>> open(QWidget *context, QString orderId);

    const DeliveryTimeDialogState &state() const { return m_state; }
    const QList<VelkoRadio *> &rows() const { return m_rows; }
    QLabel *expectedLabel() const { return m_expected; }
    VelkoTextField *customField() const { return m_custom; }
    QPushButton *closeButton() const { return m_close; }
    QPushButton *submitButton() const { return m_submit; }

    void select(int minutes);
    // A time from the picker of the custom field.
    void pickTime(QTime time);
    QCoro::Task<void> submit();

private:
    QCoro::Task<void> openPicker();
    void fitScreen(QSize screen);
    void showExpected();

    DeliveryTimeDialogState m_state;
    // Outlives the dialog for its opener.
    std::shared_ptr<QString> m_accepted = std::make_shared<QString>();
    ScreenWatch *m_watch;
    FitScrollArea *m_scroll = nullptr;
    QLabel *m_expected = nullptr;
    QList<VelkoRadio *> m_rows;
    QList<int> m_minutes;
    VelkoTextField *m_custom = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_submit = nullptr;
};

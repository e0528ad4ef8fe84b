#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

class VelkoButton;

// Where a stock request goes: "supplier" or a location ("outlet"). Closes with that text; a tap
// outside gives nothing.
class ChoosePOSend : public QWidget
{
    Q_OBJECT
public:
    explicit ChoosePOSend(QWidget *parent = nullptr);

    static QCoro::Task<std::optional<QString>> choose(QWidget *context);

    VelkoButton *supplierButton() const { return m_supplier; }
    VelkoButton *locationButton() const { return m_location; }

private:
    VelkoButton *m_supplier = nullptr;
    VelkoButton *m_location = nullptr;
};

#pragma once

#include <QCoro/QCoroTask>
#include <QVariantMap>
#include <QWidget>
#include <optional>

class VelkoForm;
class VelkoTextField;

// Opens an order without a table: its label and the guest's optional name and phone. Closes with
// {"name", "phone", "sitting"}; a tap outside closes it with nothing.
class SittingDialog : public QWidget
{
    Q_OBJECT
public:
    explicit SittingDialog(QWidget *context, QWidget *parent = nullptr);
    static QCoro::Task<std::optional<QVariantMap>> open(QWidget *context);

    VelkoTextField *field(const char *name) const;
    void submitClick();

private:
    VelkoForm *m_form;
    QString m_sitting, m_name, m_phone;
};

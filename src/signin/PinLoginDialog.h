#pragma once

#include <QCoro/QCoroTask>
#include <QVariant>
#include <QWidget>
#include <functional>

class PinLoginDialog : public QWidget
{
    Q_OBJECT
public:
    using Check = std::function<void(PinLoginDialog &dialog, const QString &code)>;
    PinLoginDialog(Check check, const QString &subText1, const QString &subText2, const QString &padTitle,
        const QString &appBarTitle = {}, QWidget *parent = nullptr);
    void closeWith(const QVariant &value);
    void showWrongPin();
    static QCoro::Task<bool> askPin(
        QWidget *context, const QString &pinKey, const QString &padTitle, const QString &subText1 = {});

private:
    Check m_check;
};

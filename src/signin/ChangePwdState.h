#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// The password screen without its widgets: cashier mode while a staff member is signed in,
// else the outlet's settings page; the two sign-in PIN switches in both.
class ChangePwdState
{
public:
    QString waiterId;
    bool adminSwitch = false; // askpin
    bool cashierSwitch = false; // cashierPin

    void getInfo();
    bool cashierMode() const { return !waiterId.isEmpty(); }
    QString titleKey() const { return cashierMode() ? u"item_change_pwd"_qs : u"txt_settings"_qs; }
    // A cashier's password has at most four digits; 0: any length.
    int maxLength() const { return cashierMode() ? 4 : 0; }

    // Sends the change of the current mode; true when the service accepted it (the screen closes).
    QCoro::Task<bool> changePwd(QString currentPassword, QString newPassword);
    // Stores both switches on the service, and locally once it accepted; re-reads them in every case.
    QCoro::Task<void> changePinSetting(bool admin, bool cashier);

    static constexpr int STORED_PAUSE_MS = 500;
};

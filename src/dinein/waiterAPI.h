#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// Staff and outlet requests made after sign-in.
class waiterAPI
{
public:
    // The outlet values to change; only those given are sent.
    struct Settings {
        std::optional<QString> emails;
        std::optional<QString> cashDrawer;
        std::optional<QString> name;
        std::optional<QString> address;
        std::optional<QString> phno;
        std::optional<QString> gstno;
    };
    // menu_settings under the busy spinner; 101 and 102 show their texts. Returns the reply.
    static QCoro::Task<Json> update_setting(Settings values);
};

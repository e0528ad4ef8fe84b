#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>

// The order endpoints of the back-office service.
class orderAPI
{
public:
    // The outlet's logo, receipt-footer picture and footer text: a list of {text, value}
    // entries, or the request layer's failure map. The reply is returned as it came.
    static QCoro::Task<Json> get_rest_logo_footer();
};

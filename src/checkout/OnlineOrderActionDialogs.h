#pragma once

#include "online/DeliveryOrderHelper.h"

// The dialogs of a server-held order's actions as the terminal shows them: the yes/no alert, the
// staff PIN pad, the preparation time, the rider and the cancellation. Each opens over the host
// screen the helper was given and answers nothing once that screen is gone.
DeliveryOrderDialogs onlineOrderActionDialogs();

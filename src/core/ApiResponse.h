#pragma once

#include "core/Json.h"
#include "core/Restaurant.h"

#include <QString>
#include <functional>
#include <optional>

// What request functions and screens do with a reply: a snackbar, the no-network dialog with a
// retry, and storing the outlet record of a sign-in as settings. Holds no data.
class ApiResponse
{
public:
    static void showMsg(const QString &text);
    // The dialog closes first, then `retry` runs (nobody waits for it), so a retry that fails
    // again opens a fresh dialog.
    static void showNoInternet(std::function<void()> retry);

    // The calling convention after a reply: for the layer's no-network map the dialog with
    // `retry`, or the no-network text when no retry is given; for its failure map the error
    // text. True when the reply was one of those two maps.
    static bool showFailure(const Json &reply, std::function<void()> retry = nullptr);

    // Writes the outlet's settings in one transaction. False, with nothing written, when there
    // is no record or the writes could not be stored.
    static bool saveRest(const std::optional<Restaurant> &rest);
};

#pragma once

#include "core/Json.h"
#include "core/Restaurant.h"
#include "core/api_service.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>
#include <variant>

// What request functions and screens do with a reply: a snackbar, the no-network dialog with a
// retry, and storing the outlet record of a sign-in as settings. Holds no data.
class ApiResponse
{
public:
    static void showMsg(const QString &text);
    // `text` in the place of `stale`, which it makes out of date (UiHook::showMessageInstead).
    static void showMsgInstead(const QString &text, const QString &stale);
    // The dialog closes first, then `retry` runs (nobody waits for it), so a retry that fails
    // again opens a fresh dialog.
    static void showNoInternet(std::function<void()> retry);

    // The calling convention after a reply: for the layer's no-network map the dialog with
    // `retry`, or the no-network text when no retry is given; for its failure map the error
    // text. True when the reply was one of those two maps.
    static bool showFailure(const Json &reply, std::function<void()> retry = nullptr);

    // What one request shows around it.
    struct Show {
        bool spinner = true; // the busy spinner from the post until its reply
        bool messages = true; // showFailure's texts for the layer's two failure maps
    };
    // A form, or a JSON body.
    using Body = std::variant<api_service::Form, Json>;
    // The request helper of the request functions: the spinner, the post, the spinner off as soon
    // as the reply is there (a call hides only the spinner it showed), then the texts. The reply
    // comes back as it came: a list stays a list.
    static QCoro::Task<Json> post(QString endpoint, Body body, Show show);
    static QCoro::Task<Json> post(QString endpoint, Body body)
    {
        return post(std::move(endpoint), std::move(body), Show {});
    }

    // Writes the outlet's settings in one transaction. False, with nothing written, when there
    // is no record or the writes could not be stored.
    static bool saveRest(const std::optional<Restaurant> &rest);
};

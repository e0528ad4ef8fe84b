#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QWidget;

// Small outlet-wide services: the outlet's ids, status texts, the outlet pictures and the
// switches by which a few customer firms get behaviour of their own. Make one per screen and
// call getoutletInfo() when it is set up; the switches answer off until then.
class OutletHelper
{
public:
    std::optional<QString> brandId;
    std::optional<QString> restId;
    std::optional<QString> restUniqId;

    QCoro::Task<void> getoutletInfo();
    // Loads the three ids from the settings as they stand, as getoutletInfo does.
    void loadIds();

    // Translated text of an order or item status code; "" for an unknown code.
    static QString getOrderStatusTxt(const QString &code);
    static QString getItemStatusTxt(const QString &code);

    // The file of a picture kind ("logo", "footer_image") in the support folder; none otherwise.
    static QCoro::Task<std::optional<QString>> getImgPath(QString kind);

    // Refreshes the footer text and the two pictures from the service; the downloads finish
    // after this returns. No network or a failed request changes nothing.
    static QCoro::Task<void> downloadImg();
    // Where downloadImg asks for the get_rest_logo_footer reply: the order endpoint, installed by
    // the application at start-up (AppWiring::install). Without it downloadImg changes nothing.
    using LogoFooterRequest = std::function<QCoro::Task<Json>()>;
    static void setLogoFooterRequest(LogoFooterRequest request);

    // Handles the reply of get_rest_logo_footer: empties receipt_footer, then stores the footer
    // text and starts the picture downloads, which finish after this returns. Anything but a
    // list changes nothing.
    static void applyLogoFooter(const Json &reply);

    // Fetches one outlet picture by its file name from the service's upload folder and puts it
    // in place of `target` only when the reply is 2xx and not empty; the old file stays on any
    // failure. A name that could leave its folder is refused. True when the file was replaced.
    static QCoro::Task<bool> downloadPicture(QString brandId, QString fileName, QString target);

    QCoro::Task<bool> smsavailable() const;

    bool isTalve() const;
    bool checkdorven() const;
    // The customer firm that reconciles stock only while expiry dates are not tracked.
    bool checklunde() const;
    bool isfenlow() const;
    bool isGravik() const;
    bool ishulmet() const;

    // A WhatsApp chat with `phone` and the message `text`: the app's own link or the public
    // click-to-chat page. Both go as query values encoded whole, so a "#", "&", "+" or line break
    // in either reaches the chat as typed.
    enum class ChatLink { App, Web };
    static QUrl whatsappLink(ChatLink form, const QString &phone, const QString &text);
    // The support chat with "Hello, I am from <brandname>".
    static QUrl contactLink();
    // The support chat, or the contact form over `context` when it cannot be opened.
    static void contactUs(QWidget *context);
    // The support chat; failures are ignored.
    static void support();
    static void help();
    // The recommendation text: no share sheet on a desktop, so it goes to the clipboard.
    static void shareApp();
    // What a share sheet would send goes to the clipboard; the snackbar says so with `copiedKey`.
    static void shareText(const QString &text, const QString &copiedKey);

    // True when a file name sent by the service is one plain path segment: not empty, not "." or
    // "..", no slash, backslash or colon (a drive or stream name elsewhere). Such a name cannot
    // leave the folder it is written into.
    static bool isPlainFileName(const QString &name);

    // The address of an uploaded outlet picture; empty when the name is refused.
    static QString pictureUrl(const QString &brandId, const QString &fileName);
};

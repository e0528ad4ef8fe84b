/*
 * Gives screens the outlet's ids, status texts, pictures, firm switches and support links. The
 * switches compare the ids that loadIds() copied into the object, whereas the static functions
 * read the settings afresh and need no object. Pictures go from downloadImg(), which asks the
 * installed request for a reply, to applyLogoFooter(), which stores the footer and starts one
 * downloadPicture() per picture. pictureUrl() checks and encodes each name before anything is
 * fetched. Links are built by whatsappLink() and handed to the platform's opener.
 */
#include "core/OutletHelper.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/AppPaths.h"
#include "core/FileDownload.h"
#include "core/InstallationSettings.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "core/UiHook.h"
#include "platform/Platform.h"
#include "platform/UrlOpener.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QUrl>

namespace {

// An id that has not been loaded equals nothing, which is why the firm switches answer false
// before loadIds() has run.
bool is(const std::optional<QString> &field, const char *value)
{
    return field && *field == QLatin1String(value);
}

} // namespace

QCoro::Task<void> OutletHelper::getoutletInfo()
{
    // Nothing is awaited here, so the ids are set by the time the call returns its task.
    loadIds();
    co_return;
}

void OutletHelper::loadIds()
{
    brandId = KeyConst::retriveString(SettingKey::BrandId);
    restId = KeyConst::retriveString(SettingKey::RestId);
    restUniqId = KeyConst::retriveString(SettingKey::RestUniqId);
}

QString OutletHelper::getOrderStatusTxt(const QString &code)
{
    // The table holds translation keys rather than texts. It is built once, yet each call
    // translates anew and so follows a change of language.
    static const QHash<QString, QString> keys {
        {"1", "status_in_process"},
        {"2", "status_paid"},
        {"3", "status_completed"},
        {"4", "status_cancel"},
        {"5", "status_dispatch"},
        {"6", "status_pending"},
        {"7", "status_ready"},
    };
    const QString key = keys.value(code);
    return key.isEmpty() ? QString() : AppLocalizations::of().translate(key);
}

QString OutletHelper::getItemStatusTxt(const QString &code)
{
    // Item codes are a separate series from order codes: "1" is in process for an order but
    // preparing for an item, and "0" exists only here.
    static const QHash<QString, QString> keys {
        {"0", "item_status_new"},
        {"1", "item_status_preparing"},
        {"2", "item_status_done"},
        {"3", "item_status_cancelled"},
        {"4", "item_status_prepared"},
    };
    const QString key = keys.value(code);
    return key.isEmpty() ? QString() : AppLocalizations::of().translate(key);
}

// Gives the same two paths that applyLogoFooter() downloads to, so the names must stay equal in
// both places. The path is returned without a check that the file has been downloaded yet.
QCoro::Task<std::optional<QString>> OutletHelper::getImgPath(QString kind)
{
    if (kind == QLatin1String("logo"))
        co_return AppPaths::filePath(QStringLiteral("logo.png"));
    if (kind == QLatin1String("footer_image"))
        co_return AppPaths::filePath(QStringLiteral("footerimg.png"));
    co_return std::nullopt;
}

bool OutletHelper::isPlainFileName(const QString &name)
{
    // "logo.png" passes, while "../logo.png" fails on its slash and ".." on the direct comparison.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'));
}

QString OutletHelper::pictureUrl(const QString &brandId, const QString &fileName)
{
    // The name comes from the service: it must stay one path segment of the upload folder.
    if (!isPlainFileName(fileName))
        return QString();
    // Both parts are percent-encoded so that they stay inside the path: "my logo#1.png" becomes
    // "my%20logo%231.png", where a bare "#" would cut the address off as a fragment.
    return AppConst::restaurant_logo_url() + QString::fromLatin1(QUrl::toPercentEncoding(brandId))
        + QStringLiteral("/restaurant_logo/") + QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

// The arguments are taken by value because the coroutine suspends during the download and outlives
// the caller's temporaries; applyLogoFooter() does not wait for it.
QCoro::Task<bool> OutletHelper::downloadPicture(QString brandId, QString fileName, QString target)
{
    const QString url = pictureUrl(brandId, fileName);
    if (url.isEmpty()) {
        AppConst::printLog(QVariant(u"OutletHelper: refused picture name "_qs + fileName));
        co_return false;
    }
    const FileDownload::Result result = co_await FileDownload::save(url, target);
    if (!result.saved) {
        AppConst::printLog(QVariant(
            u"OutletHelper: picture download failed %1 %2 %3"_qs.arg(fileName).arg(result.status).arg(result.error)));
        co_return false;
    }
    co_return true;
}

namespace {
OutletHelper::LogoFooterRequest &logoFooterRequest()
{
    // Built on first use, so a request can be installed without regard to the order in which
    // static objects are initialised.
    static OutletHelper::LogoFooterRequest request;
    return request;
}
} // namespace

void OutletHelper::setLogoFooterRequest(LogoFooterRequest request)
{
    logoFooterRequest() = std::move(request);
}

QCoro::Task<void> OutletHelper::downloadImg()
{
    // A copy, so that the callable and whatever it captured stay alive across the await even if
    // another request is installed meanwhile.
    const LogoFooterRequest request = logoFooterRequest();
    if (!request)
        co_return;
    applyLogoFooter(co_await request());
}

void OutletHelper::applyLogoFooter(const Json &reply)
{
    if (!reply.is_array())
        return;
    const QString brand = KeyConst::retriveString(SettingKey::BrandId);
    // Emptied before the loop, so a reply that has no footer entry, or an empty one, removes the
    // old footer instead of leaving it in force.
    KeyConst::saveString(SettingKey::ReceiptFooter, QString());
    for (const Json &entry : reply) {
        const QString text = JsonText::get(entry, "text", QString());
        const QString value = JsonText::get(entry, "value", QString(), true);
        if (text == QLatin1String("logo")) {
            // An empty name needs no test here: pictureUrl() refuses it, downloadPicture() logs
            // that and the present logo file stays.
            downloadPicture(brand, value, AppPaths::filePath(QStringLiteral("logo.png")));
        } else if (text == QLatin1String("footer_image") && !value.isEmpty()) {
            downloadPicture(brand, value, AppPaths::filePath(QStringLiteral("footerimg.png")));
        } else if (text == QLatin1String("receipt_footer") && !value.isEmpty()) {
            KeyConst::saveString(SettingKey::ReceiptFooter, value);
        }
    }
}

QCoro::Task<bool> OutletHelper::smsavailable() const
{
    // Read from the settings rather than from the member, so the answer does not depend on
    // loadIds(). The brands listed next have SMS whatever the stored setting says.
    const QString brand = KeyConst::retriveString(SettingKey::BrandId);
    if (brand == QLatin1String("dorve267") || brand == QLatin1String("jorna736") || brand == QLatin1String("kespa591"))
        co_return true;
    co_return KeyConst::retriveString(SettingKey::SmsSettings) == QLatin1String("enable");
}

bool OutletHelper::isTalve() const
{
    // All three ids must match, so this holds for a single outlet; the switches below look at the
    // brand alone and cover all its outlets.
    return is(brandId, "talve382") && is(restUniqId, "mesiko639") && is(restId, "15");
}
bool OutletHelper::checkdorven() const
{
    return is(brandId, "dorve267");
}
bool OutletHelper::checklunde() const
{
    return is(brandId, "lunde308");
}
bool OutletHelper::isfenlow() const
{
    return is(brandId, "fenlo813");
}
bool OutletHelper::isGravik() const
{
    return is(brandId, "gravi174");
}
bool OutletHelper::ishulmet() const
{
    return is(brandId, "hulme425");
}

QUrl OutletHelper::whatsappLink(ChatLink form, const QString &phone, const QString &text)
{
    // Built by hand: QUrlQuery leaves "+" alone, which the chat would read as a space.
    const auto value = [](const QString &v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    QUrl url(
        form == ChatLink::App ? QStringLiteral("whatsapp://send") : QStringLiteral("https://api.whatsapp.com/send"));
    // The query is already encoded, so strict mode takes it as it stands instead of trying to
    // repair it.
    url.setQuery(u"phone="_qs + value(phone) + u"&text="_qs + value(text), QUrl::StrictMode);
    return url;
}

QUrl OutletHelper::contactLink()
{
    const QString text = u"Hello, I am from "_qs + KeyConst::retriveString(SettingKey::BrandName);
    return whatsappLink(ChatLink::Web, InstallationSettings::instance().supportWhatsapp, text);
}

void OutletHelper::contactUs(QWidget *context)
{
    // The form appears only when the opener reports failure; support() opens the same link but
    // drops that result.
    if (!Platform::urlOpener().open(contactLink()))
        UiHook::current().showContactForm(context);
}

void OutletHelper::support()
{
    Platform::urlOpener().open(contactLink());
}

void OutletHelper::help()
{
    Platform::urlOpener().open(QUrl(InstallationSettings::instance().helpUrl));
}

void OutletHelper::shareApp()
{
    shareText(AppConst::share(), QStringLiteral("share_copied"));
}

void OutletHelper::shareText(const QString &text, const QString &copiedKey)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    ApiResponse::showMsg(AppLocalizations::of().translate(copiedKey));
}

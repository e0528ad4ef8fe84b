#include "kitchen/BoardScreenParts.h"

#include "core/AppLocalizations.h"
#include "kitchen/KitchenBoardPage.h"
#include "ui/alerts/ConfirmationAlert.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QMenu>
#include <QPointer>

QMenu *BoardScreenParts::moreMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("kdsMenu"));
    const VelkoTheme &t = ColorHelper::theme();
    menu->setStyleSheet(QStringLiteral("QMenu{background:%1;color:%2;}QMenu::item{min-height:48px;padding:0 24px 0 "
                                       "12px;}QMenu::item:selected{background:%3;}")
                            .arg(t.dialogBg.name(), t.text.name(), t.splash.name(QColor::HexArgb)));
    return menu;
}

ScreenWatch *BoardScreenParts::followTurns(
    QWidget *screen, KitchenBoardPage *board, bool *portrait, std::function<void()> rebuild)
{
    auto *watch = new ScreenWatch(screen, [board, portrait, rebuild = std::move(rebuild)](QSize size) {
        const bool now = ScreenWatch::isPortrait(size);
        if (now == *portrait && board->hasTabs())
            return;
        *portrait = now;
        rebuild();
    });
    *portrait = ScreenWatch::isPortrait(watch->screen());
    return watch;
}

QCoro::Task<bool> BoardScreenParts::askLogout(QWidget *page, bool *asking)
{
    if (*asking)
        co_return false;
    *asking = true;
    QPointer<QWidget> self(page);
    auto *question = new ConfirmationAlert(tr_("logout_alert"), tr_("txt_are_sure"), {}, {}, page);
    const std::optional<QString> answer = velkoAlert::asText(co_await velkoAlert::openAlertDialog(page, question));
    if (!self)
        co_return false;
    *asking = false;
    co_return answer && *answer == u"yes";
}

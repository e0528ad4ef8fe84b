#pragma once

#include <QCoro/QCoroTask>
#include <functional>

class KitchenBoardPage;
class QMenu;
class QWidget;
class ScreenWatch;

// What the kitchen display screens share around their boards: the "more" menu's look, the turn
// between portrait and landscape, and the sign-out question.
namespace BoardScreenParts {

// An empty "more" menu ("kdsMenu") in the dialog colours, its rows touch-size.
QMenu *moreMenu(QWidget *parent);
// Keeps `*portrait` to the way `screen`'s window stands and runs `rebuild` when it turns, or on
// any resize while `board` has no tabs yet. Lives as long as `screen`.
ScreenWatch *followTurns(QWidget *screen, KitchenBoardPage *board, bool *portrait, std::function<void()> rebuild);
// Asks whether to sign out, one question at a time (`*asking` is set while it is open): true for
// yes; false for no, for a question already open, and when `page` has gone meanwhile.
QCoro::Task<bool> askLogout(QWidget *page, bool *asking);

} // namespace BoardScreenParts

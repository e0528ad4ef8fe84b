/*
 * Configures the shared list screen as a staff list. MemberListState::getData reads the rows, the
 * row builder draws name and role side by side, and the form factory opens MemberScreen for a new
 * member. The constructor hands this setup to the base.
 */
#include "itemmaster/MemberList.h"

#include "itemmaster/MemberListState.h"
#include "itemmaster/MemberScreen.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

MasterListScreen::Setup memberListSetup()
{
    MasterListScreen::Setup setup;
    setup.titleKey = QStringLiteral("title_activity_member_list");
    setup.addKey = QStringLiteral("add_new_member");
    setup.read = &MemberListState::getData;
    setup.rowsOpenForm = false;
    setup.row = [](const Json &row) -> QWidget * {
        auto *w = new QWidget;
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(12);
        l->addWidget(
            MasterListScreen::rowText(JsonText::get(row, "user_name", QString()), QStringLiteral("memberName")), 1);
        // The role passes through roleName, so "2" is drawn as "Cashier", while "Driver" is drawn
        // as it came.
        QLabel *role = MasterListScreen::rowText(
            MemberListState::roleName(JsonText::get(row, "role", QString())), QStringLiteral("memberRole"));
        role->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        l->addWidget(role);
        return w;
    };
    // The record is ignored because MemberScreen has no modify mode.
    setup.form = [](const std::optional<Json> &, QWidget *context) -> QWidget * { return new MemberScreen(context); };
    return setup;
}

} // namespace

MemberList::MemberList(AppScope &scope, QWidget *parent)
    : MasterListScreen(scope, memberListSetup(), parent)
{ }

#include "kitchen/ChooseKitchenDialog.h"

#include "core/AppLocalizations.h"
#include "kitchen/KitchenChoice.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonOrange.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/DimenHelper.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>

ChooseKitchenDialog::ChooseKitchenDialog(AppScope &scope, QWidget *parent, bool replaceStack)
    : QWidget(parent)
    , m_scope(scope)
    , m_replaceStack(replaceStack)
{
    AlertParts::fitWidth(this, parent);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(20, 20, 20, 20);
    l->setSpacing(20);
    QLabel *heading = AlertParts::title(tr_("using"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    l->addWidget(heading);
    m_cloud = new VelkoButtonOrange(
        tr_("txt_cloud"), [this] { open(KitchenChoice::chooseCloud()); }, true);
    m_multiple = new VelkoButton(
        tr_("txt_multiple"), [this] { open(KitchenChoice::chooseMultiple()); }, 0, nullptr, true, true);
    const QSizeF screen = parent ? QSizeF(parent->window()->size()) : QSizeF();
    auto *buttons
        = new QBoxLayout(DimenHelper::isLandscape(screen) ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    buttons->setSpacing(12);
    buttons->addWidget(m_cloud, 1);
    buttons->addWidget(m_multiple, 1);
    l->addLayout(buttons);
    setTabOrder(m_cloud, m_multiple);
}

void ChooseKitchenDialog::open(const QString &route)
{
    // The kitchen screen is a page of the route stack, which a modal card would cover: the card
    // goes first and the route is pushed in its place, leaving the same stack behind.
    Navigator *nav = m_scope.navigator();
    const bool replace = m_replaceStack;
    VelkoDialog::pop(this);
    if (!nav)
        return;
    if (replace)
        nav->pushNamedAndRemoveAll(route);
    else
        nav->pushNamed(route);
}

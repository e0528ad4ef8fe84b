#pragma once

#include "online/OnlineItemScreenState.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class AppScope;
class OnlineListPanel;
class QStackedWidget;
class QVBoxLayout;
class ReplyPages;
class VelkoSwitch;

// Where staff switch what the outlet offers on the online ordering platforms: a tab each for the
// platforms, the items by category and the variations, each switch sent to the service at once.
class OnlineItemScreen : public QWidget
{
    Q_OBJECT
public:
    explicit OnlineItemScreen(AppScope &scope, QWidget *parent = nullptr);

    OnlineItemScreenState &state() { return m_state; }
    // The chips in the order platform, item, variation.
    const QList<QWidget *> &chips() const { return m_chips; }
    QStackedWidget *tabs() const { return m_tabs; }
    ReplyPages *platformPanel() const { return m_platformPages; }
    OnlineListPanel *itemPanel() const { return m_items; }
    OnlineListPanel *variationPanel() const { return m_vars; }
    // The switches of the platform rows, in list order.
    QList<VelkoSwitch *> platformSwitches() const;

private:
    void rebuild();
    void rebuildChips();
    void rebuildPlatforms();

    AppScope &m_scope;
    OnlineItemScreenState m_state;
    QWidget *m_chipRow = nullptr;
    QList<QWidget *> m_chips;
    OnlineItemScreenState::Tab m_chipsFor = OnlineItemScreenState::Tab::Item;
    QStackedWidget *m_tabs = nullptr;
    ReplyPages *m_platformPages = nullptr;
    QWidget *m_platformRows = nullptr;
    QVBoxLayout *m_platformLayout = nullptr;
    Json m_shownPlatforms;
    OnlineListPanel *m_items = nullptr;
    OnlineListPanel *m_vars = nullptr;
};

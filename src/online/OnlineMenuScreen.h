#pragma once

#include "online/OnlineMenuScreenState.h"

#include <QList>
#include <QWidget>

class AppScope;
class OnlineListPanel;
class QStackedWidget;

// The prices at which the online ordering platforms offer the outlet's items and variations, each
// changed through the price dialog. The item master shows it as a page of its own in portrait
// (with its title bar) and beside its menu in landscape (without one).
class OnlineMenuScreen : public QWidget
{
    Q_OBJECT
public:
    explicit OnlineMenuScreen(AppScope &scope, QWidget *parent = nullptr);

    OnlineMenuScreenState &state() { return m_state; }
    // The chips in the order item, variation.
    const QList<QWidget *> &chips() const { return m_chips; }
    QWidget *titleBar() const { return m_bar; }
    QStackedWidget *tabs() const { return m_tabs; }
    OnlineListPanel *itemPanel() const { return m_items; }
    OnlineListPanel *variationPanel() const { return m_vars; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void rebuildChips();

    AppScope &m_scope;
    OnlineMenuScreenState m_state;
    QWidget *m_bar = nullptr;
    QWidget *m_chipRow = nullptr;
    QList<QWidget *> m_chips;
    OnlineMenuScreenState::Tab m_chipsFor = OnlineMenuScreenState::Tab::Item;
    QStackedWidget *m_tabs = nullptr;
    OnlineListPanel *m_items = nullptr;
    OnlineListPanel *m_vars = nullptr;
};

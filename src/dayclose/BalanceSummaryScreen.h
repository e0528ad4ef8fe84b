#pragma once

#include <QCoro/QCoroTask>
#include <QVariantMap>
#include <QWidget>

class AppScope;
class BalanceSummaryState;
class QPushButton;
class QVBoxLayout;
class ReplyPages;

// A closed cash day's summary: its figures, their prints, the summary by WhatsApp, and the way
// out (a signed-in staff member is signed out, anyone else goes back).
class BalanceSummaryScreen : public QWidget
{
    Q_OBJECT
public:
    BalanceSummaryScreen(AppScope &scope, QVariantMap args, QWidget *parent = nullptr);

    BalanceSummaryState &state() { return *m_state; }
    ReplyPages *pages() const { return m_pages; }
    QWidget *panel() const { return m_panel; }
    QPushButton *printSummaryButton() const { return m_printSummary; }
    QPushButton *printItemButton() const { return m_printItem; }
    QPushButton *closeButton() const { return m_close; }
    QPushButton *whatsAppButton() const { return m_whatsApp; }

    QCoro::Task<void> closeScreen();
    QCoro::Task<void> sendOnWhatsApp();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void rebuild();
    QCoro::Task<void> print(bool items);

    AppScope &m_scope;
    BalanceSummaryState *m_state;
    ReplyPages *m_pages;
    QWidget *m_panelPage;
    QWidget *m_panel = nullptr;
    QPushButton *m_printSummary = nullptr;
    QPushButton *m_printItem = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_whatsApp = nullptr;
    bool m_closing = false;
};

#pragma once

#include "orderentry/PlaceOrderState.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <memory>

class AppScope;
class BarcodeKeyboardListener;
class QLabel;
class QStackedWidget;

// The order screen in the home screen's body: a spinner until the catalog is counted, a notice
// when it is empty, else the open order. Its state lives exactly as long as the screen.
class PlaceOrder : public QWidget
{
    Q_OBJECT
public:
    PlaceOrder(AppScope &scope, PlaceOrderState::Host host, QWidget *parent = nullptr);
    ~PlaceOrder() override;

    // The live order screen's state, or none while no order screen is shown; callers skip on
    // none. Logic classes, which cannot see this widget, ask PlaceOrderState::current().
    static PlaceOrderState *placeOrderGlobalKey() { return PlaceOrderState::current(); }

    PlaceOrderState &state() const { return *m_state; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    void restyle();
    bool isTop() const;
    QCoro::Task<QString> openOrderAlert(int count, bool tableFlag);
    void onScan(const QString &text);

    AppScope &m_scope;
    std::unique_ptr<PlaceOrderState> m_state;
    QStackedWidget *m_pages = nullptr;
    QLabel *m_kind = nullptr;
    QLabel *m_token = nullptr;
    QLabel *m_orderNo = nullptr;
    QLabel *m_cart = nullptr;
    QLabel *m_emptyMenu = nullptr;
    QLabel *m_scanStrip = nullptr;
    std::unique_ptr<BarcodeKeyboardListener> m_scanner;
    int m_styledFor = -1; // the theme the screen was last styled for: 0 light, 1 dark
};

#pragma once

#include "history/LocalDetailState.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>

class AppScope;
class QVBoxLayout;

// What the two details of the orders kept on the terminal share: the title bar (portrait, or a
// screen of its own), the scrolled body and the footer, rebuilt when the order screen's settings
// or the order change, and the upload's go-ahead.
class LocalDetailView : public QWidget
{
    Q_OBJECT
public:
    QWidget *titleBar() const { return m_titleBar; }
    // The footer's buttons by action name ("refund", "btn_upload", "btn_print", "btn_kitchen_print").
    QWidget *button(const QString &action) const;
    QList<QWidget *> footerButtons() const;

    // The upload button's tap: the go-ahead, then the upload.
    virtual QCoro::Task<void> uploadClick() = 0;

protected:
    LocalDetailView(AppScope &scope, const QString &title, bool embedded, QWidget *parent);
    void resizeEvent(QResizeEvent *event) override;
    // Builds the page anew from fill().
    void rebuild();
    virtual void fill(QVBoxLayout *body, QList<QWidget *> &footer) = 0;
    QWidget *footerButton(const QString &action, bool red, std::function<void()> onTap);
    void addRows(QVBoxLayout *to, const LocalOrderRows &rows);
    // The rows, then the loyalty posts refused (in red) and those that wait.
    void addFigures(QVBoxLayout *body, const LocalOrderRows &rows, const QStringList &loyaltyRefusals,
        const QStringList &loyaltyWaiting);
    // "btn_upload", which runs uploadClick() while the view stands.
    QWidget *uploadButton();
    // The yes/no of a manual upload; true on yes.
    QCoro::Task<bool> askUpload();

    AppScope &m_scope;

private:
    bool titleShown() const;

    bool m_embedded;
    QWidget *m_titleBar;
    QWidget *m_page = nullptr;
};

// One counter order of the outbox (route "LocalOrderDetail"), or the pane of the list, which
// hands `afterAction`.
class LocalOrderDetail : public LocalDetailView
{
    Q_OBJECT
public:
    LocalOrderDetail(
        AppScope &scope, LocalOrderPojo row, std::function<void()> afterAction = {}, QWidget *parent = nullptr);
    LocalOrderDetailState &state() { return m_state; }

    QCoro::Task<void> refundClick();
    QCoro::Task<void> uploadClick() override;

protected:
    void fill(QVBoxLayout *body, QList<QWidget *> &footer) override;

private:
    LocalOrderDetailState m_state;
};

// One finished or cancelled table order (route "OfflineOrderDetail"), or the list's pane.
class OfflineOrderDetailScreen : public LocalDetailView
{
    Q_OBJECT
public:
    OfflineOrderDetailScreen(
        AppScope &scope, OfflineOrder row, std::function<void()> afterAction = {}, QWidget *parent = nullptr);
    OfflineOrderDetailState &state() { return m_state; }

    QCoro::Task<void> uploadClick() override;

protected:
    void fill(QVBoxLayout *body, QList<QWidget *> &footer) override;

private:
    OfflineOrderDetailState m_state;
};

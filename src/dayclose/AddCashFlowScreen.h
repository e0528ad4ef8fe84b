#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <functional>

class AddCashFlowState;
class AppScope;
class QFrame;
class QPushButton;
class ReplyPages;
class VelkoForm;
class VelkoTextController;
class VelkoTextField;
class velkoDropDown;

// Cash put into the till ("cashin") or paid out of it ("cashout"), with its category, amount,
// description and, paid out, the payment type; the drawer opens on request.
class AddCashFlowScreen : public QWidget
{
    Q_OBJECT
public:
    // Opens the cash drawer with a print job; by default the cash printer's pulse.
    using DrawerPort = std::function<QCoro::Task<void>(QWidget *context, QString jobId)>;

    AddCashFlowScreen(AppScope &scope, QString flowType, QWidget *parent = nullptr);

    AddCashFlowState &state() { return *m_state; }
    void setDrawerPort(DrawerPort port) { m_drawer = std::move(port); }
    ReplyPages *pages() const { return m_pages; }
    QPushButton *registerButton() const { return m_register; }
    QPushButton *expenseButton() const { return m_expense; }
    velkoDropDown *categoryField() const { return m_categoryField; }
    VelkoTextField *amountField() const { return m_amountField; }
    VelkoTextField *descriptionField() const { return m_descriptionField; }
    QList<QWidget *> chips() const { return m_chips; }
    QPushButton *saveButton() const { return m_save; }
    QCoro::Task<void> save();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    QWidget *payModeUI();
    QCoro::Task<void> searchCat();
    QCoro::Task<void> openDrawer(QString jobId);
    QCoro::Task<void> sendData();

    AppScope &m_scope;
    AddCashFlowState *m_state;
    DrawerPort m_drawer;
    QString m_currency;
    ReplyPages *m_pages;
    QWidget *m_formPage;
    VelkoTextController *m_amountText;
    VelkoTextController *m_descriptionText;
    VelkoTextController *m_categoryText;
    QString m_amount;
    QString m_description;
    QPushButton *m_register;
    QFrame *m_box = nullptr;
    VelkoForm *m_form = nullptr;
    QPushButton *m_expense = nullptr;
    velkoDropDown *m_categoryField = nullptr;
    VelkoTextField *m_amountField = nullptr;
    VelkoTextField *m_descriptionField = nullptr;
    QWidget *m_payModes = nullptr;
    QList<QWidget *> m_chips;
    QPushButton *m_save = nullptr;
    bool m_sending = false;
};

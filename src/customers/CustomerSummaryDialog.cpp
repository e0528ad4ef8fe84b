#include "customers/CustomerSummaryDialog.h"

#include "core/AppLocalizations.h"
#include "customers/CustomerDetailDialog.h"
#include "customers/CustomerSummaryState.h"
#include "orders/OrderValues.h"
#include "ui/alerts/AlertParts.h"
#include "ui/alerts/VelkoAlert.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/Navigator.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel *summaryLine(const QString &text, bool bold = false)
{
    auto *l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setFont(ColorHelper::font(18, bold));
    l->setWordWrap(true);
    return l;
}

} // namespace

CustomerSummaryDialog::CustomerSummaryDialog(
    Navigator *navigator, QString currency, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_state(new CustomerSummaryState(this))
    , m_navigator(navigator)
    , m_currency(std::move(currency))
{
    setObjectName(QStringLiteral("customerSummary"));
    AlertParts::fitBoxWidth(this, context);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_bar = velkoAppBar::velkoAP(tr_("select_type_of_order"), this, nullptr, [this] { askContinue(); });
    l->addWidget(m_bar);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(10);
    l->addLayout(body);
    const CustomerSummaryState &s = *m_state;
    if (s.hasCustomer()) {
        body->addWidget(summaryLine(tr_("customer_details").toUpper(), true));
        for (const QString &text : {s.customerName(), s.customerPhone()})
            if (!text.isEmpty())
                body->addWidget(summaryLine(text));
        if (!s.balanceLine().isEmpty()) {
            QLabel *balance = summaryLine(s.balanceLine());
            balance->setObjectName(QStringLiteral("balanceLine"));
            body->addWidget(balance);
        }
        body->addWidget(addButton(QStringLiteral("order_history"), false,
            [this] { openAbove(QStringLiteral("CustomerOrderList"), m_state->historyArgs()); }));
        body->addWidget(addButton(QStringLiteral("view_detail_info"), false, [this] {
            if (OrderValues::selCustomer)
                openAbove(QStringLiteral("CustomerDetail"), QVariant::fromValue(*OrderValues::selCustomer));
        }));
        body->addWidget(addButton(QStringLiteral("view_statistics_info"), false, [this] {
            QPointer<Navigator> nav = m_navigator;
            auto openDetail = [nav] {
                if (nav && OrderValues::selCustomer)
                    nav->pushNamed(QStringLiteral("CustomerDetail"), QVariant::fromValue(*OrderValues::selCustomer));
            };
            CustomerDetailDialog::open(this, m_state->customerPhone(), m_currency, std::move(openDetail));
        }));
        auto *rule = new QFrame;
        rule->setFrameShape(QFrame::HLine);
        rule->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::theme().divider.name()));
        body->addWidget(rule);
    }
    body->addWidget(
        addButton(QStringLiteral("btn_order_now"), false, [this] { VelkoDialog::finish(this, m_state->orderNow()); }));
    body->addWidget(addButton(
        QStringLiteral("btn_delivery_order"), true, [this] { VelkoDialog::finish(this, m_state->deliveryOrder()); }));
    if (s.appointmentShown())
        body->addWidget(addButton(
            QStringLiteral("book_appointment"), false, [this] { VelkoDialog::finish(this, m_state->appointment()); }));
}

QPushButton *CustomerSummaryDialog::addButton(const QString &key, bool red, std::function<void()> action)
{
    const QString label = tr_(key.toLatin1().constData()).toUpper();
    QPushButton *b = red ? static_cast<QPushButton *>(new VelkoButtonRed(label, std::move(action)))
                         : static_cast<QPushButton *>(new VelkoButton(label, std::move(action)));
    b->setObjectName(key);
    m_buttons << b;
    return b;
}

QPushButton *CustomerSummaryDialog::button(const QString &key) const
{
    for (QPushButton *b : m_buttons)
        if (b->objectName() == key)
            return b;
    return nullptr;
}

QWidget *CustomerSummaryDialog::closeButton() const
{
    return m_bar->findChild<QToolButton *>(QStringLiteral("velkoClose"));
}

QCoro::Task<void> CustomerSummaryDialog::openAbove(QString route, QVariant argument)
{
    if (!m_navigator)
        co_return;
    // A page comes under the window's dialogs: this one steps aside while the page is shown and
    // comes back as it was.
    QPointer<VelkoDialog> dialog(VelkoDialog::of(this));
    if (dialog)
        dialog->hide();
    co_await m_navigator->pushNamed(route, argument);
    if (dialog)
        dialog->show();
}

QCoro::Task<void> CustomerSummaryDialog::askContinue()
{
    QPointer<CustomerSummaryDialog> self(this);
    VelkoAlert::Action yes = [](QWidget *part) { VelkoDialog::finish(part, true); };
    VelkoAlert::Action no = [](QWidget *part) { VelkoDialog::finish(part, false); };
    const std::optional<QVariant> answer
        = co_await VelkoAlert::customAlertDialog(QString(), tr_("continue_order_msg"), yes, no, this);
    if (!self)
        co_return;
    const bool go = answer && answer->typeId() == QMetaType::Bool && answer->toBool();
    const std::optional<QVariantMap> result = m_state->continueAnswer(go);
    if (result)
        VelkoDialog::finish(this, *result);
    else
        VelkoDialog::pop(this);
}

QCoro::Task<std::optional<QVariantMap>> CustomerSummaryDialog::open(
    QWidget *context, Navigator *navigator, QString currency)
{
    const std::optional<QVariant> v
        = co_await velkoAlert::openAlertDialog(context, new CustomerSummaryDialog(navigator, currency, context));
    if (!v || v->typeId() != QMetaType::QVariantMap)
        co_return std::nullopt;
    co_return v->toMap();
}

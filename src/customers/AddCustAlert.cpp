#include "customers/AddCustAlert.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoGRAYButton.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

AddCustAlert::AddCustAlert(QWidget *context, QWidget *parent)
    : QWidget(parent)
{
    AlertParts::fitWidth(this, context, 0.4);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(20, 28, 20, 20);
    l->setSpacing(20);
    QLabel *msg = AlertParts::message(tr_("empty_cust_list"));
    msg->setAlignment(Qt::AlignCenter);
    l->addWidget(msg);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    m_no = new VelkoGRAYButton(
        tr_("txt_no"), [this] { VelkoDialog::finish(this, false); }, 0, true);
    m_yes = new VelkoButton(
        tr_("txt_yes"), [this] { VelkoDialog::finish(this, true); }, 0, nullptr, true, true);
    row->addWidget(m_no, 1);
    row->addWidget(m_yes, 1);
    l->addLayout(row);
}

QCoro::Task<std::optional<bool>> AddCustAlert::open(QWidget *context)
{
    const std::optional<QVariant> v = co_await velkoAlert::openAlertDialog(context, new AddCustAlert(context));
    if (!v || v->typeId() != QMetaType::Bool)
        co_return std::nullopt;
    co_return v->toBool();
}

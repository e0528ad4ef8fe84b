#include "customers/AddressListDialog.h"

#include "core/AppLocalizations.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/VelkoIcons.h"

#include <QToolButton>
#include <QVBoxLayout>

AddressListDialog::AddressListDialog(QList<AddressPojo> addresses, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_addresses(std::move(addresses))
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_done = new QToolButton;
    m_done->setObjectName(QStringLiteral("addressListDone"));
    m_done->setIcon(VelkoIcons::icon(VelkoIcons::TickCircle, Qt::white, 28));
    m_done->setIconSize(QSize(28, 28));
    m_done->setFixedSize(48, 48);
    m_done->setAutoRaise(true);
    m_done->setCursor(Qt::PointingHandCursor);
    m_done->setToolTip(tr_("ok"));
    m_done->setAccessibleName(tr_("ok"));
    connect(m_done, &QToolButton::clicked, this, &AddressListDialog::done);
    auto *gap = new QWidget;
    gap->setFixedWidth(10);
    l->addWidget(velkoAppBar::velkoAP2(tr_("select_address"), context ? context : this, {m_done, gap}));
    auto *body = new QWidget;
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(10, 10, 10, 10);
    m_body->setSpacing(0);
    l->addWidget(body);
    showRows();
}

void AddressListDialog::showRows()
{
    for (VelkoRadio *r : std::as_const(m_rows))
        r->deleteLater();
    m_rows.clear();
    for (int i = 0; i < m_addresses.size(); ++i) {
        auto *r = new VelkoRadio(m_chosen == i, m_addresses.at(i).addressText(), 18, [this, i] { choose(i); });
        m_body->addWidget(r);
        m_rows << r;
    }
}

void AddressListDialog::choose(int row)
{
    if (m_chosen == row)
        return;
    m_chosen = row;
    showRows();
}

void AddressListDialog::done()
{
    if (!m_chosen) {
        VelkoDialog::pop(this);
        return;
    }
    VelkoDialog::finish(this, m_addresses.at(*m_chosen).addressText());
}

QCoro::Task<std::optional<QString>> AddressListDialog::open(QWidget *context, QList<AddressPojo> addresses)
{
    co_return velkoAlert::asText(
        co_await velkoAlert::openBottomSheetDialog(context, new AddressListDialog(std::move(addresses), context)));
}

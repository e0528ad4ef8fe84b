/*
 * Builds the widgets of the customer search and turns its outcome into the dialog's result. Typed
 * text is copied into the state object, search() awaits that object's searchCust(), and the
 * state's changed signal makes showFound() rebuild the list. The dialog finishes with a
 * CustomerPojo, from a chosen row or a newly added customer, or pops without one. open() hosts the
 * dialog and turns the QVariant it gives back into an optional customer.
 */
#include "customers/SearchCustDialog.h"

#include "core/AppLocalizations.h"
#include "customers/AddCustAlert.h"
#include "customers/AddCustomerDialog.h"
#include "customers/SearchCustDialogState.h"
#include "ui/alerts/AlertParts.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

SearchCustDialog::SearchCustDialog(QWidget *context, QWidget *parent)
    : QWidget(parent)
{
    // The callbacks capture this. The state that holds them is a child of this dialog, so it does
    // not outlive what they point to.
    SearchCustDialogState::Steps steps;
    steps.askAdd = [this] { return AddCustAlert::open(this); };
    steps.add = [this](QString text) { return AddCustomerDialog::open(this, std::move(text)); };
    steps.dropFocus = [this] {
        if (QWidget *f = focusWidget())
            f->clearFocus();
    };
    m_state = new SearchCustDialogState(std::move(steps), this);
    AlertParts::fitBoxWidth(this, context);

    auto *l = AlertParts::barColumn(this, tr_("search_customer"), this);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(13);
    auto *ctrl = new VelkoTextController(QString(), this);
    connect(ctrl, &VelkoTextController::textChanged, this, [this](const QString &t) { m_state->text = t; });
    VelkoSearch::Options opt;
    opt.hintTxt = tr_("search_by_contact_number");
    opt.txtInputType = Qt::ImhDialableCharactersOnly;
    // The task is dropped on purpose: a QCoro task starts when called and runs on with nobody
    // awaiting it.
    opt.searchClick = [this] { search(); };
    m_search = new VelkoSearch(ctrl, opt);
    body->addWidget(m_search);

    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("searchCustList"));
    m_list->setFont(ColorHelper::font(18));
    m_list->setMinimumHeight(240);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const VelkoTheme &theme = ColorHelper::theme();
    m_list->setStyleSheet(QStringLiteral("QListWidget{border:none;background:transparent;color:%1;}"
                                         "QListWidget::item{border-bottom:1px solid %2;}"
                                         "QListWidget::item:selected{background:%3;color:%1;}")
                              .arg(theme.text.name(), theme.divider.name(), theme.splash.name(QColor::HexArgb)));
    m_list->hide();
    body->addWidget(m_list, 1);
    l->addLayout(body);

    // Row numbers index straight into found, since showFound() adds one row per customer in the
    // same order. A null row becomes -1 and is ignored.
    const auto choose = [this](QListWidgetItem *row) {
        const int i = row ? m_list->row(row) : -1;
        if (i >= 0 && i < m_state->found.size())
            VelkoDialog::finish(this, QVariant::fromValue(m_state->found.at(i)));
    };
    connect(m_list, &QListWidget::itemClicked, this, choose);
    // Activation lets the keyboard choose as well; showFound() has already made the first row
    // current.
    connect(m_list, &QListWidget::itemActivated, this, choose);
    connect(m_state, &SearchCustDialogState::changed, this, &SearchCustDialog::showFound);
    m_search->lineEdit()->setFocus();
}

QCoro::Task<void> SearchCustDialog::search()
{
    QPointer<SearchCustDialog> self(this);
    const SearchCustDialogState::Outcome outcome = co_await m_state->searchCust();
    // The dialog can be destroyed while the search waits, so the guard is tested before a member
    // is used. An outcome with close unset, as after a search with hits, leaves the dialog open.
    if (!self || !outcome.close)
        co_return;
    if (outcome.customer)
        VelkoDialog::finish(this, QVariant::fromValue(*outcome.customer));
    else
        VelkoDialog::pop(this);
}

void SearchCustDialog::showFound()
{
    m_list->clear();
    for (const CustomerPojo &c : std::as_const(m_state->found)) {
        // Name and phone in two columns: a tab in one text lands wherever the tab stops fall.
        auto *item = new QListWidgetItem(m_list);
        // The item has no text of its own, as the labels draw it; this gives accessibility tools
        // the row's content.
        item->setData(Qt::AccessibleTextRole, SearchCustDialogState::rowText(c));
        auto *row = new QWidget;
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(10, 10, 10, 10);
        h->setSpacing(16);
        for (const OptText &part : {c.name, c.phone_no}) {
            auto *label = new QLabel(part.value_or(QString()));
            label->setTextFormat(Qt::PlainText);
            label->setFont(ColorHelper::font(18));
            label->setStyleSheet(
                QStringLiteral("color:%1;background:transparent;").arg(ColorHelper::theme().text.name()));
            // Clicks pass through the label, and the plain row widget ignores them, so they reach
            // the list and itemClicked fires.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            h->addWidget(label, part == c.name ? 1 : 0);
        }
        // An item does not take its size from the widget set on it; without the hint the row would
        // be sized for an empty text.
        item->setSizeHint(row->sizeHint());
        m_list->setItemWidget(item, row);
    }
    m_list->setVisible(!m_state->found.isEmpty());
    if (!m_state->found.isEmpty())
        m_list->setCurrentRow(0);
}

QCoro::Task<std::optional<CustomerPojo>> SearchCustDialog::open(QWidget *context)
{
    const std::optional<QVariant> v = co_await velkoAlert::openAlertDialog(context, new SearchCustDialog(context));
    // The type is checked because value() on another type would give a default-made CustomerPojo,
    // which the caller would take for a real choice.
    if (!v || v->metaType() != QMetaType::fromType<CustomerPojo>())
        co_return std::nullopt;
    co_return v->value<CustomerPojo>();
}

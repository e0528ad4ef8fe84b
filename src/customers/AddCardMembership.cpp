#include "customers/AddCardMembership.h"

#include "core/AppLocalizations.h"
#include "customers/CustomFieldFormView.h"
#include "customers/CustomerListDialog.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoCheckBox.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/fields/CalendarField.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>

AddCardMembership::AddCardMembership(AppScope &scope, AddCardMembershipState::Inputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    setObjectName(QStringLiteral("addCardMembership"));
    AddCardMembershipState::Pickers p;
    p.customer = [this](QList<CustomerPojo> found) { return CustomerListDialog::pick(this, std::move(found)); };
    p.date = [this](QDate start, QDate first, QDate last) { return velkoCustom::chooseDate(this, start, last, first); };
    p.time = [this](QDateTime at) { return velkoCustom::chooseTime(this, at); };
    p.dropFocus = [this] {
        if (QWidget *f = focusWidget())
            f->clearFocus();
    };
    p.close = [this](QString phone) {
        if (Navigator *nav = m_scope.navigator())
            nav->pop(phone);
    };
    m_state = new AddCardMembershipState(std::move(inputs), std::move(p), this);
    // The title and the custom fields come from the reads.
    m_state->getData();

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::backBar(m_state->title(), this, [this] {
        if (Navigator *nav = m_scope.navigator())
            nav->pop();
    }));

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *page = new QWidget;
    auto *centre = new QHBoxLayout(page);
    centre->setContentsMargins(16, 16, 16, 16);
    centre->addStretch(1);
    m_box = new QFrame;
    m_box->setObjectName(QStringLiteral("cardBox"));
    m_box->setStyleSheet(
        QStringLiteral("#cardBox{border:1px solid %1;border-radius:8px;}").arg(ColorHelper::theme().divider.name()));
    centre->addWidget(m_box, 0, Qt::AlignTop);
    centre->addStretch(1);
    auto *boxLayout = new QVBoxLayout(m_box);
    boxLayout->setContentsMargins(16, 16, 16, 16);
    m_form = new VelkoForm;
    boxLayout->addWidget(m_form);
    auto *body = new QVBoxLayout(m_form);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(10);

    m_searchCtrl = new VelkoTextController(m_state->searchText, this);
    connect(m_searchCtrl, &VelkoTextController::textChanged, this,
        [this](const QString &text) { m_state->searchText = text; });
    VelkoSearch::Options so;
    so.hintTxt = tr_("search_by_contact_number");
    so.searchClick = [this] { m_state->searchCust(); };
    m_search = new VelkoSearch(m_searchCtrl, so);
    m_searchRow = new QWidget;
    auto *searchRow = new QHBoxLayout(m_searchRow);
    searchRow->setContentsMargins(0, 0, 0, 0);
    searchRow->addStretch(1);
    searchRow->addWidget(m_search, 1);
    body->addWidget(m_searchRow);

    VelkoTextField::Options opt;
    opt.validatorFun = [this](const QString &t) { return m_state->nameError(t); };
    m_name = m_bound.field(tr_("txt_name"), opt, &m_state->name);
    body->addWidget(m_name);

    opt = {};
    opt.textInputType = Qt::ImhDialableCharactersOnly;
    opt.validatorFun = [this](const QString &t) { return m_state->phoneError(t); };
    auto *phoneCtrl = new VelkoTextController(m_state->phone, this);
    connect(phoneCtrl, &VelkoTextController::textChanged, this, [this](const QString &text) {
        if (text != m_state->phone)
            m_state->setPhone(text);
    });
    m_bound.add(phoneCtrl, &m_state->phone);
    opt.ctrl = phoneCtrl;
    m_phone = new VelkoTextField(tr_("txt_phone_number"), opt);
    body->addWidget(m_phone);

    m_birthCtrl = new VelkoTextController(m_state->birthDateText(), this);
    m_birth = CalendarField::make(tr_("birth_date"), m_birthCtrl, [this] { m_state->selectDate(); });
    body->addWidget(m_birth);

    opt = {};
    opt.textInputType = Qt::ImhEmailCharactersOnly;
    m_email = m_bound.field(tr_("txt_email"), opt, &m_state->email);
    body->addWidget(m_email);
    m_address = m_bound.field(tr_("address"), {}, &m_state->address);
    body->addWidget(m_address);

    m_scan = new QToolButton;
    m_scan->setObjectName(QStringLiteral("cardScan"));
    m_scan->setIcon(VelkoIcons::icon(VelkoIcons::Viewfinder, ColorHelper::theme().icon, 28));
    m_scan->setIconSize(QSize(28, 28));
    m_scan->setMinimumSize(48, 48);
    m_scan->setCursor(Qt::PointingHandCursor);
    m_scan->setAutoRaise(true);
    m_scan->setToolTip(tr_("card_number"));
    connect(m_scan, &QToolButton::clicked, this, [this] { m_state->scan(); });
    opt = {};
    opt.suffix = m_scan;
    opt.validatorFun = [this](const QString &t) { return m_state->cardError(t); };
    m_card = m_bound.field(tr_("card_number"), opt, &m_state->cardNo);
    body->addWidget(m_card);

    m_tickBox = new QWidget;
    auto *tickRow = new QHBoxLayout(m_tickBox);
    tickRow->setContentsMargins(0, 0, 0, 0);
    m_tick = new VelkoCheckBox(
        m_state->samePhone, true, false, tr_("cardno_same_phone"), 18, [this] { m_state->toggleSamePhone(); });
    m_tick->setObjectName(QStringLiteral("cardSamePhone"));
    m_tick->setMinimumHeight(48);
    tickRow->addWidget(m_tick);
    tickRow->addStretch(1);
    body->addWidget(m_tickBox);

    if (!m_state->custom.isEmpty()) {
        m_custom = new CustomFieldFormView(m_state->custom, {});
        body->addWidget(m_custom);
    }

    m_submit = new VelkoButton(
        tr_("btn_submit"), [this] { submit(); }, 0, nullptr, false, true);
    m_submit->setObjectName(QStringLiteral("cardSubmit"));
    body->addWidget(m_submit);

    scroll->setWidget(page);
    l->addWidget(scroll, 1);

    for (VelkoTextField *f : {m_name, m_phone, m_email, m_address, m_card})
        if (auto *line = qobject_cast<QLineEdit *>(f->editor()))
            connect(line, &QLineEdit::returnPressed, this, [this] { submit(); });
    connect(m_state, &AddCardMembershipState::changed, this, &AddCardMembership::refresh);
    refresh();
}

void AddCardMembership::refresh()
{
    const AddCardMembershipState &s = *m_state;
    m_bound.show(BoundTexts::Show::Changed);
    if (m_searchCtrl->text() != s.searchText)
        m_searchCtrl->setText(s.searchText);
    m_birthCtrl->setText(s.birthDateText());
    // A customer of the service keeps the details the service holds; only the card is new.
    const bool locked = s.selected.has_value();
    for (VelkoTextField *f : {m_name, m_phone, m_email, m_address})
        if (auto *line = qobject_cast<QLineEdit *>(f->editor()))
            line->setReadOnly(locked);
    m_tick->setTicked(s.samePhone);
}

void AddCardMembership::resizeEvent(QResizeEvent *e)
{
    const QSizeF screen(size());
    const bool portrait = !DimenHelper::isLandscape(screen);
    m_box->setMinimumWidth(qMin(int(DimenHelper::contextBoxWidth(screen, QStringLiteral("min"))), width() - 32));
    m_box->setMaximumWidth(
        qMax(m_box->minimumWidth(), int(DimenHelper::contextBoxWidth(screen, QStringLiteral("max")))));
    // The search stands at the end of its row, as wide as the screen allows in portrait.
    m_search->setMaximumWidth(portrait ? width() : width() / 2);
    if (m_custom)
        m_custom->setPortrait(portrait);
    QWidget::resizeEvent(e);
}

QCoro::Task<void> AddCardMembership::submit()
{
    if (!m_form->submit(this))
        co_return;
    co_await m_state->submit();
}

/*
 * Shows the customer form in its three kinds, checkout, add and edit, and closes with the result.
 * The constructor creates and fills the state first, then builds the kind's fields over the
 * state's texts. From then on the state's changed() runs refresh(), which puts the texts back into
 * the widgets. save() checks the form, lets the state gather or send the customer and finishes
 * with a map for checkout or a CustomerPojo for the others. A widget the kind lacks stays null, so
 * shared code tests for it.
 */
#include "customers/CustomerDialog.h"

#include "core/AppLocalizations.h"
#include "customers/AddressListDialog.h"
#include "customers/CustomFieldFormView.h"
#include "customers/CustomerListDialog.h"
#include "customers/VelkoAutoComplete.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/fields/CalendarField.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Asks for the whole form's height, so the dialog grows with its fields up to the window and
// scrolls only beyond that.
class CustomerFormScroll : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;
    // QScrollArea caps its own hint at a multiple of the font height, which would keep a long form
    // small. Here a form asking for 900 pixels gets 900 plus both frame edges, and the width
    // leaves room for the scroll bar.
    QSize sizeHint() const override
    {
        const QSize content = widget() ? widget()->sizeHint() : QSize();
        const int frame = 2 * frameWidth();
        return QSize(content.width() + frame + verticalScrollBar()->sizeHint().width(), content.height() + frame);
    }
};

// Both widgets get stretch 1 and so share the spare width evenly; without a second the first takes
// the whole row. The row has no parent yet: the caller's addLayout() has to take it over.
QHBoxLayout *custDialogRow(QWidget *first, QWidget *second)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(first, 1);
    if (second)
        row->addWidget(second, 1);
    return row;
}

bool custDialogPicksOnKey(QEvent *e)
{
    // The type must be tested before the cast: only a key event may be read as a QKeyEvent.
    if (e->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(e)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

} // namespace

// changed() is connected only near the end, so the signals getData() sends reach no half-built
// form; the closing refresh() makes up for them. args is moved into the state and read from there
// afterwards.
CustomerDialog::CustomerDialog(CustomerDialogState::Args args, QWidget *context, QWidget *parent)
    : QWidget(parent)
{
    // The picker lambdas hand on the task of the call they make and are no coroutines themselves,
    // so no suspended frame depends on their captures.
    CustomerDialogState::Pickers pickers;
    pickers.customer = [this](QList<CustomerPojo> found) { return CustomerListDialog::pick(this, std::move(found)); };
    pickers.address = [this](QList<AddressPojo> list) { return AddressListDialog::open(this, std::move(list)); };
    // The state gives start, first, last, while chooseDate() is given the last day before the
    // first, so the two change places here.
    pickers.date
        = [this](QDate start, QDate first, QDate last) { return velkoCustom::chooseDate(this, start, last, first); };
    pickers.time = [this](QDateTime at) { return velkoCustom::chooseTime(this, at); };
    pickers.dropFocus = [this] { dropFocus(); };
    m_state = new CustomerDialogState(std::move(args), std::move(pickers), this);
    // Has to run before the widgets are made: the search box takes suggestions and lastCustNo, and
    // the birth date controller its text, from the state as they are built.
    m_state->getData();
    const Kind kind = m_state->args().kind;
    const bool checkout = kind == Kind::Checkout;
    const bool card = m_state->args().cardCust.has_value();

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    const QString title = tr_("customer_details");
    l->addWidget(velkoAppBar::velkoAP(checkout ? title : title.toUpper(), this));

    m_form = new VelkoForm;
    m_form->setObjectName(QStringLiteral("customerForm"));
    m_form->setAttribute(Qt::WA_StyledBackground);
    m_form->setStyleSheet(QStringLiteral("#customerForm{background:transparent;}"));
    auto *body = new QVBoxLayout(m_form);
    body->setContentsMargins(16, 16, 16, 8);
    body->setSpacing(10);

    if (kind != Kind::Add && !card) {
        m_searchCtrl = new VelkoTextController(m_state->searchText, this);
        // The handler only stores the text and sends no changed(), so refresh() writing to the
        // same controller can't start a loop.
        connect(m_searchCtrl, &VelkoTextController::textChanged, this,
            [this](const QString &text) { m_state->searchText = text; });
    }
    if (checkout && !card) {
        m_search = new VelkoAutoComplete(
            m_state->suggestions, m_searchCtrl, [this] { m_state->search(); }, {}, m_state->lastCustNo,
            tr_("txt_search"));
        body->addWidget(m_search);
    } else if (kind == Kind::Edit) {
        VelkoSearch::Options so;
        so.hintTxt = tr_("search_by_contact_number");
        so.searchClick = [this] { m_state->search(); };
        m_plainSearch = new VelkoSearch(m_searchCtrl, so);
        body->addWidget(m_plainSearch);
    }
    // Side by side in checkout; one under the other where the form is shorter.
    const auto addPair = [body, checkout](QWidget *first, QWidget *second) {
        if (checkout) {
            body->addLayout(custDialogRow(first, second));
            return;
        }
        body->addWidget(first);
        if (second)
            body->addWidget(second);
    };

    VelkoTextField::Options opt;
    // The options carry over from the name to the phone, so a customer given with a card has both
    // read-only. The later opt = {} clears this flag and the dial input hint before the email
    // field.
    opt.isReadOnly = card;
    opt.validatorFun = [this](const QString &t) { return m_state->nameError(t); };
    m_name = m_bound.field(tr_("txt_name"), opt, &m_state->name);
    opt.textInputType = Qt::ImhDialableCharactersOnly;
    opt.validatorFun = [this](const QString &t) { return m_state->phoneError(t); };
    m_phone = m_bound.field(tr_("txt_phone"), opt, &m_state->phone);
    addPair(m_name, m_phone);

    // The edit form has no birth date, and formCustomer() sends none for it. m_birth and its
    // controller stay null there, which the email row, refresh() and eventFilter() allow for.
    if (kind != Kind::Edit) {
        m_birthCtrl = new VelkoTextController(m_state->birthDateText(), this);
        m_birth = CalendarField::make(tr_("birth_date"), m_birthCtrl, [this] { m_state->selectDate(); });
        m_birth->editor()->installEventFilter(this);
    }
    opt = {};
    opt.textInputType = Qt::ImhEmailCharactersOnly;
    opt.validatorFun = [this](const QString &t) { return m_state->emailError(t); };
    m_email = m_bound.field(tr_("txt_email"), opt, &m_state->email);
    if (m_birth)
        addPair(m_birth, m_email);
    else
        body->addWidget(m_email);

    opt = {};
    opt.minLine = 1;
    opt.maxLine = 5;
    opt.validatorFun = [this](const QString &t) { return m_state->addressError(t); };
    m_address = m_bound.field(tr_("txt_address"), opt, &m_state->address);
    if (kind == Kind::Add) {
        body->addWidget(m_address);
    } else {
        m_change = new QPushButton(checkout ? tr_("txt_change") : tr_("btn_select"));
        m_change->setObjectName(QStringLiteral("customerChangeAddress"));
        m_change->setFont(ColorHelper::font(16, true));
        m_change->setCursor(Qt::PointingHandCursor);
        m_change->setMinimumHeight(48);
        const QString base = ColorHelper::color(ColorHelper::BASECLR).name();
        // The edit form offers the saved addresses as a link under the field.
        m_change->setStyleSheet(checkout ? QStringLiteral("QPushButton{color:%1;background:transparent;"
                                                          "border:1px solid %1;border-radius:6px;padding:0 14px;}")
                                               .arg(base)
                                         : QStringLiteral("QPushButton{color:%1;background:transparent;border:none;"
                                                          "text-decoration:underline;padding:0 4px;}")
                                               .arg(base));
        connect(m_change, &QPushButton::clicked, this, [this] { m_state->changeAddress(); });
        auto *addressRow = new QHBoxLayout;
        addressRow->setSpacing(12);
        if (checkout) {
            // Beside the button the field would shrink to its box's least height, below its editor.
            m_address->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            addressRow->addWidget(m_address, 1);
            addressRow->addWidget(m_change);
            body->addLayout(addressRow);
        } else {
            body->addWidget(m_address);
            addressRow->addStretch(1);
            addressRow->addWidget(m_change);
            body->addLayout(addressRow);
        }
    }

    if (kind != Kind::Add) {
        m_tax = m_bound.field(tr_("tax_no"), {}, &m_state->taxId);
        body->addWidget(m_tax);
    }

    addCustomFields(body);

    if (checkout) {
        opt = {};
        opt.minLine = 1;
        opt.maxLine = 5;
        opt.validatorFun = [this](const QString &t) { return m_state->noteError(t); };
        m_note = m_bound.field(tr_("txt_note"), opt, &m_state->comment);
        body->addWidget(m_note);
    }
    body->addStretch(1);

    m_scroll = new CustomerFormScroll;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setWidget(m_form);
    l->addWidget(m_scroll, 1);

    // The button stays in reach however far the form is scrolled.
    auto *foot = new QVBoxLayout;
    foot->setContentsMargins(16, 8, 16, 16);
    // Only checkout completes a checkout; the add and edit forms save the customer.
    m_complete = new VelkoButton((kind == Kind::Checkout ? tr_("complete_checkout") : tr_("txt_save")).toUpper(),
        [this] { save(); }, 0, nullptr, true, true);
    m_complete->setObjectName(QStringLiteral("customerComplete"));
    foot->addWidget(m_complete);
    l->addLayout(foot);

    // Enter in a one-line field saves the customer the add and edit forms make.
    if (!checkout) {
        // The tax field is null in the add form, and the cast gives null for an editor that isn't
        // a QLineEdit; both are skipped.
        for (VelkoTextField *f : {m_name, m_phone, m_email, m_tax})
            if (auto *line = f ? qobject_cast<QLineEdit *>(f->editor()) : nullptr)
                connect(line, &QLineEdit::returnPressed, this, [this] { save(); });
    }
    connect(m_state, &CustomerDialogState::changed, this, &CustomerDialog::refresh);
    m_window = context ? context->window() : nullptr;
    if (m_window)
        m_window->installEventFilter(this);
    fitToWindow();
    refresh();
}

// The place of the call puts these fields after the tax number and before the note. fitToWindow()
// passes the orientation to the view, so it has to run after this.
void CustomerDialog::addCustomFields(QVBoxLayout *column)
{
    // The add form names an option field without a colon, above its rows.
    CustomFieldFormView::Style style;
    style.colon = !isKind(Kind::Add);
    style.labelAlwaysAbove = isKind(Kind::Add);
    style.labelSize = 16;
    m_customView = new CustomFieldFormView(m_state->custom, style);
    column->addWidget(m_customView);
}

void CustomerDialog::refresh()
{
    m_bound.show(BoundTexts::Show::All);
    if (m_searchCtrl)
        m_searchCtrl->setText(m_state->searchText);
    if (m_birthCtrl)
        m_birthCtrl->setText(m_state->birthDateText());
    // The button shows only while the chosen customer has saved addresses, so it can come and go
    // with each search result.
    if (m_change)
        m_change->setVisible(m_state->offersAddressChange());
}

void CustomerDialog::fitToWindow()
{
    const QSizeF screen = m_window ? QSizeF(m_window->size()) : QSizeF(size());
    if (screen.isEmpty())
        return;
    m_portrait = !DimenHelper::isLandscape(screen);
    // The add form keeps the dialog widths however the window stands.
    if (m_portrait && !isKind(Kind::Add)) {
        // As wide as a dialog may be over the window.
        setMinimumWidth(int(screen.width()) - 32);
        // Minimum and maximum are equal, so the width is fixed: an upright window 800 wide gives
        // 768.
        setMaximumWidth(int(screen.width()) - 32);
    } else {
        setMinimumWidth(int(DimenHelper::contextBoxWidth(screen, QStringLiteral("min"))));
        setMaximumWidth(int(DimenHelper::contextBoxWidth(screen, QStringLiteral("max"))));
    }
    if (m_customView)
        m_customView->setPortrait(m_portrait);
}

// Watches the window for its resizes and the birth date's editor for its keys. A resize is passed
// on after the fitting; a picking key is consumed, so the editor doesn't get it.
bool CustomerDialog::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_window && e->type() == QEvent::Resize)
        fitToWindow();
    if (custDialogPicksOnKey(e)) {
        if (m_birth && o == m_birth->editor()) {
            m_state->selectDate();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// The constructor knows only the context's window, which may not be the one the dialog ends up in.
// eventFilter() compares with m_window, so the filter and the pointer have to move together.
void CustomerDialog::showEvent(QShowEvent *e)
{
    // The dialog follows the window it is shown over.
    if (window() != this && window() != m_window) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window();
        m_window->installEventFilter(this);
        fitToWindow();
    }
    QWidget::showEvent(e);
}

void CustomerDialog::dropFocus()
{
    if (QWidget *f = focusWidget())
        f->clearFocus();
}

// A form that fails its checks stays open, and so does one whose customer couldn't be completed or
// saved. Checkout ends at once without the service; the other two wait for the reply.
QCoro::Task<void> CustomerDialog::save()
{
    if (!m_form->submit(this))
        co_return;
    if (isKind(Kind::Checkout)) {
        if (const std::optional<QVariantMap> result = m_state->complete())
            VelkoDialog::finish(this, *result);
        co_return;
    }
    // The callers drop the task and it runs on without them, so the dialog may be gone when the
    // reply comes. self has to be tested before the dialog is used again.
    QPointer<CustomerDialog> self(this);
    // Each awaited on its own: GCC 12 mishandles a task chosen inside the co_await.
    std::optional<CustomerPojo> saved;
    if (isKind(Kind::Add))
        saved = co_await m_state->addCustomer();
    else
        saved = co_await m_state->editCust();
    if (self && saved)
        VelkoDialog::finish(this, QVariant::fromValue(*saved));
}

// Only a result that is exactly a CustomerPojo counts. A dismissed dialog, and a map such as
// checkout finishes with, both end as nullopt.
QCoro::Task<std::optional<CustomerPojo>> CustomerDialog::openForCustomer(QWidget *context, CustomerDialog *dialog)
{
    const std::optional<QVariant> v = co_await velkoAlert::openAlertDialog(context, dialog);
    if (!v || v->metaType() != QMetaType::fromType<CustomerPojo>())
        co_return std::nullopt;
    co_return v->value<CustomerPojo>();
}

// The args have to be of the checkout kind: an add or edit form finishes with a CustomerPojo,
// which the type test here turns into nullopt.
QCoro::Task<std::optional<QVariantMap>> CustomerDialog::open(QWidget *context, CustomerDialogState::Args args)
{
    const std::optional<QVariant> v
        = co_await velkoAlert::openAlertDialog(context, new CustomerDialog(std::move(args), context));
    if (!v || v->typeId() != QMetaType::QVariantMap)
        co_return std::nullopt;
    co_return v->toMap();
}

QWidget *CustomerDialog::customControl(int i) const
{
    return m_customView ? m_customView->control(i) : nullptr;
}

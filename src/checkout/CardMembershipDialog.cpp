/*
 * Builds the membership card dialog and turns the way it closes into a Result. Typed text flows
 * from the field into the state's cardNumber, while a scanned code flows back from the state into
 * the field. The state runs the check and emits changed, upon which rebuild shows either the
 * holder with the continue button or the service's refusal. Both buttons finish the dialog with a
 * value whose type open() uses to tell a holder from a skip.
 */
#include "checkout/CardMembershipDialog.h"

#include "checkout/CardMembershipDialogState.h"
#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Passed to finish by the skip button and compared in open(), so both must use this constant.
const QString cardDialogSkip = QStringLiteral("skip");

} // namespace

CardMembershipDialog::CardMembershipDialog(QWidget *context, QWidget *parent)
    : QWidget(parent)
{
    // The state is a child of the dialog and dies with it, so its callback can hold a plain
    // pointer to the dialog.
    m_state = new CardMembershipDialogState(
        [this] {
            if (QWidget *f = focusWidget())
                f->clearFocus();
        },
        this);
    AlertParts::fitBoxWidth(this, context);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_scan = new QToolButton;
    m_scan->setObjectName(QStringLiteral("cardScan"));
    m_scan->setIcon(VelkoIcons::icon(VelkoIcons::Viewfinder, Qt::white, 28));
    m_scan->setIconSize(QSize(28, 28));
    m_scan->setFixedSize(48, 48);
    m_scan->setAutoRaise(true);
    m_scan->setCursor(Qt::PointingHandCursor);
    // The returned task is dropped here; a QCoro task starts at once and runs on without its
    // handle.
    connect(m_scan, &QToolButton::clicked, this, [this] { m_state->scan(); });
    l->addWidget(velkoAppBar::velkoAP2(tr_("membership_card"), this, {m_scan}));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(12);
    m_text = new VelkoTextController(QString(), this);
    // Keeps cardNumber equal to the field, since the check reads the state and not the widget.
    connect(m_text, &VelkoTextController::textChanged, this, [this](const QString &t) { m_state->cardNumber = t; });
    VelkoSearch::Options opt;
    opt.searchClick = [this] { m_state->checkCardNumber(); };
    m_search = new VelkoSearch(m_text, opt);
    body->addWidget(m_search);

    m_holder = new QWidget;
    m_holder->setObjectName(QStringLiteral("cardHolder"));
    auto *h = new QVBoxLayout(m_holder);
    h->setContentsMargins(0, 8, 0, 0);
    h->setSpacing(6);
    auto *heading = new QHBoxLayout;
    auto *icon = new QLabel;
    icon->setPixmap(VelkoIcons::pixmap(VelkoIcons::Person, ColorHelper::theme().text, 24, devicePixelRatioF()));
    heading->addWidget(icon);
    auto *title = new QLabel(tr_("customer_details"));
    title->setFont(ColorHelper::font(18, true));
    heading->addWidget(title, 1);
    h->addLayout(heading);
    // The object names given here are the keys by which rebuild() finds each label, so a rename
    // has to be made in both places.
    h->addWidget(holderLine(QStringLiteral("holderName")));
    h->addWidget(holderLine(QStringLiteral("holderPhone")));
    // The label and the date of "label:<tab>date" in two columns, so both dates line up.
    auto *dates = new QGridLayout;
    dates->setHorizontalSpacing(12);
    dates->setVerticalSpacing(6);
    dates->addWidget(holderLine(QStringLiteral("holderIssue")), 0, 0);
    dates->addWidget(holderLine(QStringLiteral("holderIssueDate")), 0, 1);
    dates->addWidget(holderLine(QStringLiteral("holderExpiry")), 1, 0);
    dates->addWidget(holderLine(QStringLiteral("holderExpiryDate")), 1, 1);
    dates->setColumnStretch(1, 1);
    h->addLayout(dates);
    h->addWidget(holderLine(QStringLiteral("holderTax")));
    body->addWidget(m_holder);

    m_refusal = new QLabel;
    // The message comes from the service, so any markup in it is shown as plain characters.
    m_refusal->setTextFormat(Qt::PlainText);
    m_refusal->setObjectName(QStringLiteral("cardRefusal"));
    m_refusal->setWordWrap(true);
    m_refusal->setFont(ColorHelper::font(16));
    body->addWidget(m_refusal);
    body->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_skip = new VelkoButtonRed(tr_("btn_skip").toUpper(), [this] { VelkoDialog::finish(this, cardDialogSkip); });
    m_skip->setObjectName(QStringLiteral("cardSkip"));
    m_continue = new VelkoButton(tr_("btn_continue").toUpper(), [this] {
        // The button is hidden without a holder, but the test also protects the dereference below
        // should a click arrive after the holder was reset.
        if (m_state->cardCust())
            VelkoDialog::finish(this, QVariant::fromValue(*m_state->cardCust()));
    });
    m_continue->setObjectName(QStringLiteral("cardContinue"));
    buttons->addWidget(m_skip, 1);
    buttons->addWidget(m_continue, 1);
    body->addLayout(buttons);
    l->addLayout(body);

    // Setting the text fires textChanged, which writes the same code back to cardNumber, so field
    // and state agree after a scan.
    connect(m_state, &CardMembershipDialogState::numberReplaced, m_text, &VelkoTextController::setText);
    connect(m_state, &CardMembershipDialogState::changed, this, &CardMembershipDialog::rebuild);
    // No change has been signalled yet, so this first call is what hides the empty holder block,
    // the continue button and the refusal.
    rebuild();
    // With the focus here, a wedge scanner, which types like a keyboard, writes into the field
    // without a tap.
    m_search->lineEdit()->setFocus();
}

// Makes an empty, named label for one holder line; rebuild() fills it later, and the text can be
// selected with the mouse for copying.
QLabel *CardMembershipDialog::holderLine(const QString &name)
{
    auto *line = new QLabel;
    line->setObjectName(name);
    line->setFont(ColorHelper::font(16));
    line->setWordWrap(true);
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return line;
}

// Brings the widgets in line with the state after each changed signal. Without a holder the old
// label texts stay in place but are hidden with their block, and the next holder overwrites them
// all.
void CardMembershipDialog::rebuild()
{
    const std::optional<CustomerPojo> &c = m_state->cardCust();
    m_holder->setVisible(c.has_value());
    m_continue->setVisible(c.has_value());
    if (c) {
        const auto set = [this](const char *name, const QString &text) {
            // The result of findChild is used unchecked, so every name passed to set must belong
            // to a label created in the constructor.
            m_holder->findChild<QLabel *>(QString::fromLatin1(name))->setText(text);
        };
        set("holderName", c->name.value_or(QString()));
        set("holderPhone", c->phone_no.value_or(QString()));
        // Each line is split at its tab: "label:<tab>date" gives "label:" as section 0 and the
        // date as the rest. A missing date leaves the second column empty.
        const QString issue = CardMembershipDialogState::issueLine(*c);
        const QString expiry = CardMembershipDialogState::expiryLine(*c);
        set("holderIssue", issue.section(u'\t', 0, 0));
        set("holderIssueDate", issue.section(u'\t', 1));
        set("holderExpiry", expiry.section(u'\t', 0, 0));
        set("holderExpiryDate", expiry.section(u'\t', 1));
        const std::optional<QString> tax = CardMembershipDialogState::taxLine(*c);
        set("holderTax", tax.value_or(QString()));
        // Hidden when there is no tax id, so that no blank line remains below the dates.
        m_holder->findChild<QLabel *>(QStringLiteral("holderTax"))->setVisible(tax.has_value());
    }
    const QString refusal = m_state->refusal();
    m_refusal->setText(refusal);
    m_refusal->setVisible(!refusal.isEmpty());
}

// Opens the dialog and waits for its closing value. No value, or one of another kind, leaves the
// Result at its defaults, which callers read as closed without an answer.
QCoro::Task<CardMembershipDialog::Result> CardMembershipDialog::open(QWidget *context)
{
    const std::optional<QVariant> v = co_await velkoAlert::openAlertDialog(context, new CardMembershipDialog(context));
    Result r;
    // The exact type is compared, so a holder and the skip text cannot be mistaken for each other
    // through a conversion.
    if (v && v->metaType() == QMetaType::fromType<CustomerPojo>())
        r.holder = v->value<CustomerPojo>();
    else if (v && v->typeId() == QMetaType::QString && v->toString() == cardDialogSkip)
        r.skipped = true;
    co_return r;
}

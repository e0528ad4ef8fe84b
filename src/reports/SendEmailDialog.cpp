/*
 * Lets the user gather e-mail addresses in rows and sends a report to them. SendEmailState owns
 * the addresses; the dialog passes typing, removals and the press of send to it and redraws the
 * rows whenever it emits changed. The rows are thus never edited directly, and m_rows and
 * m_removes only mirror the state's list. A send that returns true finishes the dialog, and any
 * other result leaves it open for another try.
 */
#include "reports/SendEmailDialog.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/dialogs/EmailDialog.h"
#include "ui/fields/VelkoFieldFrame.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

SendEmailDialog::SendEmailDialog(QString reportType, adminAPI::ReportPeriod period, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_state(std::move(reportType), std::move(period))
{
    setObjectName(QStringLiteral("sendEmail"));
    auto *l = AlertParts::barColumn(this, tr_("txt_reporting_email"), context);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_form = new VelkoForm;
    auto *body = new QVBoxLayout(m_form);
    body->setContentsMargins(20, 20, 20, 0);
    body->setSpacing(0);
    VelkoTextField::Options options;
    options.textInputType = Qt::ImhEmailCharactersOnly;
    options.maxLine = 1;
    options.autofocus = true;
    options.validatorFun = &EmailDialog::check;
    // When typed has taken the text as a row, the field is emptied for the next address. Should
    // that emptying be reported as a change too, it ends there, since an empty text has no
    // trailing blank.
    options.onChange = [this](const QString &text) {
        if (m_state.typed(text))
            m_field->setText(QString());
    };
    m_field = new VelkoTextField(tr_("txt_email"), std::move(options));
    m_field->setObjectName(QStringLiteral("emailField"));
    m_field->frame()->reserveErrorLine();
    body->addWidget(m_field);
    body->addSpacing(13);
    m_rows = new QVBoxLayout;
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    body->addLayout(m_rows);
    // Takes the spare height of the resizable scroll area, so the field and the rows stay at the
    // top.
    body->addStretch(1);
    scroll->setWidget(m_form);
    l->addWidget(scroll, 1);

    m_send = new VelkoButton(
        tr_("txt_send_email"), [this] { sendEmail(); }, 10, nullptr, true, true);
    m_send->setObjectName(QStringLiteral("sendReport"));
    auto *foot = new QVBoxLayout;
    foot->setContentsMargins(20, 8, 20, 0);
    foot->addWidget(m_send);
    l->addLayout(foot);

    AlertParts::fitBoxWidth(this, context);
    // Connected before open, whose changed signal draws the first rows; m_rows must exist by then.
    connect(&m_state, &SendEmailState::changed, this, &SendEmailDialog::rebuildRows);
    m_state.open();
}

QCoro::Task<void> SendEmailDialog::open(QWidget *context, QString reportType, adminAPI::ReportPeriod period)
{
    // The dialog is a child of the context widget, so it cannot outlive it.
    auto *dialog = new SendEmailDialog(std::move(reportType), std::move(period), context);
    co_await velkoAlert::openAlertDialog(context, dialog);
}

// Reads the widgets back from the layout, so the result follows the order shown and leaves out
// items that hold no widget.
QList<QWidget *> SendEmailDialog::rows() const
{
    QList<QWidget *> shown;
    for (int i = 0; i < m_rows->count(); ++i) {
        if (QWidget *w = m_rows->itemAt(i)->widget())
            shown.append(w);
    }
    return shown;
}

// Rebuilds every row from the state rather than patching one, which keeps the index held by each
// remove button equal to its address's position.
void SendEmailDialog::rebuildRows()
{
    // takeAt hands over the layout item but not its widget, so the two are disposed of separately.
    // The old row is hidden at once because its deletion waits for the event loop, and it would
    // otherwise stay visible beside the new rows.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            // A row's own remove button asked for this.
            w->deleteLater();
        }
        delete item;
    }
    // The buttons listed here belong to the rows just discarded, so the list is cleared before the
    // new ones are appended.
    m_removes.clear();
    const QStringList &addresses = m_state.addresses();
    for (int i = 0; i < addresses.size(); ++i) {
        auto *holder = new QWidget;
        holder->setObjectName(QStringLiteral("emailRow"));
        auto *outer = new QVBoxLayout(holder);
        outer->setContentsMargins(0, 0, 0, 13);
        auto *box = new QFrame;
        box->setObjectName(QStringLiteral("emailBox"));
        box->setStyleSheet(QStringLiteral("#emailBox{border:1px solid %1;border-radius:5px;}")
                               .arg(ColorHelper::theme().divider.name()));
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(10, 0, 0, 0);
        row->setSpacing(3);
        auto *text = new QLabel(addresses.at(i));
        // Without this QLabel guesses the format, and a text that looks like markup would be
        // rendered instead of shown as typed.
        text->setTextFormat(Qt::PlainText);
        text->setFont(ColorHelper::font(16));
        text->setWordWrap(true);
        row->addWidget(text, 1);
        auto *remove = new QToolButton;
        remove->setObjectName(QStringLiteral("removeEmail"));
        remove->setIcon(VelkoIcons::icon(VelkoIcons::Close, ColorHelper::theme().text, 22));
        remove->setIconSize(QSize(22, 22));
        remove->setMinimumSize(44, 44);
        remove->setAutoRaise(true);
        remove->setCursor(Qt::PointingHandCursor);
        remove->setToolTip(tr_("txt_close"));
        remove->setAccessibleName(tr_("txt_close"));
        // The index is captured by value. With three rows, removing row 0 rebuilds the other two
        // with indexes 0 and 1, so no button keeps an outdated one.
        connect(remove, &QToolButton::clicked, this, [this, i] { m_state.remove(i); });
        row->addWidget(remove);
        outer->addWidget(box);
        m_rows->addWidget(holder);
        m_removes.append(remove);
    }
}

// With rows present the validation is skipped altogether, so leftover text in the field neither
// shows an error nor blocks the send.
QCoro::Task<void> SendEmailDialog::sendEmail()
{
    // The field is validated only when there is no row to send to.
    const bool valid = m_state.addresses().isEmpty() && m_form->validate();
    // The dialog may be destroyed while the request runs; the guard is tested before the dialog is
    // used again.
    QPointer<SendEmailDialog> self(this);
    const bool close = co_await m_state.send(m_field->text(), valid);
    if (!self)
        co_return;
    if (close)
        VelkoDialog::finish(this, QVariant());
}

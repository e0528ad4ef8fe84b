/*
 * Lets staff edit a list of e-mail addresses in a dialog and send it with the outlet's settings.
 * Each change of the field goes to m_list.typed(), and an address it takes empties the field and
 * makes rowUI() rebuild the rows. A row's cross takes the same path through m_list.remove(). The
 * edits stay in memory until the submit button runs updateEmails(), which sends the joined list
 * and stores it only once the reply counts as accepted.
 */
#include "printsettings/ReportingEmail.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/Json.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "core/api_service.h"
#include "printsettings/SettingDialogParts.h"
#include "signin/waiterAPI.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace Parts = SettingDialogParts;

ReportingEmail::ReportingEmail(QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
    , m_text(new VelkoTextController(QString(), this))
{
    m_watch->setFallback(context);
    QVBoxLayout *body = Parts::titled(this, tr_("txt_reporting_email").toUpper(), context, 20, 13);
    VelkoTextField::Options opt;
    opt.ctrl = m_text;
    opt.maxLine = 1;
    opt.autofocus = true;
    opt.textInputType = Qt::ImhEmailCharactersOnly;
    opt.onChange = [this](const QString &text) {
        // Clearing may report a change again; typed() turns the empty text down, so it ends there.
        if (m_list.typed(text)) {
            m_text->clear();
            rowUI();
        }
    };
    m_field = new VelkoTextField(tr_("txt_email"), opt);
    body->addWidget(m_field);

    m_rows = new QWidget;
    m_rows->setObjectName(QStringLiteral("emailRows"));
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(13);
    m_scroll = Parts::scroller(m_rows);
    body->addWidget(m_scroll, 1);

    m_submit = new VelkoButton(
        tr_("btn_submit").toUpper(), [this] { updateEmails(); }, 0, nullptr, true, true);
    body->addWidget(m_submit);
    getEmails();
    fitScreen(m_watch->screen());
}

QCoro::Task<void> ReportingEmail::open(QWidget *context)
{
    co_await velkoAlert::openAlertDialog(context, new ReportingEmail(context));
}

// Draws only: m_list already read the stored addresses in its own constructor.
void ReportingEmail::getEmails()
{
    rowUI();
}

// Builds all rows anew after each change, because every cross keeps the index its entry had. With
// three entries, removing index 0 moves the old index 1 to 0, and an old cross would then remove
// the wrong address.
void ReportingEmail::rowUI()
{
    Parts::clearRows(m_rowsLayout);
    // The old crosses are about to be deleted, so their pointers must not stay in the list
    // removeButtons() hands out.
    m_removes.clear();
    const QStringList &entries = m_list.entries();
    for (int i = 0; i < entries.size(); ++i) {
        auto *row = new QFrame;
        row->setObjectName(QStringLiteral("emailRow"));
        row->setStyleSheet(QStringLiteral("#emailRow{border:1px solid %1;border-radius:5px;}")
                               .arg(ColorHelper::color(ColorHelper::DIVIDERCLR).name()));
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(12, 2, 2, 2);
        auto *text = new QLabel(entries.at(i));
        text->setFont(ColorHelper::font(16));
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        h->addWidget(text, 1);
        QToolButton *remove = Parts::removeButton([this, i] {
            m_list.remove(i);
            rowUI();
        });
        h->addWidget(remove);
        m_removes.append(remove);
        m_rowsLayout->addWidget(row);
    }
    m_rowsLayout->addStretch(1);
    Parts::rowsAdded(m_scroll);
}

QCoro::Task<void> ReportingEmail::updateEmails()
{
    // One request at a time: a second tap while the first is out would send the list twice.
    if (m_sending)
        co_return;
    m_sending = true;
    m_field->clearFocus();
    // The dialog may be gone when the reply arrives, so no member may be touched after the
    // co_await before this pointer is checked.
    QPointer<ReportingEmail> self(this);
    // Built before the co_await: GCC 12 destroys a temporary written inside it twice.
    waiterAPI::Settings values;
    values.emails = m_list.joined();
    // An outlet with no stored drawer switch still sends it, empty.
    values.cashDrawer = KeyConst::retriveString(SettingKey::CashDrawer);
    const Json reply = co_await waiterAPI::update_setting(std::move(values));
    if (!self)
        co_return;
    // Reset before the reply is judged, so a refused list can be submitted again.
    m_sending = false;
    if (!api_service::isAccepted(reply))
        co_return; // 101 and 102 told their texts; the list stays for another try
    m_list.saved();
    ApiResponse::showMsg(tr_("update_success_msg"));
    VelkoDialog::pop(this);
}

void ReportingEmail::fitScreen(QSize screen)
{
    Parts::fitDialog(this, screen);
    // Leaves 48 pixels of the screen free but never goes under 240: a height of 800 gives 752, and
    // 270 gives 240 instead of 222.
    setMaximumHeight(qMax(240, screen.height() - 48));
}

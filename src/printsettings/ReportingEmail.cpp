#include "printsettings/ReportingEmail.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/Json.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "signin/waiterAPI.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

ReportingEmail::ReportingEmail(QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
    , m_text(new VelkoTextController(QString(), this))
{
    m_watch->setFallback(context);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP(tr_("txt_reporting_email").toUpper(), context));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 16, 20, 16);
    body->setSpacing(13);
    VelkoTextField::Options opt;
    opt.ctrl = m_text;
    opt.maxLine = 1;
    opt.autofocus = true;
    opt.textInputType = Qt::ImhEmailCharactersOnly;
    opt.onChange = [this](const QString &text) {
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
    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea,#qt_scrollarea_viewport,#emailRows{background:transparent;}"));
    m_scroll->setWidget(m_rows);
    body->addWidget(m_scroll, 1);

    m_submit = new VelkoButton(
        tr_("btn_submit").toUpper(), [this] { updateEmails(); }, 0, nullptr, true, true);
    body->addWidget(m_submit);
    l->addLayout(body, 1);
    getEmails();
    fitScreen(m_watch->screen());
}

QCoro::Task<void> ReportingEmail::open(QWidget *context)
{
    co_await velkoAlert::openAlertDialog(context, new ReportingEmail(context));
}

void ReportingEmail::getEmails()
{
    rowUI();
}

void ReportingEmail::rowUI()
{
    // A row's own cross may be what asked for the redraw: its row goes once that tap is done.
    while (QLayoutItem *item = m_rowsLayout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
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
        auto *remove = new QToolButton;
        remove->setIcon(VelkoIcons::icon(VelkoIcons::Close, ColorHelper::color(ColorHelper::REDCLR), 20));
        remove->setIconSize(QSize(20, 20));
        remove->setMinimumSize(44, 44);
        remove->setAutoRaise(true);
        remove->setCursor(Qt::PointingHandCursor);
        connect(remove, &QToolButton::clicked, this, [this, i] {
            m_list.remove(i);
            rowUI();
        });
        h->addWidget(remove);
        m_removes.append(remove);
        m_rowsLayout->addWidget(row);
    }
    m_rowsLayout->addStretch(1);
    fitRows();
}

void ReportingEmail::fitRows()
{
    // Every row in sight while the screen leaves room beside the field and the button; past that
    // the rows scroll.
    // Counted by hand: rows just added to a shown dialog stay hidden until the next turn, and a
    // layout leaves hidden widgets out of its size.
    int rows = 0;
    for (int i = 0; i < m_rowsLayout->count(); ++i)
        if (QWidget *w = m_rowsLayout->itemAt(i)->widget())
            rows += w->sizeHint().height() + m_rowsLayout->spacing();
    m_scroll->setMinimumHeight(qMax(0, qMin(rows, m_screenHeight - 300)));
}

QCoro::Task<void> ReportingEmail::updateEmails()
{
    // One request at a time: a second tap while the first is out would send the list twice.
    if (m_sending)
        co_return;
    m_sending = true;
    m_field->clearFocus();
    QPointer<ReportingEmail> self(this);
    // Built before the co_await: GCC 12 destroys a temporary written inside it twice.
    waiterAPI::Settings values;
    values.emails = m_list.joined();
    // An outlet with no stored drawer switch still sends it, empty.
    values.cashDrawer = KeyConst::retriveString(SettingKey::CashDrawer);
    const Json reply = co_await waiterAPI::update_setting(std::move(values));
    if (!self)
        co_return;
    m_sending = false;
    if (JsonText::get(reply, "success") != QLatin1String("1"))
        co_return; // 101 and 102 told their texts; the list stays for another try
    m_list.saved();
    ApiResponse::showMsg(tr_("update_success_msg"));
    VelkoDialog::pop(this);
}

void ReportingEmail::fitScreen(QSize screen)
{
    const QSizeF s(screen);
    setMinimumWidth(qMin(int(s.width() - 32), int(DimenHelper::minDialogWidth(s))));
    setMaximumHeight(qMax(240, screen.height() - 48));
    m_screenHeight = screen.height();
    fitRows();
}

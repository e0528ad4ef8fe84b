/*
 * Shows a search field, looks a salesman up through DBWaiter and closes with what was chosen. Each
 * search replaces m_found, and redraw derives from it both the name line and whether submit shows.
 * The dialog finishes with a Waiter or with the SKIP text, and ask turns that loosely typed result
 * into a CheckoutAnswer.
 */
#include "checkout/SalesmanDialog.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "orders/DBWaiter.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

SalesmanDialog::SalesmanDialog(QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
    , m_ctrl(new VelkoTextController(QString(), this))
{
    m_watch->setFallback(context);
    setObjectName(QStringLiteral("salesmanDialog"));
    auto *l = AlertParts::barColumn(this, tr_("choose_person"), this);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 16, 20, 20);
    body->setSpacing(14);
    VelkoSearch::Options opt;
    opt.hintTxt = tr_("txt_search");
    opt.txtInputType = Qt::ImhDialableCharactersOnly;
    opt.searchClick = [this] { search(); };
    m_search = new VelkoSearch(m_ctrl, opt);
    body->addWidget(m_search);
    m_foundLine = new QLabel;
    m_foundLine->setTextFormat(Qt::PlainText);
    m_foundLine->setObjectName(QStringLiteral("salesmanFound"));
    m_foundLine->setAlignment(Qt::AlignCenter);
    m_foundLine->setFont(ColorHelper::font(20, true));
    m_foundLine->setWordWrap(true);
    body->addWidget(m_foundLine);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(12);
    m_submit = new VelkoButton(tr_("btn_submit"), [this] {
        // Submit is hidden while nothing is found; the check also keeps an empty optional from
        // being read.
        if (m_found)
            VelkoDialog::finish(this, QVariant::fromValue(*m_found));
    });
    m_skip = new VelkoButtonRed(tr_("btn_skip"), [this] { VelkoDialog::finish(this, SKIP); });
    actions->addWidget(m_submit, 1);
    actions->addWidget(m_skip, 1);
    body->addLayout(actions);
    l->addLayout(body);
    // With m_found still empty this hides the name line and submit, so the dialog opens with the
    // search and skip alone.
    redraw();
    fitScreen(m_watch->screen());
}

QCoro::Task<std::optional<QVariant>> SalesmanDialog::open(QWidget *context)
{
    co_return co_await velkoAlert::openAlertDialog(context, new SalesmanDialog(context));
}

QCoro::Task<CheckoutAnswer> SalesmanDialog::ask(QWidget *context)
{
    const std::optional<QVariant> result = co_await open(context);
    CheckoutAnswer answer;
    // The result's exact type tells a find from a skip. Any other type, like a dismissed dialog,
    // leaves the answer empty.
    if (result && result->metaType() == QMetaType::fromType<Waiter>())
        answer.waiter = result->value<Waiter>();
    else if (result && result->typeId() == QMetaType::QString)
        answer.text = result->toString();
    co_return answer;
}

void SalesmanDialog::fitScreen(QSize screen)
{
    const QSizeF s(screen);
    // Both widths stay 32 below the screen's, so on a narrow screen minimum and maximum can meet
    // and fix the width.
    setMinimumWidth(int(qMin(DimenHelper::contextBoxWidth(s, QStringLiteral("min")), s.width() - 32)));
    setMaximumWidth(int(qMin(DimenHelper::contextBoxWidth(s, QStringLiteral("max")), s.width() - 32)));
}

void SalesmanDialog::search()
{
    // A failed search forgets an earlier find, so its submit goes too.
    m_found = DBWaiter::getSalesman(m_ctrl->text());
    if (!m_found)
        ApiResponse::showMsg(tr_("txt_no_data"));
    redraw();
}

void SalesmanDialog::redraw()
{
    // The text is set only for a find; after a failed search the old text stays but its line is
    // hidden.
    if (m_found)
        m_foundLine->setText(m_found->displayName() + u'\n' + m_found->empCode.value_or(QString()));
    m_foundLine->setVisible(m_found.has_value());
    m_submit->setVisible(m_found.has_value());
}

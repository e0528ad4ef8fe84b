/*
 * Builds the phone look-up dialog and shows its state on screen. The constructor lays out the
 * search field, the points block and the skip button, and each button just calls a method of the
 * state object. redraw reads that state back and sets texts and visibility, so the click handlers
 * touch no widget themselves. open hands the dialog to the alert host, and answer converts the
 * value it closed with for checkout.
 */
#include "checkout/loyalty/VOLMDialog.h"

#include "checkout/loyalty/LoyaltyDialogParts.h"
#include "core/AppLocalizations.h"
#include "lineedit/LineEditParts.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/FitScrollArea.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

VOLMDialog::VOLMDialog(VOLMDialogState::Inputs inputs, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_state(new VOLMDialogState(std::move(inputs), this, this))
    , m_phoneText(new VelkoTextController(QString(), this))
{
    LoyaltyDialogParts::setUp(this, QStringLiteral("volmDialog"), context, m_state->dropFocus);

    const LoyaltyDialogParts::Frame frame = LoyaltyDialogParts::frame(this, tr_("volm"));
    m_scroll = frame.scroll;
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QVBoxLayout *body = frame.body;

    LoyaltyDialogParts::keepText(m_phoneText, this, m_state->phoneText);
    m_search = LoyaltyDialogParts::phoneSearch(m_phoneText, [this] { m_state->searchCust(); });
    body->addWidget(m_search);

    m_points = new QWidget;
    auto *points = new QVBoxLayout(m_points);
    points->setContentsMargins(0, 0, 0, 0);
    points->setSpacing(8);
    points->addWidget(LineEditParts::label(tr_("txt_discount"), 16));
    m_pointsLine = LineEditParts::label(QString(), 32, true);
    m_pointsLine->setObjectName(QStringLiteral("volmPoints"));
    points->addWidget(m_pointsLine);
    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(12);
    m_pointsSkip = new VelkoButtonRed(tr_("btn_skip"), [this] { m_state->skip(); });
    actions->addWidget(m_pointsSkip, 1);
    m_apply = new VelkoButton(tr_("apply"), [this] { m_state->apply(); });
    actions->addWidget(m_apply, 1);
    points->addLayout(actions);
    body->addWidget(m_points);

    m_skip = LoyaltyDialogParts::addSkip(frame, [this] { m_state->skip(); });

    // Comes last because redraw, passed here as a callback, uses the points block, both skip
    // buttons and the scroll area without null checks.
    LoyaltyDialogParts::start(this, m_state, m_phoneText, [this] { redraw(); }, m_search->lineEdit());
}

QCoro::Task<std::optional<QVariant>> VOLMDialog::open(QWidget *context, VOLMDialogState::Inputs inputs)
{
    co_return co_await velkoAlert::openAlertDialog(context, new VOLMDialog(std::move(inputs), context));
}

CheckoutAnswer VOLMDialog::answer(const std::optional<QVariant> &value)
{
    if (!value)
        return CheckoutAnswer {};
    if (value->typeId() == QMetaType::QVariantMap)
        return CheckoutAnswer::ofMap(value->toMap());
    // skip() closes with a plain bool, so going on without points arrives here as the flag.
    if (value->typeId() == QMetaType::Bool)
        return CheckoutAnswer {.flag = value->toBool()};
    return CheckoutAnswer {};
}

void VOLMDialog::redraw()
{
    const VOLMDialogState &s = *m_state;
    m_points->setVisible(s.showPoints());
    m_pointsLine->setText(s.points);
    m_pointsSkip->setVisible(s.showSkip());
    // The two skip buttons take turns. With points "120" and no table order, the one inside the
    // points block shows and this one hides; with no points it is the reverse. A table order hides
    // both.
    m_skip->setVisible(!s.showPoints() && s.showSkip());
    // Showing or hiding the points block changes the content's height, so the parent layout is
    // told to ask for the size again.
    m_scroll->updateGeometry();
}

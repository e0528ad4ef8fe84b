#include "checkout/loyalty/VOLMDialog.h"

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
    setObjectName(QStringLiteral("volmDialog"));
    AlertParts::fitBoxWidth(this, context);
    m_state->dropFocus = [this] {
        if (QWidget *f = focusWidget())
            f->clearFocus();
    };

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP(tr_("volm"), this));
    m_scroll = new FitScrollArea;
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(16, 12, 16, 16);
    body->setSpacing(12);

    connect(m_phoneText, &VelkoTextController::textChanged, this, [this](const QString &t) { m_state->phoneText = t; });
    VelkoSearch::Options search;
    search.hintTxt = tr_("search_customer");
    search.txtInputType = Qt::ImhDialableCharactersOnly;
    search.searchClick = [this] { m_state->searchCust(); };
    m_search = new VelkoSearch(m_phoneText, search);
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

    m_skip = new VelkoButtonRed(tr_("btn_skip"), [this] { m_state->skip(); });
    body->addWidget(m_skip);
    body->addStretch(1);
    m_scroll->setWidget(content);
    l->addWidget(m_scroll, 1);

    connect(m_state, &VOLMDialogState::changed, this, &VOLMDialog::redraw);
    connect(m_state, &VOLMDialogState::closeWith, this, [this](const QVariant &v) { VelkoDialog::finish(this, v); });
    m_state->initState();
    m_phoneText->setText(m_state->phoneText);
    redraw();
    m_search->lineEdit()->setFocus();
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
    m_skip->setVisible(!s.showPoints() && s.showSkip());
    m_scroll->updateGeometry();
}

#include "online/PreparationTimeDialog.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "ui/controls/FitScrollArea.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/DigitsOnlyValidator.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/DimenHelper.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

PreparationTimeDialog::PreparationTimeDialog(QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
{
    m_watch->setFallback(context);
    setObjectName(QStringLiteral("preparationTimeDialog"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 16);
    l->setSpacing(0);
    l->addWidget(
        velkoAppBar::velkoAP(tr_("choose_preparation_time"), this, nullptr, [this] { VelkoDialog::pop(this); }));
    auto *scroll = m_scroll = new FitScrollArea;
    scroll->viewport()->setAutoFillBackground(false);
    auto *body = new QWidget;
    body->setStyleSheet(QStringLiteral("background:transparent;"));
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(20, 12, 20, 8);
    rows->setSpacing(4);
    for (const PreparationTimeDialogState::Row &row : PreparationTimeDialogState::rows()) {
        const int minutes = row.minutes;
        auto *radio = new VelkoRadio(false, row.label, 18, [this, minutes] { select(minutes); });
        radio->setMinimumHeight(48);
        rows->addWidget(radio);
        m_rows << radio;
        m_minutes << minutes;
    }
    VelkoTextField::Options custom;
    custom.textInputType = Qt::ImhDigitsOnly;
    custom.inputFormatter = new DigitsOnlyValidator;
    custom.validatorFun = [](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return tr_("empty_value");
        return std::nullopt;
    };
    m_custom = new VelkoTextField(tr_("enter_time_in_min"), custom);
    m_custom->setObjectName(QStringLiteral("preparationTimeCustom"));
    m_custom->setVisible(false);
    rows->addWidget(m_custom);
    scroll->setWidget(body);
    l->addWidget(scroll, 1);
    const int bottomMargin = 0;
    const bool rounded = true;
    m_close = new VelkoButtonRed(
        tr_("txt_close").toUpper(), [this] { VelkoDialog::pop(this); }, bottomMargin, rounded);
    m_close->setObjectName(QStringLiteral("preparationTimeClose"));
    m_submit = new VelkoButton(
        tr_("btn_submit").toUpper(), [this] { submit(); }, bottomMargin, nullptr, rounded);
    m_submit->setObjectName(QStringLiteral("preparationTimeSubmit"));
    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(20, 8, 20, 0);
    actions->setSpacing(12);
    actions->addWidget(m_close, 1);
    actions->addWidget(m_submit, 1);
    l->addLayout(actions);
    fitScreen(m_watch->screen());
}

QCoro::Task<std::optional<QString>> PreparationTimeDialog::open(QWidget *context)
{
    co_return velkoAlert::asText(co_await velkoAlert::openAlertDialog(context, new PreparationTimeDialog(context)));
}

void PreparationTimeDialog::select(int minutes)
{
    m_state.select(minutes);
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows.at(i)->setSelected(m_minutes.at(i) == minutes);
    m_custom->setVisible(m_state.isCustom());
    // The dialog grows with the field rather than scrolling it out of sight.
    m_scroll->updateGeometry();
}

void PreparationTimeDialog::submit()
{
    if (m_state.isCustom() && !m_custom->validate())
        return;
    const std::optional<QString> minutes = m_state.result(m_custom->text());
    if (!minutes) {
        ApiResponse::showMsg(tr_("empty_value"));
        return;
    }
    VelkoDialog::finish(this, *minutes);
}

void PreparationTimeDialog::fitScreen(QSize screen)
{
    const QSizeF s(screen);
    const int most = int(s.width() - 32);
    const int least = int(qMin<double>(DimenHelper::contextBoxWidth(s, QStringLiteral("min")), most));
    setMinimumWidth(least);
    setMaximumWidth(qMax(least, int(qMin<double>(DimenHelper::contextBoxWidth(s, QStringLiteral("max")), most))));
}

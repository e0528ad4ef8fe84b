/*
 * Shows one button for each kitchen status of an order line and closes with the one tapped. The
 * constructor builds the buttons from the state object's code list, and each tap goes back to that
 * object, which decides whether the step is allowed. open() wraps this for callers: it shows the
 * dialog, waits for it to close and turns the result into text.
 */
#include "dinein/ItemStatusDialog.h"

#include "core/AppLocalizations.h"
#include "core/OutletHelper.h"
#include "ui/alerts/AlertParts.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ItemStatusDialog::ItemStatusDialog(const QString &itemName, const QString &status, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_state(status)
{
    setObjectName(QStringLiteral("itemStatusDialog"));
    const VelkoTheme &theme = ColorHelper::theme();
    auto *l = AlertParts::titledColumn(this, tr_("update_status"), context, 1 / 3.0, 0);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 16);
    body->setSpacing(10);
    auto *name = new QLabel(itemName);
    name->setObjectName(QStringLiteral("itemStatusName"));
    // Plain text keeps an item name containing markup from being rendered as rich text.
    name->setTextFormat(Qt::PlainText);
    name->setFont(ColorHelper::font(18, true));
    name->setWordWrap(true);
    name->setAlignment(Qt::AlignCenter);
    name->setStyleSheet(QStringLiteral("color:%1;").arg(theme.text.name()));
    body->addWidget(name);
    // The codes come in kitchen order, which makes the buttons run from the first status at the
    // top to the last at the bottom.
    for (const QString &code : ItemStatusDialogState::codes()) {
        auto *b = new QPushButton(OutletHelper::getItemStatusTxt(code).toUpper());
        b->setObjectName(QStringLiteral("itemStatus_") + code);
        b->setFont(ColorHelper::font(17, true));
        b->setMinimumHeight(56);
        b->setCursor(Qt::PointingHandCursor);
        // The check marks the steps already reached. With status "1", the buttons "0" and "1"
        // carry it; they stay enabled, but a tap on them does nothing.
        if (m_state.reached(code)) {
            b->setIcon(VelkoIcons::icon(VelkoIcons::Check, Qt::white, 24));
            b->setIconSize(QSize(24, 24));
        }
        const QColor color = ColorHelper::itemStatusColor(code).value_or(theme.primary);
        b->setStyleSheet(QStringLiteral("QPushButton{color:white;background:%1;border:none;border-radius:6px;"
                                        "padding:0 16px;}QPushButton:pressed{background:%2;}")
                             .arg(color.name(), color.darker(115).name()));
        // The code is captured by value, since the loop's reference is gone by the time a button
        // is clicked.
        connect(b, &QPushButton::clicked, this, [this, code] { statusClick(code); });
        m_buttons.insert(code, b);
        body->addWidget(b);
    }
    l->addLayout(body);
}

void ItemStatusDialog::statusClick(const QString &code)
{
    // No value means the step was refused, and the dialog stays open.
    if (const std::optional<QString> chosen = m_state.choose(code))
        VelkoDialog::finish(this, *chosen);
}

// The texts are taken by value so that the coroutine owns them, whatever happens to the caller's
// strings.
QCoro::Task<std::optional<QString>> ItemStatusDialog::open(QWidget *context, QString itemName, QString status)
{
    const std::optional<QVariant> chosen
        = co_await velkoAlert::openAlertDialog(context, new ItemStatusDialog(itemName, status, context));
    co_return velkoAlert::asText(chosen);
}

#include "inventory/LowStockDialog.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/ColorHelper.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QString field(const Json &entry, const char *key)
{
    return JsonText::get(entry, key, QString(u""_qs), true);
}

void addSection(QVBoxLayout *l, const QString &heading, const Json &list, QString (*line)(const Json &))
{
    if (!list.is_array() || list.empty())
        return;
    QLabel *title = AlertParts::title(heading);
    title->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::color(ColorHelper::BASECLR).name()));
    l->addWidget(title);
    // Each line reads in the screen's direction, whatever script the item's name starts with.
    const QString mark = QGuiApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("\u200F")
                                                                                : QStringLiteral("\u200E");
    for (const Json &entry : list) {
        QLabel *row = AlertParts::message(mark + line(entry).replace(u'\n', u'\n' + mark));
        row->setTextFormat(Qt::PlainText);
        row->setWordWrap(true);
        l->addWidget(row);
    }
}

} // namespace

QString LowStockDialog::lowStockLine(const Json &entry)
{
    return field(entry, "dish_name") + QStringLiteral(" — ") + tr_("lbl_in_stock") + QStringLiteral(": ")
        + field(entry, "in_stock");
}

QString LowStockDialog::expiryLine(const Json &entry)
{
    const QString unit = field(entry, "unit");
    const auto part = [&](const char *label, const QString &value) {
        return QStringLiteral("\n") + tr_(label) + QStringLiteral(": ") + value;
    };
    return field(entry, "item_name") + part("lbl_added_stock", field(entry, "added_stock") + u' ' + unit)
        + part("lbl_mfg_date", field(entry, "mfg_date"))
        + part("lbl_expiring_in_days", field(entry, "expiring_in_days"))
        + part("lbl_remaining_stock", field(entry, "remaining_stock") + u' ' + unit)
        + part("lbl_exp_date", field(entry, "exp_date"));
}

LowStockDialog::LowStockDialog(const Json &lowStock, const Json &expiryStock, QWidget *parent)
    : QWidget(parent)
{
    setMinimumWidth(420);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 8);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The card's own background shows through the list.
    scroll->viewport()->setAutoFillBackground(false);
    auto *body = new QWidget;
    body->setAutoFillBackground(false);
    body->setStyleSheet(QStringLiteral("background:transparent;"));
    auto *l = new QVBoxLayout(body);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    addSection(l, tr_("low_stock"), lowStock, &LowStockDialog::lowStockLine);
    addSection(l, tr_("expiry_stock_list"), expiryStock, &LowStockDialog::expiryLine);
    l->addStretch(1);
    scroll->setWidget(body);
    scroll->setMinimumHeight(qMin(420, body->sizeHint().height() + 8));
    outer->addWidget(scroll);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    QPushButton *skip = AlertParts::textButton(tr_("btn_skip"), ColorHelper::color(ColorHelper::BASECLR));
    skip->setObjectName(QStringLiteral("lowStockSkip"));
    skip->setDefault(true);
    skip->setAutoDefault(true);
    connect(skip, &QPushButton::clicked, this, [this] { VelkoDialog::pop(this); });
    row->addWidget(skip);
    outer->addLayout(row);
    skip->setFocus();
}

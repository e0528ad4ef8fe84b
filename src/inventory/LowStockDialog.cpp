/*
 * Builds the scrolling lists of low and expiring stock, with the skip button kept below the scroll
 * area. The constructor calls addSection once for each list and hands it the function that builds
 * a row. The headings and row texts go through stockCell, which sets their direction, font and
 * colour in one place. fitScreen bounds the dialog's width, both as the callback of the screen
 * watch and once directly at the end of construction.
 */
#include "inventory/LowStockDialog.h"

#include "core/AppLocalizations.h"
#include "inventory/ExpiryStockRow.h"
#include "ui/controls/DividerRule.h"
#include "ui/controls/FitScrollArea.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Each text reads in the screen's direction, whatever script the item's name starts with.
QLabel *stockCell(const QString &text, int size = 16, bool bold = false)
{
    // The mark is an invisible character with a strong direction. Placed first, it decides how the
    // text runs: an Arabic name on a left-to-right screen is led by U+200E and still laid out from
    // the left.
    const QString mark = QGuiApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("\u200F")
                                                                                : QStringLiteral("\u200E");
    auto *l = new QLabel(mark + text);
    // Left to itself, QLabel would guess the format and could render a name containing tags as
    // rich text.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setFont(ColorHelper::font(size, bold));
    l->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::theme().text.name()));
    return l;
}

} // namespace

LowStockDialog::LowStockDialog(const Json &lowStock, const Json &expiryStock, QWidget *parent)
    : QWidget(parent)
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
{
    setObjectName(QStringLiteral("LowStockDialog"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    outer->setSpacing(12);
    auto *scroll = new FitScrollArea;
    // The card's own background shows through the list.
    scroll->viewport()->setAutoFillBackground(false);
    auto *body = new QWidget;
    body->setAutoFillBackground(false);
    body->setStyleSheet(QStringLiteral("background:transparent;"));
    auto *l = new QVBoxLayout(body);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    addSection(l, tr_("low_stock"), lowStock, &LowStockDialog::lowRowUI);
    addSection(l, tr_("expiry_stock_list"), expiryStock, &LowStockDialog::expiryRowUI);
    // The stretch takes spare height, so short lists stay at the top.
    l->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
    const int bottomMargin = 0;
    const bool rounded = true;
    auto *skip = new VelkoButtonRed(
        tr_("btn_skip").toUpper(), [this] { VelkoDialog::pop(this); }, bottomMargin, rounded);
    skip->setObjectName(QStringLiteral("lowStockSkip"));
    outer->addWidget(skip);
    skip->setFocus();
    fitScreen(m_watch->screen());
}

void LowStockDialog::addSection(QVBoxLayout *l, const QString &heading, const Json &list, QWidget *(*row)(const Json &))
{
    // A missing, non-array or empty list adds no heading and no rule. Otherwise a rule follows the
    // heading and each entry, so two entries give three rules.
    if (!list.is_array() || list.empty())
        return;
    QLabel *title = stockCell(heading, 18, true);
    title->setContentsMargins(0, 8, 0, 8);
    l->addWidget(title);
    l->addWidget(DividerRule::make());
    for (const Json &entry : list) {
        l->addWidget(row(entry));
        l->addWidget(DividerRule::make());
    }
}

QWidget *LowStockDialog::lowRowUI(const Json &entry)
{
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 8, 0, 8);
    h->setSpacing(12);
    h->addWidget(stockCell(JsonText::get(entry, "dish_name", QString(), true)), 1);
    QLabel *inStock = stockCell(JsonText::get(entry, "in_stock", QString(), true));
    // The figure keeps to one line; the dish name beside it has the stretch and wraps instead.
    inStock->setWordWrap(false);
    h->addWidget(inStock);
    return row;
}

QWidget *LowStockDialog::expiryRowUI(const Json &entry)
{
    auto *row = new QWidget;
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 8, 0, 8);
    h->setSpacing(12);
    for (const ExpiryStockRow::Column &lines : ExpiryStockRow::cells(entry)) {
        auto *column = new QWidget;
        // Three equal shares of the row, whatever each column's texts would ask for.
        column->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto *v = new QVBoxLayout(column);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(4);
        for (const QString &text : lines)
            v->addWidget(stockCell(text, 14));
        h->addWidget(column, 1);
    }
    return row;
}

void LowStockDialog::fitScreen(QSize screen)
{
    const QSizeF s(screen);
    // Both bounds are capped at the screen width less 32, so a screen 360 wide allows at most 328.
    // The minimum needs the cap too, because Qt lets a minimum win over a smaller maximum and the
    // dialog would overrun a narrow screen.
    setMinimumWidth(int(qMin(DimenHelper::contextBoxWidth(s, QStringLiteral("min")), s.width() - 32)));
    setMaximumWidth(int(qMin(DimenHelper::contextBoxWidth(s, QStringLiteral("max")), s.width() - 32)));
}

#include "history/ItemsUI.h"

#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr QRgb kItemsCancelled = 0xFFFF4444;

QLabel *itemsLabel(const QString &text, const QColor &color, int size, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(ColorHelper::font(size));
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(color.name(QColor::HexArgb)));
    return l;
}

QString itemsText(const OptText &t)
{
    return t.value_or(QString());
}

} // namespace

ItemsUI::ItemsUI(QList<DishOrderPojo> lines, QString status, const PlaceOrderProvider *provider, QWidget *parent)
    : QWidget(parent)
    , m_lines(std::move(lines))
    , m_status(std::move(status))
    , m_provider(provider)
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("itemsUI"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);
    if (provider)
        connect(provider, &PlaceOrderProvider::changed, this, [this] { build(); });
    build();
}

ItemsUI::LineText ItemsUI::lineText(
    const DishOrderPojo &line, const QString &status, bool withoutTax, const QString &currency)
{
    LineText t;
    t.cancelled = status == u"4" || itemsText(line.status) == u"3";
    t.name = itemsText(line.dishname);
    if (!itemsText(line.changename).isEmpty())
        t.name += QStringLiteral(" (") + *line.changename + u')';
    if (!itemsText(line.weight).isEmpty() && !itemsText(line.sort_nm).isEmpty())
        t.name += u' ' + *line.weight + u' ' + *line.sort_nm;

    const auto money = [&currency](const OptText &v) { return currency + PrintFormat::setFormat(itemsText(v)); };
    const auto either = [withoutTax](const OptText &wt, const OptText &plain) {
        return withoutTax && !itemsText(wt).isEmpty() ? wt : plain;
    };
    t.unitPrice
        = itemsText(line.qty) + QStringLiteral(" X ") + money(either(line.priceper_without_tax, line.priceperdish));
    t.total = money(either(line.price_without_tax, line.price));

    if (itemsText(line.preflag) == u"true") {
        if (line.varPojoList && !line.varPojoList->isEmpty()) {
            QStringList parts;
            for (const VarPojo &v : *line.varPojoList)
                parts << itemsText(v.quantity) + QStringLiteral(" X ") + itemsText(v.name) + u'-'
                        + money(withoutTax ? v.amountWt : v.amount);
            t.modifiers = parts.join(u'\n');
        } else {
            t.modifiers = itemsText(line.prenm);
        }
    }
    const std::optional<double> saving = PrintFormat::parseNumber(itemsText(line.tot_disc));
    if (saving && *saving > 0)
        t.saving = tr_("txt_save") + QStringLiteral(": ") + PrintFormat::setFormat(*line.tot_disc);
    t.comment = itemsText(line.dish_comment);
    return t;
}

void ItemsUI::build()
{
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const bool withoutTax = m_provider && m_provider->showPriceWt() == u"true";
    const QString currency = m_provider ? m_provider->currency() : QString();
    for (const DishOrderPojo &line : std::as_const(m_lines)) {
        const LineText t = lineText(line, m_status, withoutTax, currency);
        const QColor color = t.cancelled ? ColorHelper::color(kItemsCancelled) : ColorHelper::theme().text;
        auto *block = new QWidget(this);
        auto *l = new QVBoxLayout(block);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        auto *first = new QHBoxLayout;
        first->addWidget(itemsLabel(t.name, color, 18, block), 1);
        first->addWidget(itemsLabel(t.unitPrice, color, 18, block));
        l->addLayout(first);
        auto *second = new QHBoxLayout;
        second->addWidget(itemsLabel(t.modifiers, color, 14, block), 1);
        second->addWidget(itemsLabel(t.total, color, 18, block));
        l->addLayout(second);
        if (!t.saving.isEmpty()) {
            QLabel *saving = itemsLabel(t.saving, ColorHelper::color(kItemsCancelled), 14, block);
            saving->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
            l->addWidget(saving);
        }
        if (!t.comment.isEmpty())
            l->addWidget(itemsLabel(t.comment, color, 14, block));
        m_column->addWidget(block);
    }
    // The blocks keep their own heights when the host gives more room.
    m_column->addStretch(1);
}

/*
 * Shows one stored kitchen ticket and prints it again on request. The constructor parses the JSON
 * record once and builds the rows from it, and reprint() hands that same parsed record, with the
 * ids from categoryList(), to a fresh KitchenPrintReceipt. Display, button state, category list
 * and reprint guard all read the items through kotItemMaps(), so they agree on what counts as a
 * line.
 */
#include "printing/KitchenPrintOrderDetailScreen.h"

#include "core/AppLocalizations.h"
#include "printing/KitchenPrintReceipt.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>

namespace {

constexpr int kKotDetailFont = 18;

QLabel *kotDetailText(const QString &text, Qt::Alignment align = Qt::AlignLeading)
{
    auto *label = new QLabel(text);
    label->setFont(ColorHelper::font(kKotDetailFont));
    label->setWordWrap(true);
    label->setAlignment(align | Qt::AlignVCenter);
    // A dish name with "<" or "&" in it is shown as written instead of being taken for rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Entries that are not objects are left out, and a record without an item array gives an empty
// list, so callers need no checks of their own.
QList<Json> kotItemMaps(const Json &record)
{
    QList<Json> out;
    if (record.is_object() && record.contains("item") && record["item"].is_array())
        for (const Json &item : record["item"])
            if (item.is_object())
                out << item;
    return out;
}

} // namespace

// A record that does not parse becomes an empty object: the order number and time still show,
// there are no lines, and the print button stays disabled.
KitchenPrintOrderDetailScreen::KitchenPrintOrderDetailScreen(
    AppScope &scope, KOPojo entry, bool asPane, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_entry(std::move(entry))
    , m_record(JsonText::parse(m_entry.printData).value_or(Json::object()))
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    if (!asPane) {
        l->addWidget(velkoAppBar::velkoAP(tr_("kitchen_order_detail"), this, nullptr, [this] {
            if (Navigator *nav = m_scope.navigator())
                nav->pop();
        }));
    }
    auto *body = new QWidget;
    auto *b = new QVBoxLayout(body);
    b->setContentsMargins(16, 12, 16, 12);
    b->setSpacing(8);
    auto *header = new QHBoxLayout;
    QLabel *orderNo = kotDetailText(m_entry.orderNo);
    orderNo->setObjectName(QStringLiteral("orderNo"));
    QLabel *orderTime = kotDetailText(m_entry.orderTime, Qt::AlignTrailing);
    orderTime->setObjectName(QStringLiteral("orderTime"));
    header->addWidget(orderNo, 1);
    header->addWidget(orderTime, 1);
    b->addLayout(header);

    const QList<Json> items = kotItemMaps(m_record);
    for (int i = 0; i < items.size(); ++i) {
        const KotLine line = KotLine::fromItemMap(items.at(i));
        auto *row = new QHBoxLayout;
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel *name = kotDetailText(line.name.value_or(QString()) + KotLine::weightPart(line.weight, line.sortnm));
        name->setObjectName(QStringLiteral("itemName_%1").arg(i));
        texts->addWidget(name);
        // The stored prenm already holds the variations or options joined into one text, possibly
        // with line breaks, so nothing is put together here.
        const QString modifier = line.prenm.value_or(QString());
        if (!modifier.isEmpty()) {
            QLabel *sub = kotDetailText(QStringLiteral("   ") + modifier);
            sub->setObjectName(QStringLiteral("itemModifier_%1").arg(i));
            texts->addWidget(sub);
        }
        row->addLayout(texts, 1);
        QLabel *qty = kotDetailText(line.qty.value_or(QString()), Qt::AlignTrailing);
        qty->setObjectName(QStringLiteral("itemQty_%1").arg(i));
        row->addWidget(qty);
        b->addLayout(row);
    }
    b->addStretch(1);
    auto *scroll = new QScrollArea;
    // The body follows the width of the view, which lets the long labels wrap instead of scrolling
    // sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    l->addWidget(scroll, 1);

    auto *button = new VelkoButton(tr_("btn_print"), [this] { reprint(); });
    button->setObjectName(QStringLiteral("btn_print"));
    m_print = button;
    // A ticket without lines has nothing for the kitchen.
    m_print->setEnabled(!items.isEmpty());
    auto *bottom = new QVBoxLayout;
    bottom->setContentsMargins(16, 8, 16, 12);
    bottom->addWidget(button);
    l->addLayout(bottom);
}

QString KitchenPrintOrderDetailScreen::categoryList() const
{
    QStringList ids;
    // One id for each item, repeats included, as in "3,3,7"; KitchenPrintReceipt::route() drops
    // the repeats.
    for (const Json &item : kotItemMaps(m_record))
        ids << JsonText::get(item, "cusineid", QString(), true);
    return ids.join(QLatin1Char(','));
}

void KitchenPrintOrderDetailScreen::reprint()
{
    // The button is disabled in this case, but reprint() is public and can be called without it.
    if (kotItemMaps(m_record).isEmpty())
        return;
    // A job of its own for each tap, kept alive by its call: the previous one may still print.
    auto job = std::make_shared<KitchenPrintReceipt>(this);
    // Everything the coroutine needs is a parameter, not a capture: parameters live in the
    // coroutine's frame, while captures would die with the temporary lambda at the end of this
    // statement.
    [](std::shared_ptr<KitchenPrintReceipt> j, Json record, QString ids) -> QCoro::Task<void> {
        // Passed as Json, the order is taken by headerOf() as a reprint, which keeps it from being
        // added to the log again.
        co_await j->createKitchenReceipt(std::move(record), std::move(ids));
    }(job, m_record, categoryList());
}

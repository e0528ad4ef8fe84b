/*
 * Shows an order's lines with a row of numbered chips, one per part, lets the user assign lines to
 * parts, and hands the parts to the payment dialog. The division itself lives in m_model; the
 * widgets hold no state of their own. A tap changes the model, and if something changed, cal()
 * works out the current part's amount and rowUI() rebuilds chips, rows and totals from the model.
 * The constructor builds the fixed frame once and then loads the order. doneClick() waits for the
 * dialog, drops parts as they are paid, and leaves the screen when the dialog returns a result.
 */
#include "checkout/splitbill/SplitBillScreen.h"

#include "checkout/splitbill/SplitBillWidgets.h"
#include "checkout/splitbill/SplitItemDialog.h"
#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "kitchen/KitchenHelper.h"
#include "lan/WaiterService.h"
#include "orders/DBOfflineOrder.h"
#include "ui/controls/LayoutReset.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoCheckBox.h"
#include "ui/controls/VelkoGRAYButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/controls/velkoOrder.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QDebug>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A line row: a tap anywhere on it is a tap on the line.
class SplitLineRow : public QWidget
{
public:
    explicit SplitLineRow(std::function<void()> onTap)
        : m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // Qt sends the release to where the press began, so the position is checked: a press
        // dragged off the row and let go elsewhere is no tap. The callback may rebuild the rows,
        // this one included, so nothing may follow it here.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

SplitBillScreen::SplitBillScreen(AppScope &scope, SplitBillArgs args, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_args(std::move(args))
{
    setObjectName(QStringLiteral("splitBillScreen"));
    PlaceOrderProvider &provider = m_scope.placeOrderProvider();
    // Copies of the provider's settings, used for each price text; the change handler below renews
    // them.
    m_currency = provider.currency();
    m_showPriceWt = provider.showPriceWt();
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::routeBackBar(tr_("select_items"), this, m_scope));

    auto *page = new QHBoxLayout;
    page->setContentsMargins(0, 0, 0, 0);
    page->addStretch(1);
    m_box = new QWidget;
    m_box->setObjectName(QStringLiteral("splitBillBox"));
    auto *box = new QVBoxLayout(m_box);
    box->setContentsMargins(16, 12, 16, 12);
    box->setSpacing(10);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_remove = new VelkoGRAYButton(tr_("remove_split").toUpper(), [this] {
        // The removed part's lines become free and another part becomes current, so rows and
        // amount both need the redraw.
        m_model.removeSplit();
        cal();
    });
    m_remove->setObjectName(QStringLiteral("removeSplit"));
    m_add = new VelkoButton(tr_("add_split").toUpper(), [this] {
        // A refused split leaves the model as it was, so the message is enough and nothing is
        // redrawn.
        if (m_model.addSplit() == SplitBillModel::Added::TooMany) {
            ApiResponse::showMsg(tr_("not_allow_more_than_items"));
            return;
        }
        cal();
    });
    m_add->setObjectName(QStringLiteral("addSplit"));
    buttons->addWidget(m_remove, 1);
    buttons->addWidget(m_add, 1);
    box->addLayout(buttons);

    auto *chipScroll = new QScrollArea;
    chipScroll->setObjectName(QStringLiteral("splitChips"));
    chipScroll->setWidgetResizable(true);
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Room for a chip of 64 with the margins of 4 above and below, 72 in all.
    chipScroll->setFixedHeight(76);
    m_chipRow = new QWidget;
    m_chips = new QHBoxLayout(m_chipRow);
    m_chips->setContentsMargins(0, 4, 0, 4);
    m_chips->setSpacing(8);
    // The layout is already set on the widget at this point; QScrollArea needs that order to show
    // the content.
    chipScroll->setWidget(m_chipRow);
    box->addWidget(chipScroll);

    auto *lineScroll = new QScrollArea;
    lineScroll->setObjectName(QStringLiteral("splitLines"));
    lineScroll->setWidgetResizable(true);
    lineScroll->setFrameShape(QFrame::NoFrame);
    lineScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *lines = new QWidget;
    m_rows = new QVBoxLayout(lines);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(6);
    lineScroll->setWidget(lines);
    box->addWidget(lineScroll, 1);

    m_totals = new QVBoxLayout;
    m_totals->setSpacing(4);
    box->addLayout(m_totals);
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    m_done = new VelkoButton(tr_("done").toUpper(), [this] { doneClick(); });
    m_done->setObjectName(QStringLiteral("splitDone"));
    box->addWidget(m_done);

    // Below its maximum width the box takes 100 of 102 shares; once it reaches the maximum, the
    // two equal stretches split the rest and keep it centred.
    page->addWidget(m_box, 100);
    page->addStretch(1);
    l->addLayout(page, 1);

    new ScreenWatch(this, [this](QSize screen) {
        // Capped at the screen's width too, in case the computed box width is larger.
        m_box->setMaximumWidth(
            qMin(int(DimenHelper::contextBoxWidth(QSizeF(screen), QStringLiteral("max"))), screen.width()));
    });

    // The amount text contains the currency, so cal() is needed here; rowUI() alone would show the
    // old one. With this screen as context, the connection ends when the screen is destroyed.
    connect(&provider, &PlaceOrderProvider::changed, this, [this] {
        m_currency = m_scope.placeOrderProvider().currency();
        m_showPriceWt = m_scope.placeOrderProvider().showPriceWt();
        cal();
    });

    // The cart as it stands when the screen opens; paying a part changes it only at the end.
    m_model.setLines(AppConst::dishorederlist);
    // Has to come last: it ends in rowUI(), which uses the buttons and layouts made above, and the
    // model needs its lines first.
    getData();
}

void SplitBillScreen::getData()
{
    m_order = DBOfflineOrder::getOrderData(m_args.orderId);
    // The percents and the offer go in before cal(), which already charges the part with them.
    m_model.setOrder(m_order, m_args.grand);
    m_model.setOffer(m_args.discountPojo);
    cal();
}

void SplitBillScreen::cal()
{
    QString error;
    const std::optional<double> amount = m_model.currentAmount(&error);
    // An amount that cannot be worked out is logged and shown as 0, so the lines can still be
    // changed; doneClick() is what refuses to go on to payment.
    if (!amount)
        qWarning().noquote() << "the part's amount cannot be worked out:" << error;
    m_amountText = m_currency + PrintFormat::setFormat(JsonText::number(amount.value_or(0)));
    rowUI();
}

void SplitBillScreen::rowUI()
{
    LayoutReset::clear(m_chips);
    LayoutReset::clear(m_rows);
    LayoutReset::clear(m_totals);
    // Matches removeSplit(), which does nothing while there is a single part.
    m_remove->setVisible(m_model.partCount() >= 2);
    for (int i = 0; i < m_model.partCount(); ++i) {
        QWidget *chip = velkoCustom::velkoChip1(this, i == m_model.current(), QString::number(i + 1), [this, i] {
            // Tapping the current chip returns false and saves a rebuild.
            if (m_model.selectPart(i))
                cal();
        });
        chip->setObjectName(QStringLiteral("splitChip_%1").arg(i + 1));
        chip->setFixedSize(64, 64);
        m_chips->addWidget(chip);
    }
    // Added after the chips, so that they stay together at the leading edge.
    m_chips->addStretch(1);
    for (int p = 0; p < m_model.lines().size(); ++p)
        if (!m_model.isPaid(p))
            m_rows->addWidget(itemRow(p));
    m_rows->addStretch(1);
    m_totals->addWidget(
        velkoOrder::calRow(tr_("select_item_count"), QString::number(m_model.positions(m_model.current()).size())));
    m_totals->addWidget(velkoOrder::calRow(tr_("split_amount_bill"), m_amountText));
}

QWidget *SplitBillScreen::itemRow(int position)
{
    const DishOrderPojo &line = m_model.lines().at(position);
    const int owner = m_model.owner(position);
    auto *row = new SplitLineRow([this, position] { tapLine(position); });
    row->setObjectName(QStringLiteral("splitLine_%1").arg(position));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 4, 0, 4);
    h->setSpacing(8);
    // Ticked when any part holds the line, not just the current one; the dimming below tells the
    // two apart. The box and the row lead to the same tapLine().
    auto *box = new VelkoCheckBox(owner != -1, false, false, QString(), 16, [this, position] { tapLine(position); });
    box->setObjectName(QStringLiteral("splitLineBox"));
    h->addWidget(box, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *first = new QHBoxLayout;
    QString name = line.dishname.value_or(QString());
    // Weight and unit are shown as a pair or not at all: "Tea" with "500" and "gm" reads "Tea 500
    // gm".
    if (JsonText::filled(line.weight) && JsonText::filled(line.sort_nm))
        name += u' ' + *line.weight + u' ' + *line.sort_nm;
    first->addWidget(SplitBillWidgets::text(name, 17), 1);
    first->addWidget(SplitBillWidgets::text(line.qty.value_or(QString()), 17, Qt::AlignTrailing));
    texts->addLayout(first);

    // A line without a tax-free price falls back to its normal one. The split amount is worked
    // from the normal price either way, so with this setting the rows need not add up to it.
    const bool withoutTax = m_showPriceWt == u"true" && JsonText::filled(line.price_without_tax);
    const QString price
        = m_currency + PrintFormat::setFormat((withoutTax ? line.price_without_tax : line.price).value_or(QString()));
    QString modifiers;
    if (line.preflag == u"true") {
        QStringList entries;
        for (const VarPojo &v : line.varPojoList.value_or(QList<VarPojo> {})) {
            // Follows the same setting as the line's price, but has no fallback to the other
            // amount.
            const OptText &amount = m_showPriceWt == u"true" ? v.amountWt : v.amount;
            entries << v.quantity.value_or(QString()) + QStringLiteral(" X ") + v.name.value_or(QString()) + u'-'
                    + m_currency + PrintFormat::setFormat(amount.value_or(QString()));
        }
        // Entries stand one below the other, such as "2 X Cheese-" and the price; a flagged line
        // without entries shows its prenm text instead.
        modifiers = entries.isEmpty() ? line.prenm.value_or(QString()) : entries.join(u'\n');
    }
    auto *second = new QHBoxLayout;
    second->addWidget(SplitBillWidgets::text(modifiers, 14), 1);
    second->addWidget(SplitBillWidgets::text(price, 15, Qt::AlignTrailing));
    texts->addLayout(second);
    const std::optional<double> save = PrintFormat::parseNumber(line.discount.value_or(QString()));
    if (save && *save > 0)
        texts->addWidget(SplitBillWidgets::text(
            tr_("txt_save") + QStringLiteral(": ") + PrintFormat::setFormat(*line.discount), 14, Qt::AlignTrailing));
    h->addLayout(texts, 1);

    // A line of another part shows where it went and takes no tap.
    if (owner != -1 && owner != m_model.current()) {
        // This changes just the look: the tap handler stays connected, and toggle() is what turns
        // the line away.
        auto *dim = new QGraphicsOpacityEffect(row);
        dim->setOpacity(0.5);
        row->setGraphicsEffect(dim);
        row->setCursor(Qt::ArrowCursor);
    }
    return row;
}

void SplitBillScreen::tapLine(int position)
{
    // A refused tap, on a line of another part for instance, leaves everything as drawn.
    if (m_model.toggle(position))
        cal();
}

QList<QPushButton *> SplitBillScreen::chips() const
{
    return m_chipRow->findChildren<QPushButton *>();
}

QWidget *SplitBillScreen::lineRow(int position) const
{
    // rowUI() makes no row for a paid line, so callers must expect null.
    return findChild<QWidget *>(QStringLiteral("splitLine_%1").arg(position));
}

VelkoCheckBox *SplitBillScreen::lineBox(int position) const
{
    QWidget *row = lineRow(position);
    return row ? row->findChild<VelkoCheckBox *>() : nullptr;
}

QCoro::Task<void> SplitBillScreen::doneClick()
{
    // The event loop keeps running while the dialog is awaited, so a second press could arrive and
    // open another dialog.
    if (m_doing)
        co_return;
    if (m_model.everyPartEmpty()) {
        ApiResponse::showMsg(tr_("plz_select_min_item"));
        co_return;
    }
    QString error;
    const std::optional<QList<SplitPart>> parts = m_model.records(&error);
    // Checked before the flag is set, so these early returns leave the button usable.
    if (!parts) {
        qWarning().noquote() << "the parts of order" << m_args.orderId << "cannot be worked out:" << error;
        ApiResponse::showMsg(tr_("api_catch_error_msg"));
        co_return;
    }
    m_doing = true;
    // The screen may be destroyed while the dialog is open; the callback and the code after the
    // wait both ask this pointer before touching a member.
    QPointer<SplitBillScreen> self(this);
    const auto onPaid = [self](const QList<int> &positions) {
        if (!self)
            return;
        // Positions refer to the unchanged line list, so those in the parts handed over earlier
        // still fit after other parts were dropped.
        self->m_model.dropPaid(positions);
        self->cal();
        // The part's lines left the kitchen's card: the boards show it.
        KitchenHelper(&self->m_scope.waiterService()).refreshKDS();
        self->m_scope.waiterService().updateData(true);
    };
    const std::optional<QString> result
        = co_await SplitItemDialog::open(this, m_order, *parts, m_scope.placeOrderProvider(), onPaid);
    // Must precede the reset of the flag, which is itself a member of the screen.
    if (!self)
        co_return;
    m_doing = false;
    // No result keeps the screen open with the parts still unpaid, and done can be pressed again.
    if (!result)
        co_return;
    // The dialog's result is passed on as the result of this route.
    if (Navigator *nav = m_scope.navigator())
        nav->pop(*result);
}

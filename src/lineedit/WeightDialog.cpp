/*
 * Draws the weight dialog and passes each tap and typed text to WeightDialogState, which holds the
 * values and does the selling. Typing only refreshes the two result lines, while a chip, unit or
 * count change goes through rebuild(), which replaces both columns and the stepper from the state.
 * The text controllers belong to the dialog and outlive the fields, so typed text survives a
 * rebuild. fitScreen() sets the width first, rebuilds, then shares out the height. `m_closing` is
 * set on the way out and keeps a late add from reaching the cart.
 */
#include "lineedit/WeightDialog.h"

#include "core/AmountInput.h"
#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "lineedit/LineEditParts.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoGRAYButton.h"
#include "ui/controls/VelkoQty.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int kWeighChipHeight = 44;
// Used both as the grid's spacing and in the sum that decides how many chips fit in a row, so the
// two stay in step.
constexpr int kWeighGap = 5;

QLabel *weighBanner(const QString &text)
{
    auto *l = new QLabel(text);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(ColorHelper::font(18, true));
    l->setStyleSheet(QStringLiteral("color:white;background:%1;padding:6px;").arg(QColor(ColorHelper::BASECLR).name()));
    return l;
}

// Scrolls a column to its end once the rebuilt column has its height.
void weighScrollEnd(QScrollArea *area, int ms)
{
    // The area and the wait are parameters, not captures: the lambda object is gone once this
    // statement ends, while parameters live on in the coroutine. The QPointer covers a rebuild
    // that deletes the area during the wait.
    [](QPointer<QScrollArea> a, int wait) -> QCoro::Task<> {
        co_await Platform::clock().delay(wait);
        if (a)
            a->verticalScrollBar()->setValue(a->verticalScrollBar()->maximum());
    }(area, ms);
}

// A chip column scrolls with its bar always shown.
QScrollArea *weighColumnScroll(QWidget *inner)
{
    auto *area = new QScrollArea;
    // Lets the inner widget follow the width of the area, so the chips share the whole column;
    // setWidget() below makes the area its owner.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(inner);
    return area;
}

} // namespace

// Builds the fixed parts (title, optional fields, headings, footer) and leaves an empty slot for
// the columns, which the closing fitScreen() fills through its rebuild().
WeightDialog::WeightDialog(const DishPojo &dish, std::optional<QString> prefillWeight,
    std::optional<QString> prefillCount, const PlaceOrderProvider &provider, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_state(dish, std::move(prefillWeight), std::move(prefillCount))
    , m_context(context)
    , m_currency(provider.currency())
    , m_showPriceWt(provider.showPriceWt() == u"true")
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
    , m_nameCtrl(new VelkoTextController(QString(), this))
    , m_openPriceCtrl(new VelkoTextController(QString(), this))
    , m_weightCtrl(new VelkoTextController(QString(), this))
    , m_amountCtrl(new VelkoTextController(QString(), this))
{
    m_watch->setFallback(context);
    setObjectName(QStringLiteral("weightDialog"));
    // The name has no effect on weight or price, so unlike the three texts below it needs no
    // refresh of the result lines.
    connect(m_nameCtrl, &VelkoTextController::textChanged, this, [this](const QString &t) { m_state.name = t; });
    connect(m_openPriceCtrl, &VelkoTextController::textChanged, this, [this](const QString &t) {
        m_state.setOpenPrice(t);
        refreshLines();
    });
    connect(m_weightCtrl, &VelkoTextController::textChanged, this, [this](const QString &t) {
        m_state.setWeightText(t);
        refreshLines();
    });
    connect(m_amountCtrl, &VelkoTextController::textChanged, this, [this](const QString &t) {
        m_state.setAmountText(t);
        refreshLines();
    });

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP1(dish.dishname.value_or(QString()), this));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 12, 12, 12);
    body->setSpacing(8);
    if (m_state.offersName())
        body->addWidget(LineEditParts::nameField(m_nameCtrl));
    if (m_state.offersOpenPrice()) {
        // The open price is meant per purchase unit, which is why the label names that unit even
        // while the weight is given in the other one.
        m_openPriceField = LineEditParts::amountField(m_openPriceCtrl,
            tr_("change_price_per_qty") + u'/' + dish.purchasedUnitName.value_or(QString()), tr_("enter_amount_value"),
            AmountInput::money());
        body->addWidget(m_openPriceField);
    }
    auto *heads = new QGridLayout;
    heads->setHorizontalSpacing(8);
    heads->setVerticalSpacing(2);
    heads->addWidget(weighBanner(tr_("txt_weight").toUpper()), 0, 0);
    heads->addWidget(weighBanner(tr_("txt_price").toUpper()), 0, 1);
    m_priceLine = LineEditParts::label(QString(), 16, true);
    m_priceLine->setObjectName(QStringLiteral("weighPriceLine"));
    m_weightLine = LineEditParts::label(QString(), 16, true);
    m_weightLine->setObjectName(QStringLiteral("weighWeightLine"));
    heads->addWidget(m_priceLine, 1, 0);
    heads->addWidget(m_weightLine, 1, 1);
    heads->setColumnStretch(0, 1);
    heads->setColumnStretch(1, 1);
    body->addLayout(heads);
    m_columnsSlot = new QVBoxLayout;
    m_columnsSlot->setContentsMargins(0, 0, 0, 0);
    body->addLayout(m_columnsSlot, 1);
    body->addWidget(footerUI());
    l->addLayout(body, 1);
    // Comes after the connections and the two result labels, since a text change ends in
    // refreshLines(), and before fitScreen(), whose rebuild draws the chips from the loaded state.
    // It runs up to its first wait before returning here.
    start();
    fitScreen(m_watch->screen());
}

QCoro::Task<std::optional<QVariant>> WeightDialog::open(QWidget *context, const DishPojo &dish,
    std::optional<QString> prefillWeight, std::optional<QString> prefillCount, const PlaceOrderProvider &provider)
{
    // The dish and the provider are used here, ahead of the first suspension; the dialog works on
    // its own state afterwards.
    auto *part = new WeightDialog(dish, std::move(prefillWeight), std::move(prefillCount), provider, context);
    co_return co_await velkoAlert::openAlertDialog(context, part);
}

// Loads the state and, when setData() asks for it, presses add by itself after one second, so the
// cashier can see the filled dialog and still close it.
QCoro::Task<void> WeightDialog::start()
{
    const bool autoAdd = m_state.setData();
    m_weightCtrl->setText(m_state.weightText());
    // The dialog can be deleted during the wait, so after it members are reached through this
    // pointer and not through `this`.
    QPointer<WeightDialog> self(this);
    if (!autoAdd)
        co_return;
    co_await Platform::clock().delay(1000);
    // Closed by the cashier in the wait: nothing is added.
    if (!self || self->m_closing || !VelkoDialog::of(self))
        co_return;
    // Goes through the same checks as a click: a refusal shows its message and leaves the dialog
    // open. An add made by hand during the wait has set `m_closing`, so the line isn't added
    // twice.
    self->addClick();
}

// The width is fixed by fitScreen(), so the height is what the layout needs at that width.
QSize WeightDialog::sizeHint() const
{
    return QSize(width(), layout()->totalHeightForWidth(width()));
}

// Width and orientation must be set before rebuild(), because chipGrid() works out the chips per
// row from both.
void WeightDialog::fitScreen(QSize screen)
{
    const QSizeF s(screen);
    setFixedWidth(int(qMin(DimenHelper::contextBoxWidth(s, QStringLiteral("max")), s.width() - 32)));
    m_portrait = ScreenWatch::isPortrait(screen);
    rebuild();
    // The columns take what the fields, headings and footer leave of the screen.
    m_weightScroll->setFixedHeight(0);
    // With both columns at height 0, the layout's height is that of everything else.
    m_amountScroll->setFixedHeight(0);
    const int rest = layout()->totalHeightForWidth(width());
    // At a screen height of 800 with 300 taken, 436 is left and the half-screen cap makes it 400;
    // at 500 with 380 taken, 56 is left and is raised to 100. The inner qMax keeps the upper bound
    // from falling below the lower one on very low screens.
    const int columnHeight = qBound(100, screen.height() - 64 - rest, qMax(100, screen.height() / 2));
    m_weightScroll->setFixedHeight(columnHeight);
    m_amountScroll->setFixedHeight(columnHeight);
    updateGeometry();
}

void WeightDialog::refreshLines()
{
    m_priceLine->setText(m_state.priceLine(m_currency, m_showPriceWt));
    m_weightLine->setText(m_state.weightLine());
}

// Makes the chips first and places them afterwards, since the number per row depends on the widest
// one. `weight` picks the state call and the list the chips are kept in.
QWidget *WeightDialog::chipGrid(const QStringList &texts, int selected, bool weight)
{
    auto *grid = new QWidget;
    auto *g = new QGridLayout(grid);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(kWeighGap);
    QList<QWidget *> chips;
    int widest = 0;
    for (int i = 0; i < texts.size(); ++i) {
        QWidget *chip = velkoCustom::velkoChip(this, i == selected, texts.at(i), [this, i, weight] {
            if (weight) {
                m_state.tapWeightChip(i);
                m_weightCtrl->setText(m_state.weightText());
            } else {
                m_state.tapAmountChip(i);
                m_amountCtrl->setText(m_state.amountText());
            }
            // Comes last because it retires the column that holds the tapped chip. The new grid
            // marks the selection, which is fixed when a chip is made.
            rebuild();
        });
        chip->setMinimumHeight(kWeighChipHeight);
        (weight ? m_weightChips : m_amountChips).append(chip);
        chips.append(chip);
        widest = qMax(widest, chip->sizeHint().width());
    }
    // Five to a row in landscape, fewer where five of the widest would not fit half the dialog.
    const int columnWidth = (width() - 2 * 12 - 8) / 2 - 20;
    // For a dialog 632 wide the column has (632 - 32) / 2 - 20 = 280. Chips 60 wide need 320 for
    // five and 255 for four, so four go in a row. Two is the floor, even if they don't fit.
    int perRow = m_portrait ? 2 : 5;
    while (perRow > 2 && perRow * widest + (perRow - 1) * kWeighGap > columnWidth)
        --perRow;
    for (int c = 0; c < perRow; ++c)
        g->setColumnStretch(c, 1);
    for (int i = 0; i < chips.size(); ++i)
        g->addWidget(chips.at(i), i / perRow, i % perRow);
    return grid;
}

// The unit chips and the field are there only in custom mode; with a chip selected `m_weightField`
// stays null, so users of weightField() must expect that.
QWidget *WeightDialog::weUI()
{
    auto *inner = new QWidget;
    auto *il = new QVBoxLayout(inner);
    il->setContentsMargins(0, 0, 0, 0);
    il->setSpacing(8);
    il->addWidget(chipGrid(m_state.weightChips, m_state.selWeight, true));
    if (m_state.selWeight == WeightDialogState::CUSTOM) {
        const DishPojo &d = m_state.dish();
        il->addLayout(LineEditParts::unitChipRow(this, m_state.usedUnitChosen(), m_state.line().twoUnits(),
            d.usedUnitName.value_or(QString()), d.purchasedUnitName.value_or(QString()),
            [this](bool used) {
                // A tap on the current unit ends here, which spares the field a rebuild while its
                // text is being edited.
                if (m_state.usedUnitChosen() == used)
                    return;
                m_state.chooseUnit(used);
                rebuild();
            },
            m_unitChips));
        m_weightField = LineEditParts::amountField(
            m_weightCtrl, tr_("txt_weight"), tr_("enter_weight_value"), AmountInput::weight());
        il->addWidget(m_weightField);
    }
    il->addStretch(1);
    return chipColumn(inner, m_weightScroll, m_customWeight, [this] {
        m_state.customWeClick();
        m_weightCtrl->setText(m_state.weightText());
        rebuild();
        // Reads `m_weightScroll` after the rebuild, so the new area is scrolled and the custom
        // field under the chips comes into view. The short wait is needed because the new column
        // has no final height yet.
        weighScrollEnd(m_weightScroll, 5);
    });
}

// The counterpart of weUI() for money: the same column without unit chips, as the amount itself
// decides the unit.
QWidget *WeightDialog::priceUI()
{
    auto *inner = new QWidget;
    auto *il = new QVBoxLayout(inner);
    il->setContentsMargins(0, 0, 0, 0);
    il->setSpacing(8);
    il->addWidget(chipGrid(m_state.amountChips, m_state.selAmount, false));
    if (m_state.selAmount == WeightDialogState::CUSTOM) {
        m_amountField = LineEditParts::amountField(
            m_amountCtrl, tr_("txt_amount"), tr_("enter_amount_value"), AmountInput::money());
        il->addWidget(m_amountField);
    }
    il->addStretch(1);
    return chipColumn(inner, m_amountScroll, m_customAmount, [this] {
        m_state.customAmountClick();
        m_amountCtrl->setText(m_state.amountText());
        rebuild();
        weighScrollEnd(m_amountScroll, 10);
    });
}

// `scroll` and `custom` are outputs that point the caller's members at the new widgets, so a
// callback that reads those members later finds the current ones.
QWidget *WeightDialog::chipColumn(
    QWidget *inner, QScrollArea *&scroll, QWidget *&custom, std::function<void()> onCustom)
{
    auto *col = new QWidget;
    auto *cl = new QVBoxLayout(col);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(kWeighGap);
    scroll = weighColumnScroll(inner);
    cl->addWidget(scroll, 1);
    custom = new VelkoButton(tr_("custom").toUpper(), std::move(onCustom));
    cl->addWidget(custom);
    return col;
}

// Replaces both columns and the stepper. What lives only in the old widgets, the scroll positions
// and the column height, is read before they are retired; on the first run there are none and 0
// stands in.
void WeightDialog::rebuild()
{
    const int weightPos = m_weightScroll ? m_weightScroll->verticalScrollBar()->value() : 0;
    const int amountPos = m_amountScroll ? m_amountScroll->verticalScrollBar()->value() : 0;
    const int columnHeight = m_weightScroll ? m_weightScroll->height() : 0;
    LineEditParts::retire(m_columns);
    // These lists and fields point into the retired column and would dangle if they were kept.
    m_weightChips.clear();
    m_amountChips.clear();
    m_unitChips.clear();
    m_weightField = m_amountField = nullptr;
    m_columns = new QWidget;
    auto *row = new QHBoxLayout(m_columns);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(weUI(), 1);
    row->addWidget(priceUI(), 1);
    // Taps and count changes rebuild without fitScreen(), so the height it worked out is carried
    // over here.
    if (columnHeight > 0) {
        m_weightScroll->setFixedHeight(columnHeight);
        m_amountScroll->setFixedHeight(columnHeight);
    }
    m_columnsSlot->addWidget(m_columns);
    m_columns->show();
    // A position beyond the new column's range, for instance after the custom field has gone, is
    // clamped by the scroll bar.
    m_weightScroll->verticalScrollBar()->setValue(weightPos);
    m_amountScroll->verticalScrollBar()->setValue(amountPos);
    refreshLines();
    if (m_qtySlot) {
        // The stepper is given its count when it is made, so a changed count needs a new one. The
        // slot keeps its place in the footer.
        LineEditParts::retire(m_qty);
        m_qty = new VelkoQty(
            m_state.qty,
            [this] {
                m_state.plus();
                rebuild();
            },
            [this] {
                m_state.minus();
                rebuild();
            });
        m_qtySlot->layout()->addWidget(m_qty);
    }
}

// Leaves the quantity slot empty: the first rebuild() puts the stepper in, so the footer has to
// exist before fitScreen() is called.
QWidget *WeightDialog::footerUI()
{
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    l->addWidget(LineEditParts::label(tr_("txt_quantity"), 16, false));
    m_qtySlot = new QWidget;
    auto *ql = new QHBoxLayout(m_qtySlot);
    ql->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_qtySlot);
    l->addStretch(1);
    l->addWidget(new VelkoGRAYButton(tr_("txt_close").toUpper(), [this] {
        // Set before the pop, so that an automatic add still waiting in start() gives up.
        m_closing = true;
        VelkoDialog::pop(this);
    }));
    m_addButton = new VelkoButton(tr_("btn_add_to_order").toUpper(), [this] { addClick(); });
    l->addWidget(m_addButton);
    return w;
}

void WeightDialog::addClick()
{
    // Stops a second click while the dialog is closing, and an add while a field in the dialog
    // refuses its text. Both tests come before the state's addClick(), which puts the line in the
    // cart.
    if (m_closing || VelkoTextField::refusedIn(this))
        return;
    const WeightDialogState::AddResult r = m_state.addClick();
    if (!r.added) {
        // A refused line leaves `m_closing` unset, so the cashier can correct the values and try
        // again.
        ApiResponse::showMsg(r.message);
        return;
    }
    m_closing = true;
    VelkoDialog::finish(this, QStringLiteral("added"));
}

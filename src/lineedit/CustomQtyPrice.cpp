/*
 * Runs the quantity and price dialog around m_state, which decides whether the name field, the
 * tabs and each pane appear. A screen change or a tab tap updates the state first and then calls
 * relayout, which rebuilds the section only if its shape changed and then fits the keypads to the
 * screen's height. Typed values flow through the text controllers or the keypad and stepper
 * callbacks into m_state, and the keypad concerned is made anew. On confirm the state's result
 * goes to VelkoDialog::finish, and open returns it as a map.
 */
#include "lineedit/CustomQtyPrice.h"

#include "core/AmountInput.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "lineedit/LineEditParts.h"
#include "ui/controls/KeyGrid.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoKeyPadNew.h"
#include "ui/controls/VelkoQty.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kQtyPriceGap = 10;

QLabel *qtyPriceLabel(const QString &text, bool bold)
{
    auto *l = new QLabel(text);
    // Without this Qt would guess the format and could render a dish name that looks like HTML.
    l->setTextFormat(Qt::PlainText);
    l->setFont(ColorHelper::font(18, bold));
    l->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(ColorHelper::theme().text.name()));
    return l;
}

// Nested layouts keep their heights until the next activation; a measurement before it must clear them.
void forgetLayoutHeights(QLayout *layout)
{
    layout->invalidate();
    // Reaches only layouts nested directly in layouts. A layout set on a child widget is not
    // visited here; fitKeypads handles those with updateGeometry.
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout *inner = layout->itemAt(i)->layout())
            forgetLayoutHeights(inner);
}

// Hides a part now and deletes it once the event that asked for it (a tap inside it) is over.
void retirePart(QWidget *w)
{
    // Null is normal here: build retires the section before the first one exists.
    if (!w)
        return;
    // Hiding takes the part out of the layout's height at once, while deleteLater alone would
    // leave it showing until the event loop runs.
    w->hide();
    w->deleteLater();
}

} // namespace

CustomQtyPrice::CustomQtyPrice(const DishPojo &dish, bool showQty, bool fromEdit, std::optional<QString> startQty,
    const PlaceOrderProvider &provider, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_state(dish, showQty, fromEdit, std::move(startQty))
    , m_context(context)
    , m_nameCtrl(new VelkoTextController(QString(), this))
    , m_priceCtrl(new VelkoTextController(QString(), this))
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
{
    m_watch->setFallback(context);
    setObjectName(QStringLiteral("customQtyPrice"));
    connect(m_nameCtrl, &VelkoTextController::textChanged, this, [this](const QString &t) { m_state.name = t; });
    // A key press on the price keypad sets this controller's text, lands here and replaces the
    // very keypad that was pressed. The controller belongs to the dialog, so a typed price
    // outlives the pane when the tab changes.
    connect(m_priceCtrl, &VelkoTextController::textChanged, this, [this](const QString &t) {
        m_state.price = t;
        renewPriceKeypad();
    });

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_titleBar = velkoAppBar::velkoAP1(QString(), this, titleRow(provider));
    l->addWidget(m_titleBar);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(12);
    // The answer depends only on the dish and the constructor's arguments, so the field is made
    // once, outside the section that build replaces.
    if (m_state.offersName()) {
        const bool autofocus = true;
        m_nameField = LineEditParts::nameField(m_nameCtrl, autofocus);
        body->addWidget(m_nameField);
    }
    m_sectionSlot = new QVBoxLayout;
    m_sectionSlot->setContentsMargins(0, 0, 0, 0);
    body->addLayout(m_sectionSlot, 1);
    body->addWidget(btnUI());
    l->addLayout(body, 1);
    // Has to come last: it builds into m_sectionSlot and measures the whole layout.
    fitScreen(m_watch->screen());
}

QCoro::Task<std::optional<QVariantMap>> CustomQtyPrice::open(QWidget *context, const DishPojo &dish, bool showQty,
    bool fromEdit, std::optional<QString> startQty, const PlaceOrderProvider &provider)
{
    // The dish and the provider are read only while the part is constructed, before the coroutine
    // can suspend; nothing after the co_await may use these references.
    auto *part = new CustomQtyPrice(dish, showQty, fromEdit, std::move(startQty), provider, context);
    const std::optional<QVariant> value = co_await velkoAlert::openAlertDialog(context, part);
    if (!value || value->typeId() != QMetaType::QVariantMap)
        co_return std::nullopt;
    co_return value->toMap();
}

// The price shown is the dish's own, with or without tax by the provider's setting, and does not
// follow what is typed later.
QWidget *CustomQtyPrice::titleRow(const PlaceOrderProvider &provider)
{
    const DishPojo &dish = m_state.dish();
    const bool withoutTax = provider.showPriceWt() == u"true";
    const QString price = (withoutTax ? dish.priceWithoutTax : dish.price).value_or(QString());
    auto *row = new QWidget;
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 8, 0);
    l->setSpacing(12);
    QLabel *name = qtyPriceLabel(dish.dishname.value_or(QString()), true);
    name->setObjectName(QStringLiteral("qtyPriceDishName"));
    name->setWordWrap(true);
    // At the start of the bar whatever the script of the name: a wrapped label would otherwise
    // follow the name's own direction.
    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    // AlignAbsolute stops Qt from mirroring the side a second time in a right-to-left layout.
    name->setAlignment((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
    QLabel *amount = qtyPriceLabel(provider.currency() + PrintFormat::setFormat(price), true);
    amount->setObjectName(QStringLiteral("qtyPriceDishPrice"));
    l->addWidget(name, 1);
    l->addWidget(amount, 0, Qt::AlignVCenter);
    return row;
}

QSize CustomQtyPrice::sizeHint() const
{
    return QSize(width(), layout()->totalHeightForWidth(width()));
}

void CustomQtyPrice::fitScreen(QSize screen)
{
    const bool portrait = ScreenWatch::isPortrait(screen);
    const QSizeF s(screen);
    // The smaller of the two widths wins: a box of 600 on a screen 480 wide gives 448. It is set
    // before relayout because the keypads are fitted by measuring heights at width().
    setFixedWidth(int(qMin(DimenHelper::contextBoxWidth(s, QStringLiteral("max")), s.width() - 32)));
    m_state.layoutFor(portrait);
    relayout();
}

void CustomQtyPrice::relayout()
{
    build();
    // Also when the panes stay: the screen's height may be all that changed.
    fitKeypads();
}

// Rebuilds the section when the state asks for another shape. For a dish with both panes, turning
// from portrait on the price tab to landscape changes {true, true, true, false} to {false, false,
// true, true}, so both panes are built side by side. An equal shape keeps the existing widgets.
void CustomQtyPrice::build()
{
    const Shape shape {m_state.isPortrait, m_state.offersTabs(), m_state.showsPricePane(), m_state.showsQtyPane()};
    if (m_builtShape == shape)
        return;
    m_builtShape = shape;
    retirePart(m_section);
    // These all point into the section just retired. They are cleared before building because
    // priceUI, renewPriceKeypad and qtyUI read some of them to learn what already exists.
    m_priceTabChip = m_qtyTabChip = nullptr;
    m_pricePane = m_qtyPane = nullptr;
    m_priceField = nullptr;
    m_priceKeypad = m_qtyKeypad = nullptr;
    m_qtyStepper = nullptr;

    m_section = new QWidget;
    auto *l = new QVBoxLayout(m_section);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    if (shape.tabs) {
        auto *tabs = new QHBoxLayout;
        tabs->setSpacing(kQtyPriceGap);
        // Tapping the chosen tab again gives an equal shape and rebuilds nothing; tapping the
        // other one retires the section holding this chip.
        m_priceTabChip = velkoCustom::velkoChip1(this, m_state.priceTab, tr_("txt_price"), [this] {
            m_state.choosePriceTab();
            relayout();
        });
        m_qtyTabChip = velkoCustom::velkoChip1(this, m_state.qtyTab, tr_("txt_qty"), [this] {
            m_state.chooseQtyTab();
            relayout();
        });
        tabs->addWidget(m_priceTabChip, 1);
        tabs->addWidget(m_qtyTabChip, 1);
        l->addLayout(tabs);
    }
    auto *panes = new QHBoxLayout;
    panes->setSpacing(0);
    // The price pane goes first, since qtyUI takes its header height from m_priceField.
    if (shape.price)
        panes->addWidget(priceUI(), 1);
    if (m_state.showsGap())
        panes->addSpacing(kQtyPriceGap);
    if (shape.qty) {
        // This shell keeps its place in the row while renewQtyPane swaps its content. It needs its
        // layout before that call, which uses the layout unchecked.
        m_qtyPane = new QWidget;
        m_qtyPane->setObjectName(QStringLiteral("qtyPane"));
        auto *ql = new QVBoxLayout(m_qtyPane);
        ql->setContentsMargins(0, 0, 0, 0);
        panes->addWidget(m_qtyPane, 1);
        renewQtyPane();
    }
    l->addLayout(panes, 1);
    m_sectionSlot->addWidget(m_section);
    // Shown at once rather than on the next turn, so the layout counts it from the start.
    m_section->show();
}

// Measures the dialog with uncapped keypads and, if it is too high, once more with them at their
// minimum to learn the height of the rest. On a screen 600 high the room is 568; with a minimum of
// 200 and a measured 500 the rest is 300, so the cap is 268. With a rest of 400 only 168 would
// remain, and the minimum of 200 wins.
void CustomQtyPrice::fitKeypads()
{
    QList<VelkoKeyPadNew *> pads;
    for (VelkoKeyPadNew *p : {m_priceKeypad, m_qtyKeypad})
        if (p)
            pads.append(p);
    if (pads.isEmpty())
        return;
    auto heightWith = [this, &pads](int cap) {
        for (VelkoKeyPadNew *p : pads) {
            p->grid()->setMaximumHeight(cap);
            // Each level keeps the heights it last worked out; let them all work them out again.
            for (QWidget *w = p; w && w != this; w = w->parentWidget())
                w->updateGeometry();
        }
        // Nested layouts have no widget for the climb above to pass through, so they are cleared
        // from the top.
        forgetLayoutHeights(layout());
        return layout()->totalHeightForWidth(width());
    };
    // The dialog's card may be as high as the screen less its margin.
    const int room = m_watch->screen().height() - 32;
    // Remembered so that a keypad renewed after a key press gets the same height without a new
    // measurement.
    m_keypadCap = QWIDGETSIZE_MAX;
    if (heightWith(QWIDGETSIZE_MAX) > room) {
        // Side by side the keypads sit under headers of one height, so the rest is the same for both.
        const int least = pads.first()->grid()->minimumSizeHint().height();
        const int rest = heightWith(least) - least;
        m_keypadCap = qMax(least, room - rest);
    }
    // The measurements leave their own caps on the grids, so the final one is set here.
    for (VelkoKeyPadNew *p : pads)
        p->grid()->setMaximumHeight(m_keypadCap);
}

QWidget *CustomQtyPrice::priceUI()
{
    m_pricePane = new QWidget;
    m_pricePane->setObjectName(QStringLiteral("pricePane"));
    auto *l = new QVBoxLayout(m_pricePane);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    m_priceField = LineEditParts::openPriceField(m_priceCtrl);
    l->addWidget(m_priceField);
    // Needs the pane and its layout in place, and the field already added, because the first
    // keypad is appended below it.
    renewPriceKeypad();
    return m_pricePane;
}

void CustomQtyPrice::renewPriceKeypad()
{
    if (!m_pricePane)
        return;
    // A keypad keeps its own copy of the text: a new one continues from the field as it stands,
    // typed into directly or not.
    auto *pad = new VelkoKeyPadNew([this](const QString &text) { m_priceCtrl->setText(text); }, m_priceCtrl->text());
    pad->setObjectName(QStringLiteral("priceKeypad"));
    pad->grid()->setAmountInput(AmountInput::money());
    pad->setScreenContext(m_context);
    pad->grid()->setMaximumHeight(m_keypadCap);
    auto *l = static_cast<QBoxLayout *>(m_pricePane->layout());
    if (m_priceKeypad) {
        l->replaceWidget(m_priceKeypad, pad);
        retirePart(m_priceKeypad);
    } else {
        l->addWidget(pad, 1);
    }
    pad->show();
    m_priceKeypad = pad;
}

// Builds the header with the stepper, and the keypad, from the current quantity. Each callback
// changes the state and then calls renewQtyPane, which retires this whole widget including the
// control that was pressed, so nothing may follow that call.
QWidget *CustomQtyPrice::qtyUI()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(qtyPriceLabel(tr_("txt_quantity"), true), 1);
    m_qtyStepper = new VelkoQty(
        m_state.qty,
        [this] {
            m_state.plus();
            renewQtyPane();
        },
        [this] {
            m_state.minus();
            renewQtyPane();
        });
    row->addWidget(m_qtyStepper);
    // As high as the price field beside it, so the two keypads line up.
    auto *rowBox = new QWidget;
    rowBox->setLayout(row);
    rowBox->setMinimumHeight(m_priceField ? m_priceField->sizeHint().height() : 0);
    l->addWidget(rowBox);
    m_qtyKeypad = new VelkoKeyPadNew(
        [this](const QString &text) {
            // A refused text leaves the quantity alone, and the new keypad starts from the old
            // value again.
            m_state.qtyFromKeypad(text);
            renewQtyPane();
        },
        m_state.qtyKeypadText());
    m_qtyKeypad->setObjectName(QStringLiteral("qtyKeypad"));
    // Whole quantities of the nine digits the line takes.
    m_qtyKeypad->grid()->setAmountInput(CustomQtyPriceState::qtyInput());
    m_qtyKeypad->setScreenContext(m_context);
    m_qtyKeypad->grid()->setMaximumHeight(m_keypadCap);
    l->addWidget(m_qtyKeypad, 1);
    return w;
}

void CustomQtyPrice::renewQtyPane()
{
    // The stepper and the keypad are made anew from the current quantity, so the keypad always
    // continues from it.
    auto *l = static_cast<QBoxLayout *>(m_qtyPane->layout());
    // Empty on the first call from build. Deleting the layout item does not delete its widget,
    // which retirePart keeps until the current event is over.
    QLayoutItem *old = l->count() ? l->takeAt(0) : nullptr;
    if (old) {
        retirePart(old->widget());
        delete old;
    }
    QWidget *pane = qtyUI();
    l->addWidget(pane);
    pane->show();
}

QWidget *CustomQtyPrice::btnUI()
{
    m_addButton = new VelkoButton(
        tr_("btn_add_to_order").toUpper(), [this] { confirm(); }, 0, nullptr, true, true);
    m_addButton->setObjectName(QStringLiteral("qtyPriceAdd"));
    return m_addButton;
}

void CustomQtyPrice::confirm()
{
    // A refusal leaves the dialog open and hands nothing over.
    if (VelkoTextField::refusedIn(this))
        return;
    // Focus is dropped before the result is read, so anything a field does on losing it has
    // already happened.
    if (QWidget *f = QApplication::focusWidget())
        f->clearFocus();
    VelkoDialog::finish(this, m_state.result());
}

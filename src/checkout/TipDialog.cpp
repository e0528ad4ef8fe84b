/*
 * Shows the tip prompt and returns the chosen tip. TipDialogState does the arithmetic; the widget
 * passes it each tile press or typed amount and then calls redraw(), which sets the tile colours,
 * the custom field and the payable line from that state. open() wraps this for callers: continuing
 * gives the state's result map, and closing gives nothing.
 */
#include "checkout/TipDialog.h"

#include "core/AmountInput.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "lineedit/LineEditParts.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The tiles are built in this order and redraw() pairs them with these values by index.
// TipDialogState::tipAmount() has its own list of accepted percentages: a 25 added only here would
// get a tile, but its tip would count as 0.
constexpr int kTipPercents[] = {10, 15, 20};
constexpr int kTipTileHeight = 64;

QLabel *tipTileLine(const QString &text, int size, bool bold)
{
    auto *l = new QLabel(text);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(ColorHelper::font(size, bold));
    // The labels lie on top of the button; without this they would take the clicks meant for it.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->setStyleSheet(QStringLiteral("background:transparent;"));
    return l;
}

// A tile of one or two centred lines, the first in bold.
QPushButton *tipTile(const QString &first, const QString &second)
{
    auto *b = new QPushButton;
    b->setCursor(Qt::PointingHandCursor);
    auto *l = new QVBoxLayout(b);
    l->setContentsMargins(8, 6, 8, 6);
    l->setSpacing(2);
    l->addWidget(tipTileLine(first, 20, true));
    if (!second.isEmpty())
        l->addWidget(tipTileLine(second, 16, false));
    b->setMinimumHeight(second.isEmpty() ? kTipTileHeight - 8 : kTipTileHeight + 8);
    return b;
}

// Replaces the tile's whole style sheet on each call, so nothing of the previous look remains. The
// QLabel rule colours the lines inside the tile, and the property lets other code read the
// selection without parsing styles.
void tipDecorate(QPushButton *tile, bool selected)
{
    const VelkoTheme &theme = ColorHelper::theme();
    const QString fill = selected ? ColorHelper::color(ColorHelper::SELECTEDCLR).name() : theme.primary.name();
    const QString border = selected ? ColorHelper::color(ColorHelper::BASECLR).name()
                                    : ColorHelper::color(ColorHelper::DIVIDERCLR).name();
    const QString text = selected ? ColorHelper::color(ColorHelper::PRIMARYTEXT).name() : theme.text.name();
    tile->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:%2px solid %3;border-radius:5px;}"
                                       "QLabel{color:%4;}")
                            .arg(fill, selected ? QStringLiteral("2") : QStringLiteral("1"), border, text));
    tile->setProperty("selected", selected);
}

} // namespace

TipDialog::TipDialog(
    double grandTotal, double subTotal, const PlaceOrderProvider &provider, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_state(grandTotal, subTotal, provider.currency())
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
{
    m_watch->setFallback(context);
    setObjectName(QStringLiteral("tipDialog"));
    // Has to come before any tip is worked out, because it decides whether percentages are taken
    // of the subtotal or the grand total.
    m_state.start();

    auto *l = AlertParts::barColumn(this, tr_("txt_tip"), this);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 16);
    body->setSpacing(10);
    QLabel *grand = LineEditParts::label(
        tr_("txt_grand_total") + QStringLiteral(": ") + m_state.money(m_state.grandTotal()), 18, true);
    body->addWidget(grand);

    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(10);
    for (int percent : kTipPercents) {
        QPushButton *tile = tipTile(QString::number(percent) + u'%', m_state.tileAmount(percent));
        // percent is captured by value: each tile keeps its own number after the loop has moved
        // on.
        connect(tile, &QPushButton::clicked, this, [this, percent] { choose(percent); });
        m_percentTiles.append(tile);
        tiles->addWidget(tile, 1);
    }
    body->addLayout(tiles);
    m_customTile = tipTile(tr_("custom_tip_amount"), QString());
    connect(m_customTile, &QPushButton::clicked, this, [this] { choose(TipDialogState::CUSTOM); });
    body->addWidget(m_customTile);

    // The controller hears only the entries the field accepts.
    auto *customText = new VelkoTextController(QString(), this);
    VelkoTextField *field = LineEditParts::amountField(
        customText, tr_("enter_tip_amount"), tr_("enter_tip_amount"), AmountInput::money());
    m_customField = field;
    // Each accepted entry updates the payable line at once, so continuing needs no separate
    // reading of the field.
    connect(customText, &VelkoTextController::textChanged, this, [this](const QString &t) {
        m_state.setCustomText(t);
        redraw();
    });
    body->addWidget(field);
    m_noTipTile = tipTile(tr_("no_tip"), QString());
    connect(m_noTipTile, &QPushButton::clicked, this, [this] { choose(TipDialogState::NO_TIP); });
    body->addWidget(m_noTipTile);

    m_payable = LineEditParts::label(QString(), 26, true);
    m_payable->setObjectName(QStringLiteral("tipPayable"));
    m_payable->setAlignment(Qt::AlignCenter);
    body->addWidget(m_payable);
    QLabel *payableCaption = LineEditParts::label(tr_("txt_payable_amount"), 16);
    payableCaption->setAlignment(Qt::AlignCenter);
    body->addWidget(payableCaption);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(12);
    // Closes without a value, which open() turns into nullopt. That differs from the no-tip tile
    // followed by continue, which returns a map with a zero tip.
    m_close = new VelkoButtonRed(tr_("txt_close"), [this] { VelkoDialog::pop(this); });
    // The dialog stays open while refusedIn reports a refused entry. The result is built at the
    // moment of the press, from the latest choice.
    m_continue = new VelkoButton(tr_("btn_continue"), [this] {
        if (!VelkoTextField::refusedIn(this))
            VelkoDialog::finish(this, m_state.result());
    });
    actions->addWidget(m_close, 1);
    actions->addWidget(m_continue, 1);
    body->addLayout(actions);
    l->addLayout(body);
    // Comes after all widgets are made, since redraw() uses the tiles, the custom field and the
    // payable line without null checks.
    redraw();
    fitScreen(m_watch->screen());
}

// The provider is only read for its currency while the dialog is being constructed, so it is not
// needed during the wait.
QCoro::Task<std::optional<QVariantMap>> TipDialog::open(
    QWidget *context, double grandTotal, double subTotal, const PlaceOrderProvider &provider)
{
    const std::optional<QVariant> v
        = co_await velkoAlert::openAlertDialog(context, new TipDialog(grandTotal, subTotal, provider, context));
    if (!v || v->typeId() != QMetaType::QVariantMap)
        co_return std::nullopt;
    co_return v->toMap();
}

// Both limits leave 32 pixels of the screen's width free. On a screen 360 wide neither goes above
// 328, even if DimenHelper asks for more.
void TipDialog::fitScreen(QSize screen)
{
    const QSizeF s(screen);
    setMinimumWidth(int(qMin(DimenHelper::contextBoxWidth(s, QStringLiteral("min")), s.width() - 32)));
    setMaximumWidth(int(qMin(DimenHelper::contextBoxWidth(s, QStringLiteral("max")), s.width() - 32)));
}

void TipDialog::choose(int choice)
{
    m_state.choose(choice);
    // redraw() makes the custom field visible first, so the focus then goes to a field that is on
    // screen.
    redraw();
    if (choice == TipDialogState::CUSTOM)
        m_customField->lineEdit()->setFocus();
}

void TipDialog::redraw()
{
    // At most one tile matches, because all of them are compared with the same single choice.
    for (int i = 0; i < m_percentTiles.size(); ++i)
        tipDecorate(m_percentTiles.at(i), m_state.choice() == kTipPercents[i]);
    tipDecorate(m_customTile, m_state.choice() == TipDialogState::CUSTOM);
    tipDecorate(m_noTipTile, m_state.choice() == TipDialogState::NO_TIP);
    // The typed amount stays while another choice is shown and comes back with custom.
    m_customField->setVisible(m_state.choice() == TipDialogState::CUSTOM);
    m_payable->setText(m_state.money(m_state.payable()));
}

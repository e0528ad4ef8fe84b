#include "orderentry/PlaceOrder.h"

#include "app/AppScope.h"
#include "app/MirethAppModel.h"
#include "app/Navigator.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/BarcodeKeyboardListener.h"
#include "orderentry/OrderScan.h"
#include "lineedit/LineEditorOpener.h"
#include "lineedit/UpdateDish.h"
#include "orders/DishOrderPojo.h"
#include "ui/alerts/VelkoSpinner.h"
#include "ui/dialogs/OrderAlertDialog.h"
#include "ui/theme/ColorHelper.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QStringList>
#include <QVBoxLayout>

namespace {

enum OrderScreenPage { Counting, EmptyCatalog, OpenOrder };

QLabel *orderScreenLabel(const QString &name, int size, bool bold = false)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(ColorHelper::font(size, bold));
    return label;
}

const char *orderKindKey(const QString &action)
{
    if (action == PlaceOrderState::DINEIN)
        return "txt_dinein";
    if (action == PlaceOrderState::DELIVERY)
        return "txt_delivery";
    return "txt_takeaway";
}

} // namespace

PlaceOrder::PlaceOrder(AppScope &scope, PlaceOrderState::Host host, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_state(std::make_unique<PlaceOrderState>(scope, std::move(host)))
{
    setObjectName(QStringLiteral("PlaceOrder"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *area = new QFrame;
    area->setObjectName(QStringLiteral("orderEntryArea"));
    outer->addWidget(area);
    auto *al = new QVBoxLayout(area);
    m_pages = new QStackedWidget;
    al->addWidget(m_pages);

    auto *counting = new QWidget;
    auto *cl = new QVBoxLayout(counting);
    cl->addStretch(1);
    cl->addWidget(new VelkoSpinner(ColorHelper::theme().secondary), 0, Qt::AlignCenter);
    cl->addStretch(1);
    m_pages->addWidget(counting);

    auto *empty = new QWidget;
    auto *el = new QVBoxLayout(empty);
    m_emptyMenu = orderScreenLabel(QStringLiteral("orderEntryEmptyMenu"), 18);
    el->addStretch(1);
    el->addWidget(m_emptyMenu);
    el->addStretch(1);
    m_pages->addWidget(empty);

    auto *order = new QWidget;
    auto *ol = new QVBoxLayout(order);
    // Keyboard-wedge scans count only while this strip is on screen.
    m_scanStrip = orderScreenLabel(QStringLiteral("orderEntryScanStrip"), 8);
    m_scanStrip->setFixedHeight(10);
    ol->addWidget(m_scanStrip);
    m_kind = orderScreenLabel(QStringLiteral("orderEntryKind"), 22, true);
    m_token = orderScreenLabel(QStringLiteral("orderEntryToken"), 18, true);
    m_orderNo = orderScreenLabel(QStringLiteral("orderEntryOrderNo"), 14);
    m_cart = orderScreenLabel(QStringLiteral("orderEntryCart"), 16);
    ol->addStretch(1);
    for (QLabel *l : {m_kind, m_token, m_orderNo, m_cart})
        ol->addWidget(l);
    ol->addStretch(1);
    m_pages->addWidget(order);

    PlaceOrderState::View view;
    view.isTop = [this] { return isTop(); };
    view.openOrderAlert = [this](int count, bool tableFlag) { return openOrderAlert(count, tableFlag); };
    m_state->setView(std::move(view));
    LineEditorOpener::set(this, [this](const DishOrderPojo &line, int index, bool isOffer) {
        return UpdateDish::open(this, line, index, isOffer, m_scope.placeOrderProvider());
    });
    connect(m_state.get(), &PlaceOrderState::changed, this, &PlaceOrder::rebuild);
    connect(&m_scope.mirethAppModel(), &MirethAppModel::changed, this, &PlaceOrder::rebuild);
    // The set-up reads the grid's row count for the orientation: the body it is placed in tells.
    if (parent)
        m_state->isPortrait = parent->width() <= parent->height();
    m_state->initState();
    m_scanner = std::make_unique<BarcodeKeyboardListener>([this](const QString &text) { onScan(text); });
    rebuild();
}

// The state goes first, while the widgets its callbacks name still exist.
PlaceOrder::~PlaceOrder()
{
    m_scanner.reset();
    m_state.reset();
}

void PlaceOrder::rebuild()
{
    restyle();
    const PlaceOrderState &s = *m_state;
    m_pages->setCurrentIndex(s.cuisineCount < 0 ? Counting : s.cuisineCount == 0 ? EmptyCatalog : OpenOrder);
    m_emptyMenu->setText(tr_("empty_menu"));
    m_scanStrip->setText(s.lastBarcode ? u"BARCODE: "_qs + *s.lastBarcode : u"SCAN BARCODE"_qs);
    m_kind->setText(tr_(orderKindKey(s.action)));
    m_token->setText(s.displayToken.isEmpty() ? QString() : tr_("txt_token") + u": "_qs + s.displayToken);
    m_orderNo->setText(s.orderNo.isEmpty() ? QString() : tr_("txt_order_no") + u": "_qs + s.orderNo);
    QStringList lines;
    for (const DishOrderPojo &line : std::as_const(AppConst::dishorederlist))
        lines.append(line.qty.value_or(u"1"_qs) + u" × "_qs + line.dishname.value_or(QString()));
    m_cart->setText(lines.isEmpty() ? tr_("txt_no_data") : lines.join(u"\n"_qs));
}

void PlaceOrder::restyle()
{
    const VelkoTheme &t = ColorHelper::theme();
    if (m_styledFor == int(t.dark))
        return;
    m_styledFor = int(t.dark);
    setStyleSheet(QStringLiteral("#orderEntryArea{background:%1;border:2px dashed %2;margin:16px;}"
                                 "#orderEntryArea QLabel{color:%3;}#orderEntryEmptyMenu{color:%4;}"
                                 "#orderEntryScanStrip{color:transparent;}")
                      .arg(t.cartArea.name(QColor::HexArgb), t.divider.name(), t.text.name(), t.hint.name()));
}

void PlaceOrder::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_state->isPortrait = width() <= height();
}

void PlaceOrder::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        rebuild();
}

bool PlaceOrder::isTop() const
{
    const Navigator *nav = m_scope.navigator();
    QWidget *page = nav ? nav->currentPage() : nullptr;
    return page && (page == this || page->isAncestorOf(this));
}

QCoro::Task<QString> PlaceOrder::openOrderAlert(int count, bool tableFlag)
{
    // Nothing of this screen is touched after the wait: it may be gone by then.
    const std::optional<QString> answer = co_await OrderAlertDialog::open(this, count, tableFlag);
    co_return answer.value_or(QString());
}

void PlaceOrder::onScan(const QString &text)
{
    m_state->visible = m_scanStrip->isVisible() && !m_scanStrip->visibleRegion().isEmpty();
    OrderScan::wedgeScan(*m_state, text, this);
}

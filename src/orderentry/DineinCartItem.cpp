#include "orderentry/DineinCartItem.h"

#include "core/AppLocalizations.h"
#include "core/OutletHelper.h"
#include "ui/controls/NetworkPicture.h"
#include "ui/controls/VelkoQty.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kDineinCancelSide = 44;
constexpr int kDineinPictureSide = 50;

void downloadDineinCartPicture(QLabel *target, const QString &address, QSize size)
{
    // Web addresses only; a failed load leaves the place empty.
    NetworkPicture::fill(target, address, size);
}

DineinCartItem::PictureLoad &dineinPictureLoad()
{
    static DineinCartItem::PictureLoad load = downloadDineinCartPicture;
    return load;
}

QLabel *dineinText(const QString &text, int pixelSize, const QColor &color)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText); // a handheld's line reaches the cart as it was sent
    label->setFont(ColorHelper::font(pixelSize));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color:%1;").arg(color.name()));
    return label;
}

} // namespace

void DineinCartItem::setPictureLoad(PictureLoad load)
{
    dineinPictureLoad() = load ? std::move(load) : PictureLoad(downloadDineinCartPicture);
}

DineinCartItem::DineinCartItem(const DishOrderPojo &line, int position, DineinCartItemState::Order order,
    Callbacks callbacks, const PlaceOrderProvider &provider, DineinCartItemState::StockCache *stock, QWidget *parent)
    : QWidget(parent)
    , m_state(line, std::move(order), provider)
    , m_position(position)
    , m_callbacks(std::move(callbacks))
{
    setObjectName(QStringLiteral("dineinCartItem"));
    m_state.getStock(stock);
    build();
}

void DineinCartItem::build()
{
    const VelkoTheme &theme = ColorHelper::theme();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 6, 8, 6);
    outer->setSpacing(2);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    outer->addLayout(row);

    if (m_state.showCancel()) {
        m_cancel = new QToolButton;
        m_cancel->setObjectName(QStringLiteral("dineinCancel"));
        m_cancel->setIcon(VelkoIcons::icon(VelkoIcons::Delete, ColorHelper::color(ColorHelper::REDCLR), 28));
        m_cancel->setIconSize(QSize(28, 28));
        m_cancel->setFixedSize(kDineinCancelSide, kDineinCancelSide);
        m_cancel->setCursor(Qt::PointingHandCursor);
        m_cancel->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;}"));
        connect(m_cancel, &QToolButton::clicked, this, [this] {
            if (m_callbacks.cancel)
                m_callbacks.cancel();
        });
        row->addWidget(m_cancel, 0, Qt::AlignTop);
    } else {
        auto *gap = new QWidget;
        gap->setFixedSize(kDineinCancelSide, kDineinCancelSide);
        row->addWidget(gap, 0, Qt::AlignTop);
    }

    if (const QString address = m_state.picture(); !address.isEmpty()) {
        m_picture = new QLabel;
        m_picture->setObjectName(QStringLiteral("dineinPicture"));
        m_picture->setFixedSize(kDineinPictureSide, kDineinPictureSide);
        m_picture->setScaledContents(true);
        row->addWidget(m_picture, 0, Qt::AlignTop);
        const QSize side(kDineinPictureSide, kDineinPictureSide);
        dineinPictureLoad()(m_picture, address, side);
    }

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_name = dineinText(m_state.nameText(), 18, theme.text);
    texts->addWidget(m_name);
    if (const QString modifiers = m_state.line().prenm.value_or(QString()); !modifiers.isEmpty())
        texts->addWidget(dineinText(modifiers, 14, theme.hint));
    m_price = dineinText(m_state.currency() + m_state.priceText(), 18, theme.text);
    texts->addWidget(m_price);
    row->addLayout(texts, 1);

    auto *right = new QVBoxLayout;
    right->setSpacing(4);
    if (m_state.showStatus()) {
        const std::optional<QColor> color = ColorHelper::itemStatusColor(m_state.status());
        m_chip = new QPushButton(OutletHelper::getItemStatusTxt(m_state.status()).toUpper());
        m_chip->setObjectName(QStringLiteral("dineinStatusChip"));
        m_chip->setFont(ColorHelper::font(13, true));
        m_chip->setMinimumHeight(32);
        m_chip->setCursor(Qt::PointingHandCursor);
        m_chip->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:%2;border:none;border-radius:4px;"
                                             "padding:2px 10px;}")
                                  .arg(color ? QStringLiteral("white") : theme.text.name(),
                                      color ? color->name() : QStringLiteral("transparent")));
        connect(m_chip, &QPushButton::clicked, this, [this] {
            if (m_callbacks.status)
                m_callbacks.status();
        });
        right->addWidget(m_chip, 0, Qt::AlignHCenter);
    }
    std::function<void()> plus;
    std::function<void()> minus;
    if (m_state.showQtyControls()) {
        plus = [this] {
            if (m_callbacks.increase)
                m_callbacks.increase();
        };
        minus = [this] { minusClick(); };
    }
    m_qty = new VelkoQty(m_state.qtyText(), plus, minus);
    right->addWidget(m_qty, 0, Qt::AlignHCenter);
    row->addLayout(right);

    if (const QString stock = m_state.stockText(); !stock.isEmpty()) {
        m_stockLine = dineinText(tr_("current_stock") + u':' + stock, 14, theme.hint);
        m_stockLine->setObjectName(QStringLiteral("dineinStock"));
        outer->addWidget(m_stockLine);
    }
    if (const QString saving = m_state.savingText(); !saving.isEmpty()) {
        m_saving = dineinText(
            tr_("txt_save") + u": "_qs + m_state.currency() + saving, 16, ColorHelper::color(ColorHelper::REDCLR));
        m_saving->setObjectName(QStringLiteral("dineinSaving"));
        m_saving->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        outer->addWidget(m_saving);
    }
}

void DineinCartItem::minusClick()
{
    // A stored line is never dropped by the stepper: at one unit it goes through the cancellation.
    const std::function<void()> &step = m_state.minusCancels() ? m_callbacks.cancel : m_callbacks.decrease;
    if (step)
        step();
}

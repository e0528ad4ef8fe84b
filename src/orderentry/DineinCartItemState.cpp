#include "orderentry/DineinCartItemState.h"

#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "inventory/DeviceStock.h"
#include "orderentry/PlaceOrderProvider.h"
#include "orderentry/PlaceOrderState.h"

namespace {

QString dineinLineText(const OptText &t)
{
    return t.value_or(QString());
}

} // namespace

QString DineinCartItemState::StockCache::textFor(const DishOrderPojo &line)
{
    const QString id = dineinLineText(line.dishid);
    const auto it = m_texts.constFind(id);
    if (it != m_texts.constEnd())
        return *it;
    const QString text = DeviceStock::stockText(line);
    m_texts.insert(id, text);
    return text;
}

DineinCartItemState::DineinCartItemState(DishOrderPojo line, Order order, const PlaceOrderProvider &provider)
    : m_line(std::move(line))
    , m_order(std::move(order))
    , m_currency(provider.currency())
    , m_showPriceWt(provider.showPriceWt())
    , m_cartItemImg(provider.cartItemImg())
    , m_editDineinQty(provider.editDineinQty())
{ }

void DineinCartItemState::getStock(StockCache *cache)
{
    m_printUpdate = KeyConst::retriveVal(SettingKey::PrintUpdateDineinOrder);
    m_stock = cache ? cache->textFor(m_line) : DeviceStock::stockText(m_line);
}

QString DineinCartItemState::priceText() const
{
    if (m_showPriceWt == u"true" && JsonText::filled(m_line.price_without_tax))
        return PrintFormat::setFormat(*m_line.price_without_tax);
    return PrintFormat::setFormat(dineinLineText(m_line.price));
}

QString DineinCartItemState::nameText() const
{
    QString name = dineinLineText(m_line.dishname);
    if (JsonText::filled(m_line.changename))
        name += u" ("_qs + *m_line.changename + u')';
    if (JsonText::filled(m_line.weight) && JsonText::filled(m_line.sort_nm))
        name += u" X "_qs + *m_line.weight + u' ' + *m_line.sort_nm;
    return name;
}

QString DineinCartItemState::savingText() const
{
    const QString saving = dineinLineText(m_line.tot_disc);
    bool ok = false;
    const double amount = saving.toDouble(&ok);
    if (saving.isEmpty() || (ok && amount == 0))
        return QString();
    if (dineinLineText(m_line.offer).contains(u"membership_card_wise"))
        return QString();
    return PrintFormat::setFormat(saving);
}

QString DineinCartItemState::picture() const
{
    return m_cartItemImg ? dineinLineText(m_line.dishimage) : QString();
}

bool DineinCartItemState::editable() const
{
    return m_printUpdate || m_order.action != PlaceOrderState::DINEIN || m_order.receiptCnt <= 0;
}

bool DineinCartItemState::showCancel() const
{
    return editable() && !isBogo(m_line);
}

bool DineinCartItemState::showQtyControls() const
{
    return editable() && m_editDineinQty;
}

bool DineinCartItemState::minusCancels() const
{
    bool ok = false;
    return dineinLineText(m_line.qty).toDouble(&ok) == 1 && ok;
}

bool DineinCartItemState::isBogo(const DishOrderPojo &line)
{
    const QString offer = dineinLineText(line.offer);
    if (!offer.contains(u"bogo"))
        return false;
    const std::optional<Json> parsed = JsonText::parse(offer.toUtf8());
    return parsed && parsed->is_object() && JsonText::get(*parsed, "discount_type", QString()) == u"bogo";
}

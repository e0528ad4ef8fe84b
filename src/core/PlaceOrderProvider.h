#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// The order screen's cached settings and the pending online-order count, shared by every screen
// that shows prices or the order screen's layout. Reloaded by getConfig; changed() follows each reload.
class PlaceOrderProvider : public QObject
{
    Q_OBJECT
public:
    explicit PlaceOrderProvider(QObject *parent = nullptr);

    // What a reload changed that the open order screen follows.
    struct Changes {
        bool tokenDigits = false; // the two-digit display token switched while display tokens are allowed
        bool categoryLeft = false; // a category the menu was built with is no longer shown
        bool taxSwitches = false; // a remove-tax switch changed
    };
    // The order screen's side of a reload, which the order entry installs at start-up
    // (AppWiring); an unset one does nothing.
    struct ScreenHooks {
        std::function<void()> taxesBackOn; // the remove-taxes switch is off, so the taxes must not stay off
        std::function<void(const Changes &)> follow; // after changed()
    };
    static void setScreenHooks(ScreenHooks hooks);

    // Reloads every cached setting, then notifies; then brings a live order screen in line with
    // the changed token, category and tax settings.
    void getConfig();
    // Reloads only the currency, the business type and the decimal places, then notifies.
    void getBrandConfig();
    void setOnlineCnt(int count);

    QString menuUI() const { return m_menuUI; }
    QString listType() const { return m_listType; }
    QString colorStyle() const { return m_colorStyle; }
    // The currency text followed by one blank, ready to stand before an amount.
    QString currency() const { return m_currency; }
    QString showPriceWt() const { return m_showPriceWt; }
    int dval() const { return m_dval; }
    // -1 until the first count arrives.
    int onlineCnt() const { return m_onlineCnt; }
    bool cartItemImg() const { return m_cartItemImg; }
    bool quickMode() const { return m_quickMode; }
    QString type() const { return m_type; }
    bool sitting() const { return m_sitting; }
    bool manualRemoveTax() const { return m_manualRemoveTax; }
    bool removeTaxPrice() const { return m_removeTaxPrice; }
    bool discountPriceWithoutTax() const { return m_discountPriceWithoutTax; }
    bool qrCartItem() const { return m_qrCartItem; }
    bool digitDisplayToken() const { return m_digitDisplayToken; }
    bool defaultDinein() const { return m_defaultDinein; }
    bool dineinView() const { return m_dineinView; }
    bool editDineinQty() const { return m_editDineinQty; }
    bool dineinUserSelection() const { return m_dineinUserSelection; }
    bool kotWithoutPrint() const { return m_kotWithoutPrint; }
    // Ids of the categories the menu shows; empty means all.
    QStringList showCategory() const { return m_showCategory; }

signals:
    void changed();

private:
    void readBrandValues();

    QString m_menuUI;
    QString m_listType;
    QString m_colorStyle = QStringLiteral("multi");
    QString m_currency;
    QString m_showPriceWt = QStringLiteral("true");
    int m_dval = 2;
    int m_onlineCnt = -1;
    bool m_cartItemImg = false;
    bool m_quickMode = false;
    QString m_type;
    bool m_sitting = false;
    bool m_manualRemoveTax = false;
    bool m_removeTaxPrice = false;
    bool m_discountPriceWithoutTax = false;
    bool m_qrCartItem = false;
    bool m_digitDisplayToken = false;
    bool m_defaultDinein = false;
    bool m_dineinView = false;
    bool m_editDineinQty = false;
    bool m_dineinUserSelection = false;
    bool m_kotWithoutPrint = false;
    QStringList m_showCategory;
};

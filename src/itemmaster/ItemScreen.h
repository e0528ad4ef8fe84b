#pragma once

#include "core/Json.h"
#include "itemmaster/ItemScreenState.h"
#include "itemmaster/MasterFormDialog.h"

#include <QCoro/QCoroTask>
#include <optional>

class QBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class VelkoRadio;
class VelkoTextController;
class VelkoTextField;
class velkoDropDown;

// Adds an item or modifies or deletes one: name, category, stock tracking, sold by the piece or
// by weight (with its units and default quantity), prices, barcode, batch and product numbers,
// variation groups and description. Its categories, groups and units are read 10 ms after it
// opens; it saves only while the outlet has a category. Closes with true once the service took
// a change.
class ItemScreen : public MasterFormDialog
{
    Q_OBJECT
public:
    ItemScreen(std::optional<Json> record, QWidget *context, QWidget *parent = nullptr);

    ItemScreenState &state() { return *m_state; }
    // The reads of the opening, once they are all in.
    bool loaded() const { return m_loaded; }

    VelkoTextField *nameField() const { return m_name; }
    velkoDropDown *categoryField() const { return m_category; }
    VelkoRadio *trackOn() const { return m_trackOn; }
    VelkoRadio *trackOff() const { return m_trackOff; }
    VelkoRadio *soldEach() const { return m_each; }
    VelkoRadio *soldWeight() const { return m_weight; }
    velkoDropDown *purchaseUnitField() const { return m_purchase; }
    velkoDropDown *usedUnitField() const { return m_used; }
    VelkoTextField *defaultSaleField() const { return m_defaultSale; }
    VelkoTextField *priceField() const { return m_price; }
    VelkoTextField *costField() const { return m_cost; }
    VelkoTextField *lowStockField() const { return m_lowStock; }
    VelkoTextField *barcodeField() const { return m_barcode; }
    QToolButton *scanButton() const { return m_scan; }
    VelkoTextField *batchField() const { return m_batch; }
    VelkoTextField *productField() const { return m_product; }
    QPushButton *removeAllLink() const { return m_removeAll; }
    QPushButton *assignLink() const { return m_assign; }
    QLabel *groupNames() const { return m_groupNames; }
    VelkoTextField *descriptionField() const { return m_description; }

private:
    QCoro::Task<void> open();
    QCoro::Task<void> searchCat();
    QCoro::Task<void> searchUnit(bool purchase);
    QCoro::Task<void> scan();
    QCoro::Task<void> assignGroups();
    void redraw();

    ItemScreenState *m_state;
    bool m_loaded = false;
    VelkoTextController *m_categoryText;
    VelkoTextController *m_purchaseText;
    VelkoTextController *m_usedText;
    VelkoTextController *m_barcodeText;
    QList<QBoxLayout *> m_pairs;
    VelkoTextField *m_name;
    velkoDropDown *m_category;
    VelkoRadio *m_trackOn;
    VelkoRadio *m_trackOff;
    VelkoRadio *m_each;
    VelkoRadio *m_weight;
    QWidget *m_weightBox;
    velkoDropDown *m_purchase;
    velkoDropDown *m_used;
    VelkoTextField *m_defaultSale;
    VelkoTextField *m_price;
    VelkoTextField *m_cost;
    VelkoTextField *m_lowStock;
    VelkoTextField *m_barcode;
    QToolButton *m_scan;
    VelkoTextField *m_batch;
    VelkoTextField *m_product;
    QPushButton *m_removeAll;
    QPushButton *m_assign;
    QLabel *m_groupNames;
    VelkoTextField *m_description;
};

#pragma once

#include "checkout/ShowOrderDialogState.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class PlaceOrderProvider;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class VelkoTextField;

// The bill of a running table order as a full page: its lines, the grand total and discount, the
// discount, offer and service-charge sections while the bill may change, the VOLM button and
// cancel, print and pay. Everything it shows and does is the state's.
class ShowOrderDialog : public QWidget
{
    Q_OBJECT
public:
    // `detail` is order entry's own table order; it and `provider` must outlive the dialog.
    ShowOrderDialog(OfflineOrder &detail, CheckoutMap orderData, std::optional<Order_DetailPojo> onlineDetail,
        bool payNow, PlaceOrderProvider &provider, QWidget *parent = nullptr);
    ~ShowOrderDialog() override;

    // Shows the bill over the whole window of `context`; the bill result after Pay, none when
    // it was closed or cancelled.
    static QCoro::Task<std::optional<BillResult>> open(QWidget *context, OfflineOrder &detail, CheckoutMap orderData,
        std::optional<Order_DetailPojo> onlineDetail, bool payNow, PlaceOrderProvider &provider);

    ShowOrderDialogState &state() { return m_state; }

private:
    void refresh();
    // The sections are made again only when what they hold changes, so a field being typed in
    // keeps its place and focus.
    QString sectionsKey() const;
    void buildSections();
    // A percent-or-amount section: the radios, the chips of the percent and its custom field, or
    // the amount field.
    struct KindSection {
        QString name;
        QLabel *heading;
        QString radioHeading;
        QString kind;
        std::function<void()> perTap;
        std::function<void()> amountTap;
        QStringList chips;
        QString chip;
        std::function<void(const QString &)> choose;
        std::function<void()> clear;
        bool custom;
        VelkoTextField *perField;
        VelkoTextField *amountField;
    };
    QWidget *kindSection(const KindSection &k);
    QWidget *discountUI();
    QWidget *offerUI();
    QWidget *scUI();
    QWidget *volmButton();
    QWidget *buttonUI();
    QWidget *radioRow(
        const QString &heading, const QString &kind, std::function<void()> perTap, std::function<void()> amountTap);
    QWidget *chipRow(const QStringList &chips, const QString &chosen, std::function<void(const QString &)> choose,
        std::function<void()> clear);
    // The fields outlive the sections they sit in; each is given back before its section goes.
    void keepFields();
    void syncFields();

    ShowOrderDialogState m_state;
    QPointer<PlaceOrderProvider> m_provider;
    QLabel *m_title = nullptr;
    QLabel *m_grandTotal = nullptr;
    QLabel *m_discount = nullptr;
    QLabel *m_scHeading = nullptr;
    QScrollArea *m_sectionScroll = nullptr;
    QWidget *m_sections = nullptr;
    QVBoxLayout *m_buttonSlot = nullptr;
    QWidget *m_buttons = nullptr;
    QString m_sectionsKey;
    VelkoTextField *m_discountAmt = nullptr;
    VelkoTextField *m_discountPer = nullptr;
    VelkoTextField *m_scAmt = nullptr;
    VelkoTextField *m_scPer = nullptr;
};

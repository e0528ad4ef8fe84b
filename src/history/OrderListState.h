#pragma once

#include "catalog/PaymentMode.h"
#include "core/Json.h"
#include "history/OrderListModel.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QList>
#include <QObject>
#include <QStringList>
#include <optional>

// The outlet's orders as the service holds them: those of a period, optionally of one pay mode,
// or those of one day. The whole reply is held, the search only hides rows. Each load counts a
// generation and only the reply of the latest is taken.
class OrderListState : public QObject
{
    Q_OBJECT
public:
    // In the order of the pages of ReplyPages, then the screen's own.
    enum class Body { Busy, NoNetwork, Failed, List };
    // What the list part shows under its filters.
    enum class ListPart { Loading, NoData, Rows };

    explicit OrderListState(QObject *parent = nullptr);

    // Reads the settings and the payment types, then loads the first period.
    void open();

    bool dayMode() const { return m_dayMode; }
    // Switches between the period and the day; the mode shown changes nothing.
    void setDayMode(bool dayMode);

    // The translated period choices; the dorven brand has only "today".
    const QStringList &periodLabels() const { return m_labels; }
    const QString &chosenPeriod() const { return m_period; }
    // What the period goes to the service as: its English label in lower case, blanks as "_".
    QString periodValue() const;
    void choosePeriod(const QString &label);

    // "txt_all" without an id, the stored types, "txt_partial" ("-2"); empty without stored types.
    const QList<PaymentMode> &payModes() const { return m_payModes; }
    std::optional<PaymentMode> chosenPayMode() const;
    // Another id than the chosen one's loads again; the same changes nothing.
    void choosePayMode(const PaymentMode &mode);

    const QDate &pickedDay() const { return m_day; }
    // Another day than the picked one loads again.
    void pickDay(const QDate &day);
    // The last day the picker offers: the date five hours from now, so from 19:00 on tomorrow.
    static QDate lastPickableDay();

    void setSearchText(const QString &text);
    const QString &searchText() const { return m_search; }

    // The no-network panel's retry and the filters: from the loading state.
    void retry();
    // A detail closed or changed an order: the same filters, asked again.
    void reload() { getData(); }

    Body body() const;
    ListPart listPart() const;
    // The search box stays while the reply holds rows, even when none matches.
    bool searchShown() const { return listPart() == ListPart::Rows; }
    const OrderListModel &model() const { return m_model; }
    OrderListModel &model() { return m_model; }
    int pendingReplies() const { return m_pending; }

signals:
    void changed();
    // Other orders are asked for (another period, day or pay mode, or the retry): the rows shown
    // so far went.
    void restarted();

private:
    void restart();
    QCoro::Task<void> getData();

    OrderListModel m_model;
    QStringList m_labels;
    QStringList m_englishLabels;
    QString m_period;
    QList<PaymentMode> m_payModes;
    int m_payMode = -1;
    bool m_dayMode = false;
    QDate m_day;
    QString m_search;
    std::optional<Json> m_reply;
    int m_generation = 0;
    int m_pending = 0;
};

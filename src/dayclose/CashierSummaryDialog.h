#pragma once

#include "dayclose/CashierSummaryPojo.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class PlaceOrderProvider;
class QVBoxLayout;
class ReplyPages;

// The open day's figures per cashier, loaded from the service each time it opens: one collapsed
// entry per cashier. It only shows; a tap outside or its close button closes it.
class CashierSummaryDialog : public QWidget
{
    Q_OBJECT
public:
    // `provider` (not owned) gives the currency; `context` sizes the card.
    CashierSummaryDialog(const PlaceOrderProvider &provider, QWidget *context, QWidget *parent = nullptr);
    static QCoro::Task<void> open(QWidget *context, const PlaceOrderProvider &provider);

    ReplyPages *pages() const { return m_pages; }
    const CashierSummaryPojo &record() const { return m_record; }
    // The entries' title buttons (tap to open) and their bodies, in reply order.
    QList<QWidget *> entryTitles() const;
    QWidget *entryBody(int index) const;

private:
    QCoro::Task<void> getData();
    void showRecord();
    QWidget *cashierRow(int index, const CashierWiseSummary &cashier);

    const PlaceOrderProvider &m_provider;
    QString m_currency;
    CashierSummaryPojo m_record;
    ReplyPages *m_pages;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_entries = nullptr;
};

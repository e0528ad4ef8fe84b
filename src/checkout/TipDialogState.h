#pragma once

#include <QString>
#include <QVariantMap>

// The tip dialog without its widgets: the choice, the custom amount and the arithmetic.
class TipDialogState
{
public:
    static constexpr int NONE = -1;
    static constexpr int NO_TIP = 0;
    static constexpr int CUSTOM = -2;
    static inline const QString BEFORE_TAXES = QStringLiteral("calculate_tip_before_taxes");

    // `currency` is the order screen's currency text with its blank.
    TipDialogState(double grandTotal, double subTotal, QString currency = {});

    // Reads tip_pref and sets the base.
    void start();
    void start(const QString &tipPref);

    double grandTotal() const { return m_grandTotal; }
    double base() const { return m_base; }
    const QString &tipPref() const { return m_tipPref; }

    int choice() const { return m_choice; }
    // 10, 15, 20, NO_TIP or CUSTOM.
    void choose(int choice);
    const QString &customText() const { return m_custom; }
    void setCustomText(const QString &text);

    double tipAmount() const;
    double tipPercentage() const;
    double payable() const { return m_grandTotal + tipAmount(); }

    // The currency and the amount with the outlet's decimal places.
    QString money(double amount) const;
    // What a percentage tile shows under its percentage.
    QString tileAmount(int percent) const { return money(percent * m_base / 100); }

    // tip_amount, tip_percentage and tip_preference, as the payment dialogs read them.
    QVariantMap result() const;

private:
    double m_grandTotal;
    double m_subTotal;
    QString m_currency;
    QString m_tipPref;
    double m_base;
    int m_choice = NONE;
    QString m_custom;
};

// One keystroke in the payment dialog's discount field recomputes the whole amount: 20 tax lines
// scaled, a payment-mode charge, cash rounding and the quick cash amounts. Measured against one
// bare settings read (KeyConst::retriveString), the smallest thing a recomputation does.
#include "BareRatio.h"
#include "checkout/SettlementTotals.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "platform/LegacyPrefs.h"
#include "platform/Platform.h"

#include <QMap>
#include <QStandardPaths>

namespace {

// Sets a percentage discount on one long-lived SettlementTotals, one text per iteration, and
// checks the payable amount and the tax list it leaves. These preferences hold nothing and ignore
// removals, so the run neither reads nor changes the user's own. main installs them before the
// database runner starts, and the runner is given fillSettlementSettings to store the rounding
// rule.
class SettlementBenchPrefs : public LegacyPrefs
{
public:
    QStringList keys() const override { return {}; }
    QVariant value(const QString &) const override { return {}; }
    void remove(const QString &) override { }
};

bool fillSettlementSettings()
{
    return KeyConst::saveString(SettingKey::RoundingInfo, QStringLiteral("{\"rule_tag\":1,\"val_interval\":0.05}"))
        && KeyConst::saveString(SettingKey::WeightAmount, QString());
}

void BM_DiscountKeystroke(benchmark::State &state)
{
    SettlementTotals totals;
    // The figures agree with each other: 20 taxes of 0.9% on 10000 are 90 each, 1800 together,
    // which makes the 11800.
    totals.grandTotal = 11800;
    totals.subTotal = 10000;
    totals.payable = totals.grandTotal;
    for (int i = 0; i < 20; ++i) {
        TaxInvoicePojo tax;
        tax.tax_id = QString::number(i + 1);
        tax.tax_name = QStringLiteral("Tax %1").arg(i + 1);
        tax.tax_per = QStringLiteral("0.9");
        tax.tax_value = QStringLiteral("90.0");
        totals.taxList.append(tax);
    }
    totals.roundOn = true;
    totals.paymentWiseCharges = QStringLiteral("enable");
    PaymentMode cash;
    cash.id = QStringLiteral("1");
    cash.type = QStringLiteral("Cash");
    cash.charge_per = QStringLiteral("1.5");
    totals.paymentMode = cash;
    totals.addCustomChips();
    // The timed step only sets the field's text, so the recomputation has to come from the
    // listening turned on here.
    totals.listen(true);
    totals.discountAsPercent();

    // Neighbouring texts differ, also from 12.5 back to 1, so each step is a real change of the
    // field.
    const QStringList keystrokes {
        QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("12."), QStringLiteral("12.5")};
    int next = 0;
    BareRatio::againstBare(
        state, [] { benchmark::DoNotOptimize(KeyConst::retriveString(SettingKey::RestId)); },
        [&] {
            totals.discountPerField.setText(keystrokes[next++ % keystrokes.size()]);
            benchmark::DoNotOptimize(totals.payable);
            return totals.payable > 0 && totals.discountedTaxList.size() == 20;
        });
}
BENCHMARK(BM_DiscountKeystroke);

} // namespace

int main(int argc, char **argv)
{
    QStandardPaths::setTestModeEnabled(true);
    Platform::setLegacyPrefs(std::make_unique<SettlementBenchPrefs>());
    return BareRatio::runOnOwnDatabase(argc, argv, fillSettlementSettings);
}

// A keystroke on the payment page's cash keypad: the tendered amount's recomputation and the
// page's redraw, against the recomputation alone on a state without a page. The redraw updates
// the widgets it has and creates none.
#include "BareRatio.h"
#include "catalog/DBPaymentType.h"
#include "checkout/PaymentDialog.h"
#include "ui/controls/KeyGrid.h"
#include "ui/controls/KeyPadKey.h"
#include "ui/controls/VelkoKeyPad.h"

#include <QApplication>
#include <QElapsedTimer>

namespace {

// Sends one key sequence to two payment states made from the same cart: one behind a shown
// PaymentDialog, the other a PaymentDialogState alone. Both must first get through startPayment,
// which leaves the custom amount chosen. The sequence opens with C, so each round drops the entry
// of the round before and ends at 1250.5, the cart's grand total. BareRatio::againstBare gets the
// bare round first and the page's round second, and the latter also reports whether its result is
// right.
const QStringList kPaymentKeys {QStringLiteral("C"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5"),
    QStringLiteral("0"), QStringLiteral("."), QStringLiteral("5")};

bool storePaymentTypes()
{
    for (const char *name : {"Cash", "Card", "UPI"}) {
        PaymentMode m;
        m.type = QString::fromLatin1(name);
        m.is_rounding = QStringLiteral("off");
        m.charge_per = QStringLiteral("0");
        m.foodcout_wallet = QStringLiteral("no");
        if (DBPaymentType::addType(m) <= 0)
            return false;
    }
    return true;
}

CheckoutMap paymentCart()
{
    CheckoutMap map;
    map.action = QStringLiteral("takeaway");
    map.grandTotal = 1250.5;
    map.subTotal = 1180;
    map.orderNo = QStringLiteral("ORD-1");
    return map;
}

// Past the 10 ms start, with the custom amount chosen.
bool startPayment(PaymentDialogState &s)
{
    s.initState();
    QElapsedTimer t;
    t.start();
    // The chips turn up only while events are processed, so this turns the event loop in slices of
    // up to 20 ms and gives up after 2 seconds. The check below then keeps last() from being
    // called on an empty list.
    while (s.amountChips.isEmpty() && t.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (s.amountChips.isEmpty())
        return false;
    s.chooseAmountChip(s.amountChips.last());
    return s.customAmount;
}

void BM_PaymentKeystroke(benchmark::State &state)
{
    PaymentDialog page(paymentCart(), nullptr, nullptr, nullptr);
    page.resize(1280, 800);
    page.show();
    PaymentDialogState bare(paymentCart(), nullptr);
    if (!startPayment(page.state()) || !startPayment(bare)) {
        state.SkipWithError("the payment page did not start");
        return;
    }
    page.redraw();
    QCoreApplication::processEvents();
    // Counted after the first redraw and its pending events, so a different count later comes from
    // the key presses.
    const qsizetype widgets = page.findChildren<QWidget *>().size();
    QString bareEntry;
    BareRatio::againstBare(
        state,
        [&] {
            for (const QString &key : kPaymentKeys) {
                // The bare side builds its text with KeyGrid::pressed and sets the field itself,
                // as it has no keypad to click.
                bareEntry = KeyGrid::pressed(bareEntry, key);
                bare.tenderedField.setText(bareEntry);
            }
            benchmark::DoNotOptimize(bare.changeDue);
        },
        [&] {
            for (const QString &key : kPaymentKeys)
                page.keyPad()->key(key)->click();
            return page.findChildren<QWidget *>().size() == widgets && page.state().tenderedField.text() == u"1250.5";
        });
    state.counters["keys"] = double(kPaymentKeys.size());
}

BENCHMARK(BM_PaymentKeystroke)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return BareRatio::runOnOwnDatabaseWith<QApplication>(argc, argv, storePaymentTypes);
}

#pragma once

#include "catalog/PaymentMode.h"

#include <QList>
#include <QRgb>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

class FitScrollArea;
class QLabel;
class QVBoxLayout;
class VelkoButton;
class VelkoTextController;
class VelkoTextField;
class velkoDropDown;

// What the two cancel dialogs (a server-held order's, and an order of the history) are made of.
namespace CancelFormParts {

struct Frame {
    QVBoxLayout *column; // the dialog's own: the bar, the form, the submit button
    QVBoxLayout *form; // inside the scroll area
    FitScrollArea *scroll;
};
// The title bar (its close box closes without a value) over a form that scrolls once it passes the
// window.
Frame frame(QWidget *dialog, const QString &title);
QLabel *text(const QString &text, bool bold = false, QRgb color = 0);
// "refund_amt: " and the amount, centred; the amount's label.
QLabel *refundRow(QVBoxLayout *form, const QString &amount, QRgb color = 0);
// The refund chips' area. It asks for the rows its chips wrap into at the widest the form can be
// on this screen: asked for in one long row, the dialog opened too short and left the reason field
// out of sight under the submit button.
class ChipRows : public QWidget
{
public:
    using QWidget::QWidget;
    void setWrapWidth(int width);
    QSize sizeHint() const override;

private:
    int m_wrap = 0;
};
// A chip per refund mode; a tap hands on its index and whether the chip is now chosen.
ChipRows *payModeChips(
    QWidget *owner, const QList<PaymentMode> &modes, std::function<void(int, bool)> choose, QList<QWidget *> &chips);
// The dialog's width on `screen`, between the context box's narrowest and widest, and the wrap
// width of its chips (none without refund modes) to match.
void fitScreen(QWidget *dialog, QSize screen, const FitScrollArea *scroll, ChipRows *chips);
struct ReasonFields {
    velkoDropDown *reason;
    VelkoTextField *other;
};
// The reason picker and, under it, the typed reason ("empty_reason" while blank).
ReasonFields reasonFields(
    QVBoxLayout *form, VelkoTextController *reason, VelkoTextController *other, std::function<void()> choose);
// Shows or hides the typed reason. Shown, it is scrolled into sight once the form has grown with
// it: a form already as tall as the window would otherwise keep it under the submit button.
void showOtherReason(FitScrollArea *scroll, QWidget *other, bool shown);
// The submit button below the form.
VelkoButton *submitButton(QVBoxLayout *column, std::function<void()> onTap);

} // namespace CancelFormParts

/*
 * Declares the tip prompt, a widget around a TipDialogState. Callers normally use open(), which
 * creates the dialog, waits for it and unpacks the answer; the accessors give direct reach to the
 * state and the controls.
 */
#pragma once

#include "checkout/TipDialogState.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QVariantMap>
#include <QWidget>
#include <optional>

class PlaceOrderProvider;
class QLabel;
class QPushButton;
class ScreenWatch;
class VelkoButton;
class VelkoButtonRed;
class VelkoTextField;

// Asks for a tip: 10, 15 or 20 per cent, a typed amount or none, with the payable amount.
class TipDialog : public QWidget
{
    Q_OBJECT
public:
    TipDialog(double grandTotal, double subTotal, const PlaceOrderProvider &provider, QWidget *context = nullptr,
        QWidget *parent = nullptr);

    // tip_amount, tip_percentage and tip_preference; none when closed without continuing.
    static QCoro::Task<std::optional<QVariantMap>> open(
        QWidget *context, double grandTotal, double subTotal, const PlaceOrderProvider &provider);

    // Read-only: a choice changes through the tiles, so the display cannot fall behind the state.
    const TipDialogState &state() const { return m_state; }
    // The 10, 15 and 20 per cent tiles.
    QList<QPushButton *> percentTiles() const { return m_percentTiles; }
    QPushButton *customTile() const { return m_customTile; }
    QPushButton *noTipTile() const { return m_noTipTile; }
    VelkoTextField *customField() const { return m_customField; }
    QLabel *payableLine() const { return m_payable; }
    VelkoButton *continueButton() const { return m_continue; }
    VelkoButtonRed *closeButton() const { return m_close; }

private:
    void fitScreen(QSize screen);
    void choose(int choice);
    void redraw();

    // Declared before m_watch and therefore built first, so the totals and the currency are in
    // place when the watch is created.
    TipDialogState m_state;
    ScreenWatch *m_watch;
    // In the order of kTipPercents, which redraw() relies on.
    QList<QPushButton *> m_percentTiles;
    QPushButton *m_customTile = nullptr;
    QPushButton *m_noTipTile = nullptr;
    VelkoTextField *m_customField = nullptr;
    QLabel *m_payable = nullptr;
    VelkoButton *m_continue = nullptr;
    VelkoButtonRed *m_close = nullptr;
};

/*
 * Declares the dialog that lets the user pick a payment type. Callers normally await open, which
 * builds the widget, shows it and unpacks the result; the accessors expose the current choice and
 * the controls of a dialog already built.
 */
#pragma once

#include "catalog/PaymentMode.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QPushButton;
class QScrollArea;
class QVBoxLayout;
class ScreenWatch;
class VelkoButton;
class VelkoButtonRed;

// Picks one payment type from the list it is handed.
class PaymentModeDialog : public QWidget
{
    Q_OBJECT
public:
    PaymentModeDialog(QList<PaymentMode> types, std::optional<PaymentMode> selected, QWidget *context = nullptr,
        QWidget *parent = nullptr);

    // The chosen type; none when closed without one.
    static QCoro::Task<std::optional<PaymentMode>> open(
        QWidget *context, QList<PaymentMode> types, std::optional<PaymentMode> selected = std::nullopt);

    // A reference into the dialog, valid only while the dialog lives; it changes with each row
    // clicked, before anything is submitted.
    const std::optional<PaymentMode> &selected() const { return m_selected; }
    QList<QPushButton *> rows() const { return m_rows; }
    VelkoButton *submitButton() const { return m_submit; }
    VelkoButtonRed *closeButton() const { return m_close; }

private:
    void fitScreen(QSize screen);
    void markSelected();
    void submit();

    // Fixed after construction, since the row handlers look their type up by index.
    QList<PaymentMode> m_types;
    std::optional<PaymentMode> m_selected;
    ScreenWatch *m_watch;
    // Null until the constructor has built the list; fitScreen uses it unchecked.
    QScrollArea *m_scroll = nullptr;
    QList<QPushButton *> m_rows;
    VelkoButton *m_submit = nullptr;
    VelkoButtonRed *m_close = nullptr;
};

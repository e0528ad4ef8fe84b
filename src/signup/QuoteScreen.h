/*
 * Declares the quote form's screen, whose state holds the values and does the requests while the
 * screen handles dialogs and closing.
 */
#pragma once

#include "signup/QuoteScreenState.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class AppScope;
class VelkoButton;
class VelkoForm;
class VelkoTextController;

// Asks the service for a commercial quote.
class QuoteScreen : public QWidget
{
    Q_OBJECT
public:
    explicit QuoteScreen(AppScope &scope, QWidget *parent = nullptr);
    QuoteScreenState &state() { return m_state; }
    VelkoForm *form() const { return m_form; }
    VelkoButton *submitButton() const { return m_submit; }

    QCoro::Task<void> openTypeDialog();
    QCoro::Task<void> openCountryDialog();
    QCoro::Task<void> submit();

private:
    // Call after changing the chosen type or country; the drop-downs do not follow m_state by
    // themselves.
    void showState();
    AppScope &m_scope;
    QuoteScreenState m_state;
    VelkoForm *m_form;
    VelkoTextController *m_typeCtrl;
    VelkoTextController *m_countryCtrl;
    VelkoButton *m_submit;
    // True while a quote is being sent.
    bool m_busy = false;
};

/*
 * Declares the deposit screen, which owns its state object and text controllers for life but
 * replaces its fields and buttons as it is redrawn. Pointers got from the accessors should
 * therefore be fetched again after a search or a turn of the screen, not kept.
 */
#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class AdvBankTransferState;
class AppScope;
class QPushButton;
class ReplyPages;
class VelkoForm;
class VelkoIconField;
class VelkoTextController;
class VelkoTextField;

// A bank deposit against the cash of a range of days, within 200 of what the days leave.
class AdvBankTransferScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AdvBankTransferScreen(AppScope &scope, QWidget *parent = nullptr);

    AdvBankTransferState &state() { return *m_state; }
    ReplyPages *pages() const { return m_pages; }
    VelkoIconField *startField() const { return m_startField; }
    VelkoIconField *endField() const { return m_endField; }
    // The text button in the date bar (landscape) or the button under it (portrait).
    QPushButton *searchButton() const { return m_search; }
    VelkoTextField *depositField() const { return m_deposit; }
    VelkoTextField *noteField() const { return m_noteField; }
    QPushButton *submitButton() const { return m_submit; }
    // A square counts as portrait: 800 by 800 gives true, 801 by 800 gives false.
    bool isPortrait() const { return width() <= height(); }
    QCoro::Task<void> submitClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildFrame();
    void rebuildTable();
    QWidget *dataRow(const Json &row, bool onlyTitle = false);
    QCoro::Task<void> selectDate(bool start);
    void showDates();

    AppScope &m_scope;
    AdvBankTransferState *m_state;
    VelkoTextController *m_startText;
    VelkoTextController *m_endText;
    VelkoTextController *m_depositText;
    VelkoTextController *m_noteText;
    QWidget *m_frame = nullptr;
    ReplyPages *m_pages = nullptr;
    QWidget *m_tablePage = nullptr;
    VelkoIconField *m_startField = nullptr;
    VelkoIconField *m_endField = nullptr;
    QPushButton *m_search = nullptr;
    // This and the three pointers to the deposit field, note field and submit button are null
    // until a table has been drawn.
    VelkoForm *m_form = nullptr;
    VelkoTextField *m_deposit = nullptr;
    VelkoTextField *m_noteField = nullptr;
    QPushButton *m_submit = nullptr;
    // The orientation the present frame was built for, not necessarily the present one.
    bool m_builtPortrait = true;
    // True from the confirmed answer until the reply is in; submitClick does nothing meanwhile.
    bool m_sending = false;
};

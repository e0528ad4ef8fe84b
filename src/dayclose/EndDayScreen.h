/*
 * Puts the close of the cash day on screen around one EndDayState, which holds the figures and the
 * checks. The widget itself keeps the pages, the text controllers, the fields and the buttons, and
 * hands them out through plain accessors. Submitting, counting the till, changing the opening and
 * closing are coroutines, so each can suspend and resume later from the event loop.
 */
#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

class AppScope;
class EndDayState;
class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class ReplyPages;
class VelkoTextController;
class VelkoTextField;

// The close of the cash day: the day's figures, the till counted or typed against the expected
// cash, the note a difference needs, and the close (or, in a blind close, the sign-out).
class EndDayScreen : public QWidget
{
    Q_OBJECT
public:
    explicit EndDayScreen(AppScope &scope, QWidget *parent = nullptr);

    EndDayState &state() { return *m_state; }
    ReplyPages *pages() const { return m_pages; }
    VelkoTextField *actualField() const { return m_actual; }
    VelkoTextField *expectedField() const { return m_expectedField; }
    VelkoTextField *differenceField() const { return m_differenceField; }
    VelkoTextField *noteField() const { return m_noteField; }
    QPushButton *submitButton() const { return m_submit; }
    QPushButton *summaryButton() const { return m_summary; }
    QPushButton *changeButton() const { return m_change; }
    // A square counts as portrait: 800 by 800 gives true.
    bool isPortrait() const { return height() >= width(); }
    QCoro::Task<void> submit();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    QWidget *sectionUI1();
    QWidget *sectionUI2();
    void addRow(QBoxLayout *to, const QString &label, const QString &value, QWidget *extra = nullptr);
    void showDifference();
    QCoro::Task<void> changeOpening();
    QCoro::Task<void> countTill();
    QCoro::Task<void> close();

    // Held by reference, so the scope has to outlive the screen.
    AppScope &m_scope;
    EndDayState *m_state;
    QString m_currency;
    ReplyPages *m_pages;
    QWidget *m_dayPage;
    QBoxLayout *m_boxes = nullptr;
    VelkoTextController *m_actualText;
    VelkoTextController *m_noteText;
    // The fields and buttons start as null, and their accessors return null until one is assigned.
    VelkoTextField *m_actual = nullptr;
    VelkoTextField *m_expectedField = nullptr;
    VelkoTextField *m_differenceField = nullptr;
    VelkoTextField *m_noteField = nullptr;
    QPushButton *m_submit = nullptr;
    QPushButton *m_summary = nullptr;
    QPushButton *m_change = nullptr;
    bool m_builtPortrait = true;
    bool m_sending = false;
};

#pragma once

#include "core/Json.h"
#include "itemmaster/MasterListState.h"

#include <QWidget>
#include <functional>
#include <optional>

class AppScope;
class QLabel;
class QVBoxLayout;
class ReplyPages;
class ScreenWatch;
class VelkoAddBtn;

// The list half of the item master's pattern, drawn: a title bar in portrait only (in landscape
// it stands in the menu's detail pane), then by load state the spinner, the no-network panel with
// its retry, or the add button over the rows in one scrolling body. The add button and a row's tap
// open the list's form as an alert dialog; what its close does to the list is the state's rule.
class MasterListScreen : public QWidget
{
    Q_OBJECT
public:
    struct Setup {
        QString titleKey;
        QString addKey;
        MasterListState::Read read;
        MasterListState::Options options;
        // One row of the list; the screen makes the whole row tappable unless the row takes its own taps.
        std::function<QWidget *(const Json &row)> row;
        bool rowTakesTaps = false;
        // Controls standing before the add button, in the same right-aligned line; none when unset.
        std::function<QWidget *()> actions;
        // The form for a row's record, or for none (adding). Taken over by the dialog.
        std::function<QWidget *(const std::optional<Json> &record, QWidget *context)> form;
        // False: the rows only show their record, a tap opens nothing.
        bool rowsOpenForm = true;
        // Made once and put at the start of the add button's row (a switch between two lists).
        std::function<QWidget *()> headerStart;
    };

    MasterListScreen(AppScope &scope, Setup setup, QWidget *parent = nullptr);
    ~MasterListScreen() override;

    // A text of a row, named `name`: plain text, wrapped (inside a word too long for the row),
    // and never lower than a finger.
    static QLabel *rowText(const QString &text, const QString &name);

    MasterListState &state() { return m_state; }
    QWidget *titleBar() const { return m_bar; }
    ReplyPages *body() const { return m_body; }
    VelkoAddBtn *addButton() const { return m_add; }
    // The row widgets, in list order.
    QList<QWidget *> rows() const;
    // Opens the form for `record` (none: adding) and applies the close rule; the row taps and the
    // add button come here.
    QCoro::Task<void> openForm(std::optional<Json> record);

private:
    void rebuild();
    void fitScreen(QSize screen);

    AppScope &m_scope;
    Setup m_setup;
    MasterListState m_state;
    ScreenWatch *m_watch = nullptr;
    QWidget *m_bar = nullptr;
    ReplyPages *m_body = nullptr;
    VelkoAddBtn *m_add = nullptr;
    QVBoxLayout *m_rows = nullptr;
};

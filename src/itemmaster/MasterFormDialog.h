#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;
class QVBoxLayout;
class VelkoTextField;
class ScreenWatch;
class VelkoButton;
class VelkoButtonRed;
class VelkoForm;

// The form half of the item master's pattern: the add or modify title, the done (and delete) icons
// in the title bar and the same actions as foot buttons, a scrolling VelkoForm whose validators run
// only on saving, the delete question naming the record, and the reply step ("msg" shown; `success`
// the number 1 closes the dialog with true). A form puts its fields into body() and says how it
// sends; whether it can delete is an option.
class MasterFormDialog : public QWidget
{
    Q_OBJECT
public:
    struct Setup {
        QString addTitleKey;
        QString modifyTitleKey;
        bool modifying = false;
        bool deletable = false; // only while modifying
        QString recordName; // the delete question's "{{tag}}"
        QString addButtonKey = QStringLiteral("txt_add"); // the foot button while adding
        // After the fields saved: a last check that may refuse (true goes on to the send).
        std::function<bool()> checkBeforeSend;
        // Before the delete question: a check that may refuse (true goes on to the question).
        std::function<bool()> checkBeforeDelete;
        // The request of a save, or of a delete for `isDel`; the reply.
        std::function<QCoro::Task<Json>(bool isDel)> send;
        // The reply step; none: MasterFormStep::replied. True closes the dialog with true.
        std::function<bool(const Json &reply)> replied;
    };

    MasterFormDialog(Setup setup, QWidget *context, QWidget *parent = nullptr);
    ~MasterFormDialog() override;

    VelkoForm *form() const { return m_form; }
    QVBoxLayout *body() const { return m_body; }
    QToolButton *doneIcon() const { return m_done; }
    QToolButton *deleteIcon() const { return m_deleteIcon; }
    VelkoButton *saveButton() const { return m_save; }
    VelkoButtonRed *deleteButton() const { return m_delete; }
    bool isPortrait() const;
    // The most characters a name takes: as many as the service's name fields hold.
    static constexpr int NAME_MAX_LENGTH = 100;
    // The pieces every form of the item master is made of: a section heading, and a one-line text
    // that saving refuses while empty, with `emptyKey`'s message (at most NAME_MAX_LENGTH long).
    static QLabel *heading(const QString &text);
    static VelkoTextField *requiredLine(const QString &label, const QString &value, const char *emptyKey,
        std::function<void(const QString &)> save);
    // Rows came or went: the dialog grows or shrinks with them, up to the window.
    void contentChanged();
    // Called whenever the window turns, and once at the start.
    void setOnTurn(std::function<void(bool portrait)> onTurn);
    // A form whose state is made after this base sets its send and check here.
    void setSend(std::function<QCoro::Task<Json>(bool isDel)> send) { m_setup.send = std::move(send); }
    void setCheckBeforeSend(std::function<bool()> check) { m_setup.checkBeforeSend = std::move(check); }
    void setCheckBeforeDelete(std::function<bool()> check) { m_setup.checkBeforeDelete = std::move(check); }
    void setReplied(std::function<bool(const Json &)> replied) { m_setup.replied = std::move(replied); }

    void saveClicked();
    QCoro::Task<void> deleteClicked();

private:
    QCoro::Task<void> runSend(bool isDel);
    void fitScreen(QSize screen);

    Setup m_setup;
    ScreenWatch *m_watch = nullptr;
    VelkoForm *m_form = nullptr;
    QWidget *m_scroll = nullptr;
    QVBoxLayout *m_body = nullptr;
    QToolButton *m_done = nullptr;
    QToolButton *m_deleteIcon = nullptr;
    VelkoButton *m_save = nullptr;
    VelkoButtonRed *m_delete = nullptr;
    std::function<void(bool)> m_onTurn;
    bool m_sending = false;
};

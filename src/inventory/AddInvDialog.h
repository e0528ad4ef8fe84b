#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

class VelkoButton;
class VelkoButtonRed;
class VelkoTextField;

// The question before stock lines are posted: the caller's message, a red button with the caller's
// label ("no") and "txt_yes" ("yes"), and when asked a note that travels with the post.
class AddInvDialog : public QWidget
{
    Q_OBJECT
public:
    struct Answer {
        QString btn; // "yes" or "no"
        QString note; // "" when no note was offered or typed
    };

    AddInvDialog(const QString &message, const QString &noLabel, bool withNote, QWidget *context = nullptr,
        QWidget *parent = nullptr);

    // Nothing when it is closed by a tap outside.
    static QCoro::Task<std::optional<Answer>> ask(QWidget *context, QString message, QString noLabel, bool withNote);

    VelkoButtonRed *noButton() const { return m_no; }
    VelkoButton *yesButton() const { return m_yes; }
    VelkoTextField *noteField() const { return m_note; }

private:
    void answer(const QString &btn);

    VelkoButtonRed *m_no = nullptr;
    VelkoButton *m_yes = nullptr;
    VelkoTextField *m_note = nullptr;
};

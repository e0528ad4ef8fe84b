#pragma once

#include "core/AmountInput.h"
#include "ui/fields/VelkoFormField.h"
#include "ui/theme/VelkoIcons.h"

#include <QFont>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QValidator;
class VelkoFieldFrame;
class VelkoTextController;

// The labelled form field.
class VelkoTextField : public QWidget, public VelkoFormField
{
    Q_OBJECT
public:
    struct Options {
        VelkoTextController *ctrl = nullptr;
        QString val; // initial text, only without ctrl
        QString hintTxt;
        QString preTxt;
        QWidget *iconData = nullptr;
        QWidget *suffix = nullptr;
        std::optional<VelkoIcons::Kind> suffixIcon;
        Qt::InputMethodHints textInputType = Qt::ImhNone;
        QValidator *inputFormatter = nullptr; // the field takes ownership
        // An amount, quantity, percentage or weight: a typed text it refuses stays shown with its
        // message under the field, and neither `ctrl` nor `onChange` hears it.
        std::optional<AmountInput> amount;
        bool isPwd = false;
        bool isReadOnly = false;
        bool autofocus = false;
        int minLine = 0; // 0: none
        int maxLine = 0; // 0: none; above 1 gives a multi-line field
        int maxLen = 0; // 0: none
        std::optional<QFont> txtStyle;
        Qt::Alignment txtAlign = Qt::AlignLeading;
        bool txtCap = false; // automatic capitalisation
        std::function<void(const QString &)> onChange;
        std::function<void()> onClick;
        std::function<void(const QString &)> savelVal;
        std::function<std::optional<QString>(const QString &)> validatorFun;
    };

    explicit VelkoTextField(const QString &label);
    VelkoTextField(const QString &label, Options options, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    bool validate() override;
    void save() override;
    QString error() const;
    // The message of a typed amount the field refused; empty while its text stands.
    QString refusal() const { return m_refusal; }
    // The text the field stands for: the last one it accepted while it shows a refused one.
    QString acceptedText() const;
    // The first shown field under `root` that holds a refused amount, focused so staff see it;
    // a step that reads the fields goes no further while there is one.
    static VelkoTextField *refusedIn(QWidget *root);
    QLineEdit *lineEdit() const { return m_line; }
    QPlainTextEdit *textEdit() const { return m_multi; }
    QWidget *editor() const;
    VelkoFieldFrame *frame() const { return m_frame; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void edited(const QString &text);
    // `text` stands: a refusal shown before it goes.
    void accept(const QString &text);
    // Hands `text` on to the controller, and checks it again while a message shows.
    void follow(const QString &text);
    Options m_opt;
    QPointer<VelkoTextController> m_ctrl;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_multi = nullptr;
    VelkoFieldFrame *m_frame = nullptr;
    bool m_syncing = false;
    QString m_refusal;
    QString m_accepted;
};

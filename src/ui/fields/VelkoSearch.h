#pragma once

#include "ui/fields/VelkoFormField.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class VelkoTextController;

// The rounded search field. Searching runs only from its button or the keyboard's Enter; the
// control filters nothing itself: callers read the controller.
class VelkoSearch : public QWidget, public VelkoFormField
{
    Q_OBJECT
public:
    struct Options {
        bool fillClr = false;
        std::optional<QString> hintTxt; // default the translated txt_search
        std::function<void()> searchClick;
        QWidget *suffix = nullptr;
        Qt::InputMethodHints txtInputType = Qt::ImhNone;
        std::function<std::optional<QString>(const QString &)> validatorFun;
    };
    explicit VelkoSearch(VelkoTextController *ctrl);
    VelkoSearch(VelkoTextController *ctrl, Options options, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }
    QPushButton *searchButton() const { return m_button; }
    QLabel *leadingIcon() const { return m_icon; }
    bool validate() override;
    void save() override { }
    QString error() const;

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    Options m_opt;
    QPointer<VelkoTextController> m_ctrl;
    QLineEdit *m_edit = nullptr;
    QPushButton *m_button = nullptr;
    QLabel *m_icon = nullptr;
    QLabel *m_error = nullptr;
};

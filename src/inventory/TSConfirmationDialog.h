#pragma once

#include "inventory/TransferState.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

class VelkoButton;
class VelkoForm;
class VelkoRadio;
class VelkoTextField;

// The question before a transfer is posted: whether raw material is consumed ("txt_yes" marked at
// first) and a comment, which must not be empty.
class TSConfirmationDialog : public QWidget
{
    Q_OBJECT
public:
    TSConfirmationDialog(const QString &title, QWidget *context = nullptr, QWidget *parent = nullptr);

    // {cmt, inv}, or nothing when it is closed.
    static QCoro::Task<std::optional<TransferState::Confirmation>> ask(QWidget *context, QString title);

    VelkoRadio *yesRadio() const { return m_yes; }
    VelkoRadio *noRadio() const { return m_no; }
    VelkoTextField *commentField() const { return m_comment; }
    VelkoButton *submitButton() const { return m_submit; }

private:
    void choose(bool consume);
    void submit();

    bool m_consume = true;
    VelkoForm *m_form = nullptr;
    VelkoRadio *m_yes = nullptr;
    VelkoRadio *m_no = nullptr;
    VelkoTextField *m_comment = nullptr;
    VelkoButton *m_submit = nullptr;
};

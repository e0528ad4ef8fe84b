#pragma once

#include "ui/dialogs/CustomTextDialog.h"

#include <QCoro/QCoroTask>
#include <optional>

// A free note for a cart line, of DishOrderPojo::COMMENT_MAX characters at most. Submit hands back
// the text as it stands, also an empty one (which clears the note); close, the title bar and a tap
// outside hand back nothing.
class NoteDialog : public CustomTextDialog
{
    Q_OBJECT
public:
    static constexpr int LEAST_LINES = 5;
    static constexpr int MOST_LINES = 7;

    NoteDialog(const QString &note, QWidget *context = nullptr, QWidget *parent = nullptr);
    static QCoro::Task<std::optional<QString>> open(QWidget *context, const QString &note);

private:
    void fitLines();
};

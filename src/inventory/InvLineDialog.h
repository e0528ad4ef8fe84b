#pragma once

#include "inventory/InvLineOutcome.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

class QToolButton;
class QVBoxLayout;
class ScreenWatch;
class VelkoRadio;
class VelkoTextField;

// The frame the stock and recipe line dialogs share: the title bar with the delete action (only
// while editing) and the confirm tick, the form under it, and the fields they are made of. Checks
// run only on confirm, their messages under the field. Enter confirms from any field (Shift+Enter
// starts a new line of the comment); Space on a date field opens its picker.
class InvLineDialog : public QWidget
{
    Q_OBJECT
public:
    using Unit = QPair<QString, QString>; // id, name

    QToolButton *confirmIcon() const { return m_confirm; }
    QToolButton *deleteIcon() const { return m_delete; } // nullptr unless editing

    // The tick: the checks, then the new line. The delete action: `deleteText`.
    void confirm();
    void remove();

protected:
    // Translation keys of the messages under the quantity and the comment; empty where they pass.
    struct Problems {
        QString quantity;
        QString comment;
        bool any() const { return !quantity.isEmpty() || !comment.isEmpty(); }
    };

    InvLineDialog(bool edit, QString deleteText, QWidget *context, QWidget *parent);
    ~InvLineDialog() override;

    // The title bar, once the dialog knows its title.
    void addTitleBar(const QString &title);

    QVBoxLayout *body() const { return m_body; }
    // Digits only; keeps a line for its message.
    VelkoTextField *quantityField(const QString &value);
    // Read only, with a calendar; a tap (or Space) runs `pick`.
    VelkoTextField *dateField(
        const char *labelKey, const char *hintKey, const QString &text, std::function<void()> pick);
    // An amount of money as the outlet writes it; a lone point stands for none and passes.
    VelkoTextField *priceField(const QString &label, const char *hintKey, const QString &value);
    VelkoTextField *textField(const char *labelKey, const char *hintKey, const QString &value);
    // One to three lines; keeps a line for its message.
    VelkoTextField *commentField(const QString &value);
    // The "select_unit" caption and one radio per unit; a tap selects it and runs `choose`.
    QWidget *unitChoice(const QList<Unit> &units, const QString &selected, std::function<void(const QString &)> choose);
    // The same over a form model's `units()` (each with its `id` and `name`) and its `unitId`.
    template <class Model>
    QWidget *unitChoiceOf(Model &model)
    {
        QList<Unit> units;
        for (const auto &u : model.units())
            units.append({u.id, u.name});
        return unitChoice(units, model.unitId, [&model](const QString &id) { model.unitId = id; });
    }
    const QList<VelkoRadio *> &unitRadios() const { return m_radios; }

    // The shown fields' texts into the form model (a hidden field keeps what the model opened with).
    virtual void collect() = 0;
    virtual Problems problems() const = 0;
    // The new line, as the dialog closes with it.
    virtual QVariant line() const = 0;

    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void fitScreen(QSize screen);
    void edited();
    void showProblems();
    void dropFocus();

    bool m_edit;
    QString m_deleteText;
    bool m_checked = false; // messages show from the first confirm on
    VelkoTextField *m_quantityField = nullptr;
    VelkoTextField *m_commentField = nullptr;
    QPointer<QWidget> m_context; // only while building
    ScreenWatch *m_watch = nullptr;
    QVBoxLayout *m_body = nullptr;
    QWidget *m_scroll = nullptr;
    QToolButton *m_confirm = nullptr;
    QToolButton *m_delete = nullptr;
    QWidget *m_comment = nullptr;
    QList<QPair<QWidget *, std::function<void()>>> m_pickers;
    QList<VelkoRadio *> m_radios;
};

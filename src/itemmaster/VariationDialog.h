#pragma once

#include "core/Json.h"
#include "itemmaster/VariationDialogState.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <optional>

class QHBoxLayout;
class QVBoxLayout;
class VelkoCheckBox;

// The item's variation groups: chips for the "Single" groups (variations) and the "Multi" ones
// (add-ons), a tick row per group of the shown kind, "Close" (no result) and "Submit" (the ids
// ticked, in the order ticked).
class VariationDialog : public QWidget
{
    Q_OBJECT
public:
    VariationDialog(QStringList assigned, Json groups, QWidget *context, QWidget *parent = nullptr);
    static QCoro::Task<std::optional<QStringList>> pick(QWidget *context, QStringList assigned, Json groups);

    VariationDialogState &state() { return *m_state; }
    QList<QWidget *> chips() const { return m_chips; }
    const QList<VelkoCheckBox *> &rows() const { return m_rows; }
    QWidget *closeButton() const { return m_close; }
    QWidget *submitButton() const { return m_submit; }

private:
    void redraw();

    QWidget *m_context;
    VariationDialogState *m_state;
    QHBoxLayout *m_chipRow;
    QList<QWidget *> m_chips;
    QVBoxLayout *m_list;
    QList<VelkoCheckBox *> m_rows;
    QWidget *m_close;
    QWidget *m_submit;
};

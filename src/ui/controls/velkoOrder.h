#pragma once

#include <QBoxLayout>
#include <QList>
#include <QString>
#include <QWidget>

// Label and value rows of order totals.
namespace velkoOrder {

// The label takes the remaining width, the value its natural width; both size 18.
QWidget *calRow(const QString &label, const QString &value);
// As calRow, with a smaller note under the label.
QWidget *calPointRow(const QString &label, const QString &value, const QString &note);

// One row for each of `rows` ({label, value, note}: calPointRow for a row with a note), each named `name`.
template <typename Row> void addCalRows(QBoxLayout *to, const QList<Row> &rows, const QString &name)
{
    for (const Row &r : rows) {
        QWidget *w = r.note.isEmpty() ? calRow(r.label, r.value) : calPointRow(r.label, r.value, r.note);
        w->setObjectName(name);
        to->addWidget(w);
    }
}

} // namespace velkoOrder

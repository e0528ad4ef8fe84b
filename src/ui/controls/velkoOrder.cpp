/*
 * Lays out one label and value line of order totals. Both public functions go through row, where a
 * null note pointer means a plain line and a set one puts a smaller text under the label.
 */
#include "ui/controls/velkoOrder.h"

#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QLabel *text(const QString &t, int px, const QColor &c)
{
    auto *l = new QLabel(t);
    l->setTextFormat(Qt::PlainText);
    l->setFont(ColorHelper::font(px));
    l->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(c.name()));
    return l;
}

QWidget *row(const QString &label, const QString &value, const QString *note)
{
    const VelkoTheme &t = ColorHelper::theme();
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 4, 0, 4);
    l->setSpacing(12);
    if (note) {
        auto *col = new QVBoxLayout;
        col->setSpacing(0);
        col->addWidget(text(label, 18, t.text));
        col->addWidget(text(*note, 14, t.hint));
        l->addLayout(col, 1);
    } else {
        QLabel *lab = text(label, 18, t.text);
        // Only a label without a note may wrap; beside a note it stays on one line.
        lab->setWordWrap(true);
        l->addWidget(lab, 1);
    }
    QLabel *val = text(value, 18, t.text);
    val->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    // Keeps the value level with the first line when the label side is taller.
    l->addWidget(val, 0, Qt::AlignTop);
    return w;
}
} // namespace

namespace velkoOrder {

QWidget *calRow(const QString &label, const QString &value)
{
    return row(label, value, nullptr);
}

QWidget *calPointRow(const QString &label, const QString &value, const QString &note)
{
    return row(label, value, &note);
}

} // namespace velkoOrder

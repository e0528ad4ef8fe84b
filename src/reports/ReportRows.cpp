/*
 * Builds the rows of a report from wrapping labels that are all made by one helper. Report_Item
 * and Report_Dish also share a layout, in which the first label stretches and the second keeps its
 * own width. Report_Title lays itself out, with its own fonts and no minimum height.
 */
#include "reports/ReportRows.h"

#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr int reportRowFont = 18;
// A finger's height: the rows are read and tapped on a touch screen.
constexpr int reportRowHeight = 40;

QLabel *reportRowLabel(const QString &text, Qt::Alignment align)
{
    // Made without a parent: the row's layout adopts the label when it is added.
    auto *label = new QLabel(text);
    label->setFont(ColorHelper::font(reportRowFont));
    label->setWordWrap(true);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    // Plain text: names and figures are the service's and may hold anything.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QHBoxLayout *reportRowLayout(QWidget *row, QLabel *start, QLabel *end, int below)
{
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, below);
    l->setSpacing(5);
    l->addWidget(start, 1);
    l->addWidget(end, 0);
    // The margin comes on top of the height, so the text keeps its 40 pixels: a margin of 10 makes
    // the row at least 50 high.
    row->setMinimumHeight(reportRowHeight + below);
    return l;
}

} // namespace

Report_Item::Report_Item(const QString &label, const QString &value, bool margin, QWidget *parent)
    : QWidget(parent)
    , m_label(reportRowLabel(label, Qt::AlignLeading))
    , m_value(reportRowLabel(value, Qt::AlignTrailing))
{
    m_label->setObjectName(QStringLiteral("reportLabel"));
    m_value->setObjectName(QStringLiteral("reportValue"));
    reportRowLayout(this, m_label, m_value, margin ? 10 : 0);
}

QString Report_Dish::nameText(const QString &name, const QString &subLine)
{
    // Blanks are trimmed for the test only; a sub-line that is shown keeps its own.
    if (subLine.trimmed().isEmpty())
        return name;
    return name + u'\n' + subLine;
}

Report_Dish::Report_Dish(const QString &name, const QString &value, const QString &subLine, QWidget *parent)
    : QWidget(parent)
    , m_name(reportRowLabel(nameText(name, subLine), Qt::AlignLeading))
    , m_value(reportRowLabel(value, Qt::AlignTrailing))
{
    m_name->setObjectName(QStringLiteral("reportLabel"));
    m_value->setObjectName(QStringLiteral("reportValue"));
    reportRowLayout(this, m_name, m_value, 15);
}

Report_Title::Report_Title(const QString &label, const QString &value, QWidget *parent)
    : QWidget(parent)
    , m_label(reportRowLabel(label, Qt::AlignLeading))
{
    m_label->setObjectName(QStringLiteral("reportTitle"));
    m_label->setFont(ColorHelper::font(16, true));
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 8, 0, 10);
    l->setSpacing(5);
    l->addWidget(m_label, 1);
    // Tests for null, not for empty: the default argument makes no value label and leaves value()
    // null, while an empty string that is not null still gets its label.
    if (!value.isNull()) {
        m_value = reportRowLabel(value, Qt::AlignTrailing);
        m_value->setObjectName(QStringLiteral("reportValue"));
        m_value->setFont(ColorHelper::font(16));
        l->addWidget(m_value);
    }
}

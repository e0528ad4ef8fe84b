/*
 * Builds a list sized to its rows and finishes the dialog with the tapped row's text. The index is
 * not passed on, so a caller cannot tell two rows with the same text apart.
 */
#include "ui/alerts/ListDialog.h"

#include "ui/alerts/AlertParts.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/ColorHelper.h"

#include <QListWidget>
#include <QVBoxLayout>

ListDialog::ListDialog(const QStringList &items, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_list(new QListWidget)
{
    const VelkoTheme &t = ColorHelper::theme();
    AlertParts::fitWidth(this, context);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 8, 0, 8);
    m_list->setFont(ColorHelper::font(18));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setStyleSheet(QStringLiteral("QListWidget{background:transparent;color:%1;}"
                                         "QListWidget::item{min-height:48px;padding:0 8px;border-bottom:1px solid %2;}"
                                         "QListWidget::item:selected,QListWidget::item:hover{background:%3;color:%1;}")
                              .arg(t.text.name(), t.divider.name(), t.splash.name(QColor::HexArgb)));
    m_list->addItems(items);
    // Up to eight rows show and the rest scroll. Each counts 49 pixels, 48 of minimum height and 1
    // of border: 3 rows give 151, 20 rows give 396.
    const int rows = qMin(int(items.size()), 8);
    m_list->setFixedHeight(qMax(rows, 1) * 49 + 4);
    // Replaces the 53 just set for an empty list.
    if (items.isEmpty())
        m_list->setFixedHeight(48);
    connect(m_list, &QListWidget::itemClicked, this,
        [this](QListWidgetItem *item) { VelkoDialog::finish(this, item->text()); });
    l->addWidget(m_list);
}

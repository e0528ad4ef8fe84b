/*
 * Builds the row once; afterwards only the visibility of the divider and pane and the screen
 * inside the pane change.
 */
#include "ui/controls/MenuPaneSplit.h"

#include "ui/theme/ColorHelper.h"

#include <QVBoxLayout>

MenuPaneSplit::MenuPaneSplit(QWidget *menu)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    addWidget(menu, 3);
    m_divider = new QWidget;
    m_divider->setFixedWidth(1);
    m_divider->setStyleSheet(QStringLiteral("background:%1;").arg(ColorHelper::color(ColorHelper::DIVIDERCLR).name()));
    addWidget(m_divider);
    m_pane = new QWidget;
    auto *paneLayout = new QVBoxLayout(m_pane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    addWidget(m_pane, 7);
}

void MenuPaneSplit::showPane(bool landscape)
{
    // The detail is kept while its pane is hidden and comes back with it.
    m_divider->setVisible(landscape);
    m_pane->setVisible(landscape);
}

void MenuPaneSplit::showDetail(QWidget *detail)
{
    if (m_detail) {
        // Hiding comes first because deletion waits for the event loop, and a hidden widget takes
        // no room beside the new one.
        m_detail->hide();
        m_detail->deleteLater();
    }
    m_detail = detail;
    m_pane->layout()->addWidget(m_detail);
}

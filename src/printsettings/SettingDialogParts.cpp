#include "printsettings/SettingDialogParts.h"

#include "ui/controls/FitScrollArea.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QLayout>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace SettingDialogParts {

QVBoxLayout *titled(QWidget *dialog, const QString &title, QWidget *context, int margin, int spacing)
{
    auto *l = new QVBoxLayout(dialog);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP(title, context));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(margin, margin, margin, margin);
    body->setSpacing(spacing);
    l->addLayout(body, 1);
    return body;
}

QScrollArea *scroller(QWidget *content)
{
    auto *scroll = new FitScrollArea;
    if (content->objectName().isEmpty())
        content->setObjectName(QStringLiteral("settingRows"));
    scroll->setStyleSheet(QStringLiteral("QScrollArea,#qt_scrollarea_viewport,#%1{background:transparent;}")
                              .arg(content->objectName()));
    scroll->setWidget(content);
    return scroll;
}

QScrollArea *wrappingScroller(QWidget *content)
{
    // Rows of chips wrap: the area asks the height they need at its width, so every row shows.
    class WrappingScrollArea : public FitScrollArea
    {
    public:
        bool hasHeightForWidth() const override { return widget() && widget()->hasHeightForWidth(); }
        int heightForWidth(int width) const override
        {
            if (!hasHeightForWidth())
                return FitScrollArea::heightForWidth(width);
            const int frame = 2 * frameWidth();
            return widget()->heightForWidth(qMax(0, width - frame)) + frame;
        }
    };
    auto *scroll = new WrappingScrollArea;
    content->setObjectName(content->objectName().isEmpty() ? QStringLiteral("settingRows") : content->objectName());
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea,#qt_scrollarea_viewport,#%1{background:transparent;}").arg(content->objectName()));
    scroll->setWidget(content);
    return scroll;
}

QToolButton *removeButton(std::function<void()> onTap)
{
    auto *remove = new QToolButton;
    remove->setIcon(VelkoIcons::icon(VelkoIcons::Close, ColorHelper::color(ColorHelper::REDCLR), 20));
    remove->setIconSize(QSize(20, 20));
    remove->setMinimumSize(44, 44);
    remove->setAutoRaise(true);
    remove->setCursor(Qt::PointingHandCursor);
    QObject::connect(remove, &QToolButton::clicked, remove, std::move(onTap));
    return remove;
}

void clearRows(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

void rowsAdded(QScrollArea *scroller)
{
    QWidget *content = scroller->widget();
    for (QWidget *row : content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!row->isHidden() || !row->testAttribute(Qt::WA_WState_ExplicitShowHide))
            row->show();
    content->updateGeometry();
    scroller->updateGeometry();
}

void fitBox(QWidget *dialog, QSize screen)
{
    const QSizeF s(screen);
    const int most = int(s.width() - 32);
    dialog->setMinimumWidth(qMin(most, int(DimenHelper::contextBoxWidth(s, QStringLiteral("min")))));
    dialog->setMaximumWidth(
        qMax(dialog->minimumWidth(), qMin(most, int(DimenHelper::contextBoxWidth(s, QStringLiteral("max"))))));
}

void fitDialog(QWidget *dialog, QSize screen)
{
    const QSizeF s(screen);
    const int most = int(s.width() - 32);
    dialog->setMinimumWidth(qMin(most, int(DimenHelper::minDialogWidth(s))));
    dialog->setMaximumWidth(
        qMax(dialog->minimumWidth(), qMin(most, int(DimenHelper::contextBoxWidth(s, QStringLiteral("max"))))));
}

} // namespace SettingDialogParts

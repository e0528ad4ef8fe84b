/*
 * Builds the shared pieces of the settings dialogs and fits them to their rows and to the screen.
 * A dialog fills the layout titled() returns and calls one of the fit functions with the screen
 * size. Rows are replaced in a fixed order: clearRows() hides and releases the old ones, new ones
 * are added, then rowsAdded() shows them. countSheet() stands apart as a complete sheet that
 * returns the tapped choice.
 */
#include "printsettings/SettingDialogParts.h"

#include "ui/controls/FitScrollArea.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace SettingDialogParts {

// The outer layout has no margins, so the title bar reaches the edges and only the body is inset.
// The dialog must not have a layout yet, as Qt gives a widget only one.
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

// The style rule finds the content by its object name, so a nameless one gets a default first. A
// name already set, such as "emailRows", is kept.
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

ChipRowsScroller::ChipRowsScroller(QWidget *content)
{
    content->setObjectName(content->objectName().isEmpty() ? QStringLiteral("settingRows") : content->objectName());
    setStyleSheet(
        QStringLiteral("QScrollArea,#qt_scrollarea_viewport,#%1{background:transparent;}").arg(content->objectName()));
    setWidget(content);
}

void ChipRowsScroller::setRowWidth(int width)
{
    m_rowWidth = width;
    updateGeometry();
}

// Until a width is set, or without content whose height depends on its width, the base hint
// stands. With a row width of 400, a base width of 900, a frame of 1 and a scroll bar of 16, the
// chips are measured at 400 - 2 - 16 = 382; if they need 120 there, the hint is 400 by 122.
QSize ChipRowsScroller::sizeHint() const
{
    const QSize oneRow = FitScrollArea::sizeHint();
    const QWidget *content = widget();
    if (!content || !content->hasHeightForWidth() || m_rowWidth <= 0)
        return oneRow;
    // The rows as they wrap at the width the dialog gives them, its scroll bar set aside.
    const int frame = 2 * frameWidth();
    const int width = qMin(oneRow.width(), m_rowWidth);
    const int inside = qMax(0, width - frame - verticalScrollBar()->sizeHint().width());
    return QSize(width, content->heightForWidth(inside) + frame);
}

QSize ChipRowsScroller::minimumSizeHint() const
{
    // A short screen may leave one row: the rest scroll.
    const QSize least = FitScrollArea::minimumSizeHint();
    const QWidget *content = widget();
    if (!content)
        return least;
    // Takes the smaller height: a base minimum of 200, with content that can shrink to 48 and a
    // frame of 1, gives 50.
    return QSize(least.width(), qMin(least.height(), content->minimumSizeHint().height() + 2 * frameWidth()));
}

ChipRowsScroller *wrappingScroller(QWidget *content)
{
    return new ChipRowsScroller(content);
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

// Each row must be a single widget: a spacer has none and is just deleted, and widgets inside a
// nested layout would not be reached.
void clearRows(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // The row stays a child of the content until its deletion runs; this explicit hide
            // keeps rowsAdded() from showing it again.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

void rowsAdded(QScrollArea *scroller)
{
    QWidget *content = scroller->widget();
    // A new row is hidden too, but show() or hide() was not yet called on it, so the attribute is
    // unset. Rows hidden on purpose, such as those clearRows() took out, have it set and stay
    // hidden.
    for (QWidget *row : content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!row->isHidden() || !row->testAttribute(Qt::WA_WState_ExplicitShowHide))
            row->show();
    content->updateGeometry();
    scroller->updateGeometry();
}

// The screen edge wins over the box widths: on a screen 360 wide the limit is 328, so box widths
// of 400 and 500 both become 328. The outer qMax keeps the maximum from falling below the minimum.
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

QLabel *rowText(const QString &text, int size, const QColor &colour, bool bold)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(ColorHelper::font(size, bold));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color:%1;").arg(colour.name()));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QCoro::Task<std::optional<QString>> countSheet(
    QWidget *context, QString title, QStringList counts, QString stored, QString objectPrefix)
{
    auto *sheet = new QWidget;
    auto *l = new QVBoxLayout(sheet);
    l->setContentsMargins(0, 0, 0, 10);
    l->addWidget(velkoAppBar::velkoAP(title, context, nullptr, [sheet] { VelkoDialog::pop(sheet); }));
    for (const QString &choice : counts) {
        auto *b = new QPushButton(choice);
        b->setObjectName(objectPrefix + choice);
        b->setFlat(true);
        b->setMinimumHeight(56);
        b->setFont(ColorHelper::font(20));
        // Compared as text; a stored value missing from the counts leaves all of them in the plain
        // colour.
        const QColor colour = choice == stored ? ColorHelper::color(ColorHelper::BASECLR) : ColorHelper::theme().text;
        b->setStyleSheet(QStringLiteral("QPushButton{border:none;color:%1;}").arg(colour.name()));
        QObject::connect(b, &QPushButton::clicked, sheet, [sheet, choice] { VelkoDialog::finish(sheet, choice); });
        l->addWidget(b);
    }
    co_return velkoAlert::asText(co_await velkoAlert::openBottomSheetDialog(context, sheet));
}

} // namespace SettingDialogParts

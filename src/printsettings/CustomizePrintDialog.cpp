/*
 * Lists the print layout switches in a scrolling dialog, after a short stage that shows a loading
 * text. The constructor builds the loading text and starts loadSoon, which waits, has m_state read
 * the settings and calls rebuild a second time to put the rows in place. From then on each switch
 * goes straight to m_state.flip and no further rebuild takes place. Screen changes reach fitScreen
 * through the ScreenWatch.
 */
#include "printsettings/CustomizePrintDialog.h"

#include "core/AppLocalizations.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/velkoCustom.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

CustomizePrintDialog::CustomizePrintDialog(QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
{
    m_watch->setFallback(context);
    auto *l = AlertParts::barColumn(this, tr_("customize_your_printer"), context);
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(10, 10, 10, 10);
    l->addLayout(m_body, 1);
    rebuild();
    fitScreen(m_watch->screen());
    loadSoon();
}

QWidget *CustomizePrintDialog::part(const QString &name) const
{
    if (!m_content)
        return nullptr;
    // findChild looks only at descendants, so the content widget itself is compared first; without
    // that the "loading" label, which is the content, would not be found.
    return m_content->objectName() == name ? m_content : m_content->findChild<QWidget *>(name);
}

QCoro::Task<void> CustomizePrintDialog::loadSoon()
{
    // The dialog may be closed and deleted during the delay; the guarded pointer turns null then,
    // and the coroutine stops before it touches any member.
    QPointer<CustomizePrintDialog> self(this);
    co_await Platform::clock().delay(LOAD_DELAY_MS);
    if (!self)
        co_return;
    // Fills the rows, which turns isLoaded() true, so the rebuild that follows takes the path past
    // the loading text.
    m_state.getInfo();
    rebuild();
}

void CustomizePrintDialog::rebuild()
{
    const VelkoTheme &theme = ColorHelper::theme();
    if (!isLoaded()) {
        auto *loading = new QLabel(tr_("loading_data"));
        loading->setObjectName(QStringLiteral("loading"));
        loading->setAlignment(Qt::AlignCenter);
        loading->setFont(ColorHelper::font(18));
        loading->setMinimumHeight(120);
        m_content = loading;
        m_body->addWidget(loading);
        return;
    }
    // Only the loading text is ever replaced; the rows stay and show their flips themselves.
    if (m_content) {
        // deleteLater waits for the event loop, so the label is hidden first to keep it from
        // showing beside the new list.
        m_content->hide();
        m_content->deleteLater();
    }
    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("layoutFrame"));
    frame->setAttribute(Qt::WA_StyledBackground);
    // The rule names the frame by its object name; a bare background and border would also be
    // inherited by the rows and labels inside it.
    frame->setStyleSheet(QStringLiteral("#layoutFrame{background:%1;border:1px solid %2;}")
                             .arg(theme.pageBg.name(), theme.divider.name()));
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int i = 0; i < m_state.rows().size(); ++i)
        column->addWidget(rowUI(i));
    m_scroll->setWidget(frame);
    m_content = m_scroll;
    m_body->addWidget(m_scroll, 1);
    // The constructor's call came when m_scroll was still null, so the list's minimum height is
    // set only by this one.
    fitScreen(m_watch->screen());
}

QWidget *CustomizePrintDialog::rowUI(int index)
{
    const VelkoTheme &theme = ColorHelper::theme();
    auto *row = new QWidget;
    // Object names count from 0 while the visible text counts from 1: row_0 reads "1) " and its
    // label.
    row->setObjectName(QStringLiteral("row_%1").arg(index));
    auto *l = new QVBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto *line = new QHBoxLayout;
    line->setContentsMargins(10, 4, 4, 4);
    auto *label = new QLabel(m_state.rowText(index));
    label->setFont(ColorHelper::font(18));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color:%1;").arg(theme.text.name()));
    line->addWidget(label, 1);
    // Whatever the switch reports, the row's own value is inverted: the two never drift apart.
    QWidget *s = velkoCustom::velkoSwitch(m_state.rows().at(index).value, [this, index](bool) {
        m_state.flip(index);
    });
    s->setObjectName(QStringLiteral("switch_%1").arg(index));
    line->addWidget(s);
    l->addLayout(line);
    auto *divider = new QWidget;
    divider->setFixedHeight(1);
    divider->setAttribute(Qt::WA_StyledBackground);
    divider->setStyleSheet(QStringLiteral("background:%1;").arg(theme.divider.name()));
    l->addWidget(divider);
    row->setMinimumHeight(56);
    return row;
}

void CustomizePrintDialog::fitScreen(QSize screen)
{
    const QSizeF s(screen);
    const int most = int(s.width() - 32);
    const int least = int(DimenHelper::contextBoxWidth(s, QStringLiteral("min"))) - 20;
    const int widest = int(DimenHelper::contextBoxWidth(s, QStringLiteral("max"))) - 20;
    // On a narrow screen the room available wins over the wanted minimum: a width of 400 gives
    // most = 368, so a least of 480 is cut to 368. The maximum is then kept from falling below
    // that minimum.
    setMinimumWidth(qMin(most, least));
    setMaximumWidth(qMax(minimumWidth(), qMin(most, widest)));
    // The list scrolls inside the dialog, which stays within the window; it opens as tall as
    // the window allows rather than at the height of the loading text.
    setMaximumHeight(qMax(200, int(s.height() * 0.9)));
    // Skipped while only the loading text is shown. The 140 leaves height for the rest of the
    // dialog: a screen height of 800 caps the dialog at 720 and gives the list at least 580, while
    // a height of 200 falls back to 200 and 120.
    if (m_scroll)
        m_scroll->setMinimumHeight(qMax(120, int(s.height() * 0.9) - 140));
    updateGeometry();
}

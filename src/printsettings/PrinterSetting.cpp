/*
 * Shows the printer settings as one scrolling column that is thrown away and built anew after a
 * change, not updated in place. A tap on a switch goes through afterWrite(), which stores the
 * value in m_state and calls rebuild(); signals from the order server and the app model lead to
 * rebuild() as well. Since a rebuild can start inside a click of the old column, old widgets are
 * hidden and deleted later. The scroll position is carried over in m_restoreScroll, and the open
 * sections in m_expanded.
 */
#include "printsettings/PrinterSetting.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/MirethAppModel.h"
#include "core/SettingKeys.h"
#include "lan/WaiterService.h"
#include "printsettings/CustomizePrintDialog.h"
#include "printsettings/SettingDialogParts.h"
#include "signup/CountryCodes.h"
#include "ui/alerts/ConfirmationAlert.h"
#include "ui/alerts/VelkoAlert.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/dialogs/DurationDialog.h"
#include "ui/dialogs/PickListDialog.h"
#include "ui/dialogs/PriceDialog.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kSettingsFont = 20;
// A row a finger hits at arm's length.
constexpr int kSettingsRowHeight = 56;

// The colour is fixed when the line is made, so a theme change shows only after a rebuild.
QWidget *settingsDivider(int thickness = 1)
{
    auto *line = new QWidget;
    line->setFixedHeight(thickness);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background:%1;").arg(ColorHelper::theme().divider.name()));
    return line;
}

QLabel *settingsIcon(VelkoIcons::Kind kind)
{
    auto *icon = new QLabel;
    icon->setPixmap(VelkoIcons::pixmap(kind, ColorHelper::theme().icon, 28, qApp->devicePixelRatio()));
    // Lets a tap on the icon fall through to the row beneath, which is the button.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    return icon;
}

// The whole row answers a tap; its switch takes its own.
class SettingsRow : public QPushButton
{
public:
    SettingsRow()
    {
        setFlat(true);
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(kSettingsRowHeight);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        setStyleSheet(QStringLiteral("QPushButton{border:none;text-align:left;}"));
    }
    // QPushButton measures its own text and icon, and this row has neither. The size has to come
    // from the layout inside it, or the contents would be cut off.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QPushButton::sizeHint(); }
    QSize minimumSizeHint() const override
    {
        // The width is the layout's minimum; the height is raised to the row height when the
        // layout needs less.
        return layout() ? layout()->minimumSize().expandedTo(QSize(0, kSettingsRowHeight))
                        : QPushButton::minimumSizeHint();
    }
    // Passed on from the layout so that a row with wrapped text can grow taller on a narrow page.
    bool hasHeightForWidth() const override { return layout() && layout()->hasHeightForWidth(); }
    int heightForWidth(int w) const override
    {
        // Contents needing 40 pixels at this width still give 56; contents needing 90 give 90.
        return qMax(kSettingsRowHeight, layout() ? layout()->totalHeightForWidth(w) : kSettingsRowHeight);
    }
};

} // namespace

PrinterSetting::PrinterSetting(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_bar = new QWidget;
    page->addWidget(m_bar);
    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *holder = new QWidget;
    auto *centre = new QHBoxLayout(holder);
    centre->setContentsMargins(10, 10, 10, 10);
    m_box = new QWidget;
    auto *box = new QVBoxLayout(m_box);
    box->setContentsMargins(0, 0, 0, 0);
    // The stretches of 1, 100 and 1 give the box nearly the whole width. Once its maximum width is
    // reached, the two sides share the rest and keep it centred.
    centre->addStretch(1);
    centre->addWidget(m_box, 100);
    centre->addStretch(1);
    m_scroll->setWidget(holder);
    // A negative m_restoreScroll means nothing is waiting. With 300 waiting, an empty range clamps
    // the bar to 0 and the wait goes on; a range up to 500 then sets 300 and ends it.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        if (m_restoreScroll < 0)
            return;
        QScrollBar *bar = m_scroll->verticalScrollBar();
        bar->setValue(m_restoreScroll);
        // The empty range on the way is passed over; the first real one ends the wait.
        if (bar->maximum() > 0 || bar->value() == m_restoreScroll)
            m_restoreScroll = -1;
    });
    page->addWidget(m_scroll, 1);

    // The order server's address is read again without starting it: the captain row shows it.
    m_scope.waiterService().initState();
    // Both connections have the page as context, so they end when it is destroyed.
    connect(&m_scope.waiterService(), &WaiterService::changed, this, &PrinterSetting::rebuild);
    connect(&m_scope.mirethAppModel(), &MirethAppModel::changed, this, &PrinterSetting::rebuild);
    // Read at once, so the first frame already shows the stored values.
    m_wasLandscape = landscape();
    // Has to come before rebuild(), which reads its values from m_state.
    m_state.getInfo(!m_wasLandscape);
    rebuild();
}

// Searches only the present column, so a replaced one still awaiting deletion is not found. The
// result is null when nothing bears the name.
QWidget *PrinterSetting::part(const QString &name) const
{
    if (!m_content)
        return nullptr;
    return m_content->findChild<QWidget *>(name);
}

void PrinterSetting::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The menu's column count, never stored, shows the default of the screen's shape.
    if (landscape() != m_wasLandscape) {
        // Updated before the rebuild, so further resizes in the same shape do not load the state
        // again.
        m_wasLandscape = landscape();
        m_state.getInfo(!m_wasLandscape);
        rebuild();
    }
    const QSizeF screen(size());
    if (landscape()) {
        // The 20 taken off equals the holder's left and right margins of 10 each.
        const int least = int(DimenHelper::contextBoxWidth(screen, QStringLiteral("min"))) - 20;
        const int most = int(DimenHelper::contextBoxWidth(screen, QStringLiteral("max"))) - 20;
        m_box->setMinimumWidth(qMax(0, least));
        // Keeps the maximum from falling below the minimum when the two computed widths are out of
        // order.
        m_box->setMaximumWidth(qMax(least, most));
    } else {
        // Lifts the limits a landscape layout may have left on the box.
        m_box->setMinimumWidth(0);
        m_box->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void PrinterSetting::rebuild()
{
    // Read before the old column is hidden, because the shrinking page would pull the bar's value
    // down.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    // The old column may be running the tap that asked for the new one: it goes later.
    if (m_content) {
        // A hidden widget takes no room in a layout, so the new column gets the place while the
        // old one still exists.
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new QWidget;
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    static_cast<QVBoxLayout *>(m_box->layout())->addWidget(m_content);

    // The title follows a change of language too.
    QWidget *bar = velkoAppBar::routeBackBar(tr_("printer_settings"), this, m_scope);
    // Replaced in position, so the bar stays above the scroll area; adding it anew would put it at
    // the bottom.
    static_cast<QVBoxLayout *>(layout())->replaceWidget(m_bar, bar);
    m_bar->hide();
    m_bar->deleteLater();
    m_bar = bar;

    MirethAppModel &app = m_scope.mirethAppModel();
    const VelkoTheme &theme = ColorHelper::theme();

    auto *dark = new QWidget;
    auto *darkLine = new QHBoxLayout(dark);
    darkLine->setContentsMargins(10, 4, 10, 4);
    darkLine->addWidget(settingsIcon(VelkoIcons::Moon));
    darkLine->addWidget(SettingDialogParts::rowText(tr_("dark_mode"), kSettingsFont, theme.text), 1);
    // The switch's new value is not used: updateTheme() takes none, and the rebuild reads isDark()
    // again. The pointer is tested in case the page is gone after the theme change.
    QWidget *darkSwitch = velkoCustom::velkoSwitch(app.isDark(), [this](bool) {
        QPointer<PrinterSetting> self(this);
        m_scope.mirethAppModel().updateTheme();
        if (self)
            rebuild();
    });
    darkSwitch->setObjectName(QStringLiteral("darkMode"));
    darkLine->addWidget(darkSwitch);
    dark->setMinimumHeight(kSettingsRowHeight);
    column->addWidget(dark);
    column->addWidget(settingsDivider());

    auto *language = new SettingsRow;
    language->setObjectName(QStringLiteral("language"));
    auto *langLine = new QHBoxLayout(language);
    langLine->setContentsMargins(10, 4, 10, 4);
    langLine->addWidget(settingsIcon(VelkoIcons::Language));
    langLine->addWidget(SettingDialogParts::rowText(tr_("txt_language"), kSettingsFont, theme.text), 1);
    langLine->addWidget(SettingDialogParts::rowText(
        PrinterSettingState::languageName(app.locale()), kSettingsFont, ColorHelper::color(ColorHelper::BASECLR)));
    connect(language, &QPushButton::clicked, this, [this] { openLangDialog(); });
    column->addWidget(language);

    printerSettingsUI(column);
    otherSettings(column);
    // Decided anew on every build, so the dine-in section comes and goes with the table service
    // setting.
    if (m_state.isTableService())
        dineinSettings(column);
    waSettings(column);
    column->addStretch(1);

    // The new column is laid out later, and the page shrinks and grows on the way: it goes back
    // where it stood once the column has its height, so a tap far down does not throw it to the top.
    m_restoreScroll = scrolled;
    // Tried at once too, because the handler on rangeChanged does not run when the new column
    // leaves the range as it was.
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

QWidget *PrinterSetting::headingUI(const QString &title, int index)
{
    auto *band = new QWidget;
    band->setObjectName(QStringLiteral("heading_%1").arg(index));
    auto *l = new QVBoxLayout(band);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(settingsDivider(2));
    auto *line = new QHBoxLayout;
    line->setContentsMargins(10, 0, 0, 0);
    const bool open = isExpanded(index);
    // The title is centred over the band, the arrow balanced by a gap as wide on the other side.
    line->addSpacing(kSettingsRowHeight);
    QLabel *text = SettingDialogParts::rowText(title, 18, ColorHelper::theme().text, true);
    text->setAlignment(Qt::AlignCenter);
    line->addWidget(text, 1);
    auto *arrow = new QToolButton;
    arrow->setObjectName(QStringLiteral("arrow_%1").arg(index));
    arrow->setAutoRaise(true);
    arrow->setFixedSize(kSettingsRowHeight, kSettingsRowHeight);
    arrow->setIconSize(QSize(32, 32));
    const QColor colour = open ? ColorHelper::color(ColorHelper::BASECLR) : ColorHelper::theme().icon;
    QPixmap down = VelkoIcons::pixmap(VelkoIcons::ArrowDown, colour, 32, qApp->devicePixelRatio());
    // The open arrow is the same picture turned by half a circle, so it points up.
    arrow->setIcon(open ? down.transformed(QTransform().rotate(180)) : down);
    connect(arrow, &QToolButton::clicked, this, [this, index] {
        // removeOne() tells whether the index was there, which makes this a toggle: with 0 and 2
        // open, a tap on 2 leaves 0, and the next tap adds 2 again.
        if (!m_expanded.removeOne(index))
            m_expanded.append(index);
        rebuild();
    });
    line->addWidget(arrow);
    l->addLayout(line);
    l->addWidget(settingsDivider(2));
    return band;
}

QWidget *PrinterSetting::velkoListTile(const QString &code, const QString &title, Tile tile)
{
    const VelkoTheme &theme = ColorHelper::theme();
    auto *row = new SettingsRow;
    row->setObjectName(QStringLiteral("row_") + code);
    auto *l = new QVBoxLayout(row);
    // Worked out on every build, so Arabic mirrors the rows at once.
    const bool rtl = m_scope.mirethAppModel().isRtl();
    // A row with a switch keeps a margin of 10 only on the side where the text starts: left
    // normally, right in Arabic. The switch side has none.
    if (tile.switchExist)
        l->setContentsMargins(rtl ? 0 : 10, 0, rtl ? 10 : 0, 0);
    else
        l->setContentsMargins(10, 10, 10, 10);
    l->setSpacing(4);
    auto *line = new QHBoxLayout;
    line->setSpacing(5);
    QLabel *codeText = SettingDialogParts::rowText(code + QStringLiteral(")"), kSettingsFont, theme.text);
    codeText->setWordWrap(false);
    line->addWidget(codeText);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(SettingDialogParts::rowText(title, kSettingsFont, theme.text));
    if (!tile.subtitle.isEmpty())
        texts->addWidget(SettingDialogParts::rowText(tile.subtitle, 16, theme.hint));
    // The texts take all the spare width, which pushes the action to the far end of the row.
    line->addLayout(texts, 1);
    if (tile.actionUI)
        line->addWidget(tile.actionUI, 0, Qt::AlignVCenter);
    l->addLayout(line);
    if (tile.detailUI)
        l->addWidget(tile.detailUI);
    // A row without an action only loses the hand cursor. It is not disabled, since that would
    // disable a switch inside it too.
    if (tile.onTap)
        connect(row, &QPushButton::clicked, this, tile.onTap);
    else
        row->setCursor(Qt::ArrowCursor);

    // The divider lies outside the button, so it does not belong to the tap area. The "row_" name
    // is on the inner button, not on the widget returned.
    auto *wrap = new QWidget;
    auto *w = new QVBoxLayout(wrap);
    w->setContentsMargins(0, 0, 0, 0);
    w->setSpacing(0);
    w->addWidget(row);
    w->addWidget(settingsDivider());
    return wrap;
}

QWidget *PrinterSetting::valueText(const QString &code, const QString &text, bool mainColour)
{
    QLabel *value = SettingDialogParts::rowText(
        text, kSettingsFont, mainColour ? ColorHelper::color(ColorHelper::BASECLR) : ColorHelper::theme().text);
    value->setWordWrap(false);
    // The name lets part() find the value by its row's code.
    value->setObjectName(QStringLiteral("value_") + code);
    return value;
}

// Takes the write by value, so it lives until the end even if the page is destroyed while it runs;
// in that case the rebuild is skipped.
void PrinterSetting::afterWrite(std::function<void(PrinterSettingState &)> write)
{
    QPointer<PrinterSetting> self(this);
    write(m_state);
    if (self)
        rebuild();
}

QWidget *PrinterSetting::switchTile(const QString &code, const char *titleKey, const QString &key)
{
    // One key serves both reading and writing. It is captured by value because the switch can be
    // tapped long after this method has returned.
    QWidget *s = velkoCustom::velkoSwitch(m_state.on(key), [this, key](bool value) {
        afterWrite([key, value](PrinterSettingState &st) { st.setSwitch(key, value); });
    });
    s->setObjectName(QStringLiteral("switch_") + code);
    Tile tile;
    tile.actionUI = s;
    tile.switchExist = true;
    return velkoListTile(code, tr_(titleKey), tile);
}

void PrinterSetting::showMsg(const QString &text)
{
    ApiResponse::showMsg(text);
}

// Name and argument are taken by value so that they survive in the coroutine while the opened
// route is awaited. With no navigator the task ends at once, and nothing of the page is used after
// the wait.
QCoro::Task<void> PrinterSetting::openRoute(QString name, QVariant argument)
{
    if (Navigator *nav = m_scope.navigator())
        co_await nav->pushNamed(name, argument);
}

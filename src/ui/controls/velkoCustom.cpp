/*
 * Builds styled controls in code: chips, a switch and field decorations, and runs two modal
 * pickers. The chips are push buttons that take their colours from the theme when they are made
 * and report taps through callbacks, which may be empty. Only setChipUI1Selected restyles a chip
 * later, keeping its state in the button's "selected" property. The pickers put a calendar or a
 * time editor into pickerPart, whose buttons close the dialog with or without a value, and the
 * coroutines turn that answer into an optional.
 */
#include "ui/controls/velkoCustom.h"

#include "core/AppLocalizations.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/controls/ShrinkLabel.h"
#include "ui/controls/VelkoSwitch.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/velkoStyle.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Writes #AARRGGBB, a form that Qt style sheets read, so a translucent colour keeps its alpha;
// opaque white gives #ffffffff.
QString css(const QColor &c)
{
    return c.name(QColor::HexArgb);
}

// The Fixed vertical policy keeps a layout from stretching the chip above its size hint, while its
// width may still change.
QPushButton *chipButton(const QString &style)
{
    auto *b = new QPushButton;
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(style);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return b;
}

// A chip whose label may wrap: it asks for the label on one line and, given less width, for the
// height of the wrapped label. A plain button sizes itself by its own (empty) text instead, so a
// second line of the label would be cut off.
class TwoLineChipButton : public QPushButton
{
public:
    // Filled in by chipNewUI once the text is measured; until then it is an invalid QSize and the
    // size hints below mean nothing.
    QSize oneLine;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // The button must have its layout by now, as the wrapped height comes from it. The
        // one-line height is the floor, so a short label does not make a lower chip.
        return qMax(oneLine.height(), layout()->totalHeightForWidth(width));
    }
    QSize sizeHint() const override { return oneLine; }
    // The width is the minimum set on the button, not the one-line width, so a layout may squeeze
    // the chip until its label wraps.
    QSize minimumSizeHint() const override { return QSize(minimumWidth(), oneLine.height()); }
};

// The pickers' fixed light scheme, whatever the theme.
QString pickerSheet()
{
    // qt_calendar_navigationbar is the name Qt itself gives the calendar's header. Its rules name
    // that id, so they outrank the plain QToolButton rule and the month and year show white on the
    // bar.
    return QStringLiteral("QWidget#velkoPicker{background:white;}"
                          "QCalendarWidget QWidget{background:white;color:black;alternate-background-color:white;}"
                          "QCalendarWidget QAbstractItemView{selection-background-color:#009688;"
                          "selection-color:white;font-size:18px;}"
                          "QCalendarWidget QToolButton{color:black;font-size:18px;min-height:40px;padding:0 8px;}"
                          "QCalendarWidget QWidget#qt_calendar_navigationbar{background:#009688;}"
                          "QCalendarWidget QWidget#qt_calendar_navigationbar QToolButton{color:white;"
                          "background:#009688;}"
                          "QTimeEdit{background:white;color:black;font-size:40px;min-height:72px;"
                          "border:1px solid #D4D4D4;padding:0 12px;}"
                          "QPushButton{color:#009688;background:transparent;border:none;font-weight:bold;"
                          "font-size:16px;min-height:48px;min-width:88px;}"
                          "QPushButton:pressed{background:#D9EFED;}");
}

// Wraps an editor with Cancel and OK. The layout makes body a child of the returned part, so the
// raw pointer that value captures stays good as long as the buttons can be clicked.
QWidget *pickerPart(QWidget *body, std::function<QVariant()> value)
{
    auto *part = new QWidget;
    // Must match the QWidget#velkoPicker selector in pickerSheet, or the white background is lost.
    part->setObjectName(QStringLiteral("velkoPicker"));
    part->setAttribute(Qt::WA_StyledBackground);
    part->setStyleSheet(pickerSheet());
    auto *l = new QVBoxLayout(part);
    l->setContentsMargins(16, 16, 16, 8);
    l->setSpacing(12);
    l->addWidget(body);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *cancel = new QPushButton(tr_("txt_cancel").toUpper());
    auto *ok = new QPushButton(tr_("ok").toUpper());
    row->addWidget(cancel);
    row->addWidget(ok);
    l->addLayout(row);
    QObject::connect(cancel, &QPushButton::clicked, part, [part] { VelkoDialog::pop(part); });
    // value is called at the click, not when the part is built, so it reads what the user has set
    // by then.
    QObject::connect(ok, &QPushButton::clicked, part, [part, value] { VelkoDialog::finish(part, value()); });
    return part;
}

} // namespace

namespace velkoCustom {

// A tap only reports the wished state; the chip keeps its look until setChipUI1Selected is called.
// The handler reads the property at the tap, so it follows such later changes.
QWidget *chipUI1(const QString &text, bool selected, QWidget *, Select onSelect)
{
    auto *b = chipButton(QString());
    b->setText(text);
    // Supplies the whole style, which is why chipButton got an empty one.
    setChipUI1Selected(b, selected);
    QObject::connect(b, &QPushButton::clicked, b, [b, onSelect] {
        if (onSelect)
            onSelect(!b->property("selected").toBool());
    });
    return b;
}

void setChipUI1Selected(QWidget *chip, bool selected)
{
    // A property not yet set reads as false, so without the isValid test a new unselected chip
    // would count as already styled and stay bare. A repeated call with the same state returns
    // here, before the theme is read.
    if (chip->property("selected").isValid() && chip->property("selected").toBool() == selected)
        return;
    const VelkoTheme &t = ColorHelper::theme();
    const QColor main = ColorHelper::color(ColorHelper::BASECLR);
    chip->setProperty("selected", selected);
    chip->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;border:1px solid %2;border-radius:8px;color:%3;padding:0 14px;"
                       "min-height:46px;}")
            .arg(css(selected ? main : t.pageBg), css(selected ? main : ColorHelper::color(ColorHelper::GRAYCLR)),
                css(selected ? QColor(Qt::white) : t.text)));
    chip->setFont(ColorHelper::font(18, selected));
}

// The icon and text are child labels in a layout, because a push button does not wrap its own
// text.
QWidget *chipNewUI(const QString &text, bool selected, QWidget *, Select onSelect)
{
    const VelkoTheme &t = ColorHelper::theme();
    const QColor main = ColorHelper::color(ColorHelper::BASECLR);
    auto *b = new TwoLineChipButton;
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:1px solid %2;border-radius:8px;"
                                    "min-height:44px;}")
                         .arg(selected ? css(main) : QStringLiteral("transparent"), css(selected ? main : t.divider)));
    // Unlike the Fixed height of chipButton, Preferred lets the chip grow from one line to two.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    b->setSizePolicy(policy);
    auto *l = new QHBoxLayout(b);
    const QMargins margins(10, 4, 12, 4);
    l->setContentsMargins(margins);
    l->setSpacing(8);
    auto *icon = new QLabel;
    icon->setPixmap(VelkoIcons::pixmap(selected ? VelkoIcons::TickCircle : VelkoIcons::Circle,
        selected ? QColor(Qt::white) : main, 20, b->devicePixelRatioF()));
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(ColorHelper::font(14, selected));
    label->setWordWrap(true);
    // Caps the label at two lines with 2 pixels to spare: a line spacing of 17 gives 36. Text
    // beyond that is cut off.
    label->setMaximumHeight(QFontMetrics(label->font()).lineSpacing() * 2 + 2);
    label->setStyleSheet(
        QStringLiteral("color:%1;background:transparent;").arg(css(selected ? QColor(Qt::white) : t.text)));
    for (QLabel *w : {icon, label}) {
        // The labels cover much of the button, so mouse events pass through them to it.
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(w);
    }
    // Index 1 is the label: it takes the spare width and the icon keeps its own.
    l->setStretch(1, 1);
    const QFontMetrics fm(label->font());
    const int textWidth = fm.horizontalAdvance(text);
    // Half the text for two lines, plus 60 for icon, margins, gap and some slack for uneven word
    // breaks. A text 200 wide gives a minimum of 160.
    b->setMinimumWidth(textWidth / 2 + 60);
    // Adds up margins, the 20 pixel icon, gap, text and a 1 pixel border on both sides: a text 200
    // wide gives 10 + 20 + 8 + 200 + 12 + 2 = 252. The height is at least 44.
    b->oneLine = QSize(margins.left() + 20 + l->spacing() + textWidth + margins.right() + 2,
        qMax(44, fm.lineSpacing() + margins.top() + margins.bottom() + 2));
    // selected is captured by value, so each tap on this chip reports the same opposite; showing
    // another state takes a new chip.
    QObject::connect(b, &QPushButton::clicked, b, [onSelect, selected] {
        if (onSelect)
            onSelect(!selected);
    });
    return b;
}

QWidget *velkoChip(QWidget *, bool selected, const QString &text, std::function<void()> onTap)
{
    const VelkoTheme &t = ColorHelper::theme();
    const QString style = selected ? velkoStyle::btnSelectedBoxBorder() : velkoStyle::btnBoxBorder(t);
    // The added rule stands last, so its colour and padding win over equally specific ones in the
    // box style.
    auto *b = chipButton(style
        + QStringLiteral("QPushButton{color:%1;padding:0 12px;}").arg(css(selected ? QColor(Qt::white) : t.text)));
    b->setText(text);
    b->setFont(ColorHelper::font(18));
    QObject::connect(b, &QPushButton::clicked, b, [onTap] {
        if (onTap)
            onTap();
    });
    return b;
}

QWidget *velkoChip1(QWidget *, bool selected, const QString &text, std::function<void()> onTap, bool autoResize)
{
    const VelkoTheme &t = ColorHelper::theme();
    const QColor labelColor = selected ? QColor(Qt::white) : QColor(0xFF717171);
    auto *b = chipButton(selected ? velkoStyle::buttonCheck() : velkoStyle::buttonUnCheck(t));
    if (autoResize) {
        auto *l = new QHBoxLayout(b);
        l->setContentsMargins(5, 0, 5, 0);
        auto *label = new ShrinkLabel(text, 18, 12, true, labelColor);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(label);
        // The button has no text of its own here, so its height is set from the unshrunk font and
        // stays put when the label shrinks: a font height of 22 gives 52.
        b->setMinimumHeight(QFontMetrics(ColorHelper::font(18, true)).height() + 30);
    } else {
        b->setText(text);
        b->setFont(ColorHelper::font(18, true));
        b->setStyleSheet(b->styleSheet() + QStringLiteral("QPushButton{color:%1;}").arg(css(labelColor)));
    }
    QObject::connect(b, &QPushButton::clicked, b, [onTap] {
        if (onTap)
            onTap();
    });
    return b;
}

QWidget *velkoSwitch(bool value, std::function<void(bool)> onChange)
{
    auto *s = new VelkoSwitch(value);
    // Connected after construction, so the starting value is not reported. toggled also fires when
    // code changes the state, not just on a tap.
    QObject::connect(s, &QAbstractButton::toggled, s, [onChange](bool v) {
        if (onChange)
            onChange(v);
    });
    return s;
}

VelkoDecoration velkoBoxDecoration(const QString &hint, const QString &label, QWidget *suffix, QWidget *context,
    bool customPadding, QWidget *icon, const QString &preTxt)
{
    VelkoDecoration d;
    d.hint = hint;
    d.label = label;
    d.suffix = suffix;
    d.icon = icon;
    d.preTxt = preTxt;
    // The context is not stored; its presence alone turns the fill on.
    d.filled = context != nullptr;
    d.customPadding = customPadding;
    return d;
}

VelkoDecoration velkoBoxDecoration(const QString &hint, const QString &label, VelkoIcons::Kind suffixIcon,
    QWidget *context, bool customPadding, QWidget *icon, const QString &preTxt)
{
    // Passes no suffix widget, so the icon kind is the only suffix set.
    VelkoDecoration d = velkoBoxDecoration(hint, label, nullptr, context, customPadding, icon, preTxt);
    d.suffixIcon = suffixIcon;
    return d;
}

VelkoDecoration velkoBoxDecoration1(QWidget *, const QString &hint, VelkoIcons::Kind icon)
{
    VelkoDecoration d;
    d.hint = hint;
    d.endIcon = icon;
    // Filled whatever the context, unlike the two overloads above.
    d.filled = true;
    d.rounded = true;
    d.customPadding = false;
    return d;
}

QCoro::Task<std::optional<QDate>> chooseDate(
    QWidget *context, std::optional<QDate> initialDate, QDate lastDate, QDate firstDate)
{
    auto *cal = new QCalendarWidget;
    cal->setMinimumDate(firstDate);
    cal->setMaximumDate(lastDate);
    // The range is set first, so the calendar moves a date outside it to the nearer bound: with
    // the default firstDate, a day in 2017 opens at 1 January 2018.
    cal->setSelectedDate(initialDate.value_or(Platform::clock().now().date()));
    cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    cal->setFont(ColorHelper::font(16));
    cal->setMinimumSize(360, 320);
    const auto v = co_await velkoAlert::openAlertDialog(
        context, pickerPart(cal, [cal] { return QVariant(cal->selectedDate()); }));
    // A dialog closed without a value, or with one of another type, counts as cancelled; toDate on
    // such a value would give an invalid date.
    if (!v || v->typeId() != QMetaType::QDate)
        co_return std::nullopt;
    co_return v->toDate();
}

QCoro::Task<std::optional<QTime>> chooseTime(QWidget *context, QDateTime at)
{
    // Drops the seconds: 14:35:50 opens as 14:35, and the answer has zero seconds.
    auto *edit = new QTimeEdit(QTime(at.time().hour(), at.time().minute()));
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    edit->setAlignment(Qt::AlignCenter);
    edit->setMinimumWidth(280);
    const auto v
        = co_await velkoAlert::openAlertDialog(context, pickerPart(edit, [edit] { return QVariant(edit->time()); }));
    if (!v || v->typeId() != QMetaType::QTime)
        co_return std::nullopt;
    co_return v->toTime();
}

} // namespace velkoCustom

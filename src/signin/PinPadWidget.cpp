/*
 * Draws the PIN pad and turns clicks and typed keys into changes of one PinPad. Both routes meet
 * in press() and removeLast(), which change the code and then call refresh() to redraw the circles
 * and the delete key from it. A completed code is handed on after that redraw, so the fourth
 * circle is already filled when the callback runs.
 */
#include "signin/PinPadWidget.h"

#include "core/AppLocalizations.h"
#include "ui/controls/KeyPadKey.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton *pinPadKey(const QString &label)
{
    auto *b = new QPushButton(label);
    b->setFont(ColorHelper::font(24));
    b->setMinimumSize(72, KeyPadKey::MIN_HEIGHT);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The page takes the keys, so the pad never steals focus from them.
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;border-radius:8px;background:transparent;}"
                                    "QPushButton:pressed{background:%1;}")
                         .arg(ColorHelper::color(ColorHelper::SELECTEDCLR).name()));
    return b;
}

} // namespace

PinPadWidget::PinPadWidget(OnComplete onComplete, const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_onComplete(std::move(onComplete))
{
    auto *pl = new QVBoxLayout(this);
    pl->setSpacing(16);
    if (!title.isEmpty()) {
        auto *t = new QLabel(title);
        t->setFont(ColorHelper::font(18));
        t->setAlignment(Qt::AlignCenter);
        t->setWordWrap(true);
        pl->addWidget(t);
    }
    auto *circles = new QHBoxLayout;
    circles->addStretch();
    for (int i = 0; i < PinPad::LENGTH; ++i) {
        auto *c = new QLabel;
        c->setFixedSize(22, 22);
        m_circles.append(c);
        circles->addWidget(c);
    }
    circles->addStretch();
    pl->addLayout(circles);

    // A keypad reads 1 2 3 from the left in every language.
    m_keys = new QWidget;
    m_keys->setLayoutDirection(Qt::LeftToRight);
    auto *grid = new QGridLayout(m_keys);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    for (int d = 0; d <= 9; ++d) {
        QPushButton *key = pinPadKey(QString::number(d));
        const QChar digit = QChar(u'0' + d);
        connect(key, &QPushButton::clicked, this, [this, digit] { press(digit); });
        m_digits.append(key);
        // Zero sits alone in the middle of the fourth row. The others fill three columns counted
        // from d - 1: 6 gives row 1, column 2, and 7 gives row 2, column 0.
        if (d == 0)
            grid->addWidget(key, 3, 1);
        else
            grid->addWidget(key, (d - 1) / 3, (d - 1) % 3);
    }
    m_delete = pinPadKey(QString());
    m_delete->setFont(ColorHelper::font(18));
    connect(m_delete, &QPushButton::clicked, this, &PinPadWidget::removeLast);
    grid->addWidget(m_delete, 4, 0, 1, 3);
    // Centred by stretches: in landscape the keys keep to half the width (followPage).
    auto *keysRow = new QHBoxLayout;
    keysRow->addStretch(1);
    // The factor 100 against 1 on each side gives the keys nearly the whole width; once their
    // maximum size caps them, the two stretches share the rest equally.
    keysRow->addWidget(m_keys, 100);
    keysRow->addStretch(1);
    pl->addLayout(keysRow, 100);
    // What the keys leave in landscape goes below them, not between the texts.
    pl->addStretch(1);
    // Comes last because refresh() needs the circles and the delete key to exist.
    refresh();
}

void PinPadWidget::press(QChar digit)
{
    // True only for the digit that completes the code, so a fifth digit does not call the callback
    // again.
    const bool complete = m_pad.press(digit);
    refresh();
    if (complete && m_onComplete)
        m_onComplete(m_pad.code());
}

void PinPadWidget::removeLast()
{
    m_pad.removeLast();
    refresh();
}

void PinPadWidget::clear()
{
    m_pad.clear();
    refresh();
}

void PinPadWidget::refresh()
{
    const QString main = ColorHelper::color(ColorHelper::BASECLR).name();
    for (int i = 0; i < m_circles.size(); ++i) {
        const bool filled = i < m_pad.count();
        // The radius of 11 is half the fixed size of 22, which makes the square label a circle.
        m_circles[i]->setStyleSheet(QStringLiteral("border:2px solid %1;border-radius:11px;background:%2;")
                                        .arg(main, filled ? main : QStringLiteral("transparent")));
    }
    // Only the text goes; the key keeps its place in the grid, so the digits do not shift.
    m_delete->setText(m_pad.canDelete() ? tr_("btn_delete") : QString());
    m_delete->setEnabled(m_pad.canDelete());
}

bool PinPadWidget::handleKey(QKeyEvent *e)
{
    const QString text = e->text();
    // isDigit() also accepts digits of other scripts: they count as handled here, but
    // PinPad::press ignores them.
    if (text.size() == 1 && text.at(0).isDigit()) {
        press(text.at(0));
        return true;
    }
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) {
        removeLast();
        return true;
    }
    return false;
}

void PinPadWidget::followPage(QSize page)
{
    // A landscape page of 1000 by 600 caps the keys at 500 by 360. The other branch lifts the caps
    // again, or they would outlast a turn to portrait.
    if (DimenHelper::isLandscape(QSizeF(page)))
        m_keys->setMaximumSize(page.width() / 2, int(page.height() * 0.6));
    else
        m_keys->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

#include "signin/PinLoginDialog.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel *boldText(const QString &text)
{
    auto *l = new QLabel(text);
    l->setFont(ColorHelper::font(16, true));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

QPushButton *padKey(const QString &label)
{
    auto *b = new QPushButton(label);
    b->setFont(ColorHelper::font(24));
    b->setMinimumSize(72, 44);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The page takes the keys, so the pad never steals focus from them.
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;border-radius:8px;background:transparent;}"
                                    "QPushButton:pressed{background:%1;}")
                         .arg(ColorHelper::color(ColorHelper::SELECTEDCLR).name()));
    return b;
}

} // namespace

PinLoginDialog::PinLoginDialog(Check check, const QString &subText1, const QString &subText2, const QString &padTitle,
    const QString &appBarTitle, QWidget *parent)
    : QWidget(parent)
    , m_check(std::move(check))
{
    setFocusPolicy(Qt::StrongFocus);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    QWidget *bar = velkoAppBar::closingBar(appBarTitle, this, [this] { VelkoDialog::pop(this); });
    m_close = bar->findChild<QToolButton *>(QStringLiteral("velkoClose"));
    l->addWidget(bar);
    for (const QString &sub : {subText1, subText2}) {
        if (!sub.isEmpty())
            l->addWidget(boldText(sub));
    }

    auto *pad = new QWidget;
    auto *pl = new QVBoxLayout(pad);
    pl->setSpacing(16);
    auto *title = new QLabel(padTitle);
    title->setFont(ColorHelper::font(18));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    pl->addWidget(title);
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
    auto *keys = new QWidget;
    keys->setLayoutDirection(Qt::LeftToRight);
    auto *grid = new QGridLayout(keys);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    for (int d = 0; d <= 9; ++d) {
        QPushButton *key = padKey(QString::number(d));
        const QChar digit = QChar(u'0' + d);
        connect(key, &QPushButton::clicked, this, [this, digit] { press(digit); });
        m_digits.append(key);
        if (d == 0)
            grid->addWidget(key, 3, 1);
        else
            grid->addWidget(key, (d - 1) / 3, (d - 1) % 3);
    }
    m_delete = padKey(QString());
    m_delete->setFont(ColorHelper::font(18));
    connect(m_delete, &QPushButton::clicked, this, &PinLoginDialog::removeLast);
    grid->addWidget(m_delete, 4, 0, 1, 3);
    // Centred by stretches: in landscape the keys keep to half the width (resizeEvent).
    auto *keysRow = new QHBoxLayout;
    keysRow->addStretch(1);
    keysRow->addWidget(keys, 100);
    keysRow->addStretch(1);
    pl->addLayout(keysRow, 100);
    // What the keys leave in landscape goes below them, not between the texts.
    pl->addStretch(1);

    auto *centre = new QHBoxLayout;
    centre->addStretch();
    centre->addWidget(pad, 1);
    centre->addStretch();
    l->addLayout(centre, 1);
    m_padArea = keys;
    refresh();
}

void PinLoginDialog::press(QChar digit)
{
    const bool complete = m_pad.press(digit);
    refresh();
    if (complete && m_check)
        m_check(*this, m_pad.code());
}

void PinLoginDialog::removeLast()
{
    m_pad.removeLast();
    refresh();
}

void PinLoginDialog::refresh()
{
    const QString main = ColorHelper::color(ColorHelper::BASECLR).name();
    for (int i = 0; i < m_circles.size(); ++i) {
        const bool filled = i < m_pad.count();
        m_circles[i]->setStyleSheet(QStringLiteral("border:2px solid %1;border-radius:11px;background:%2;")
                                        .arg(main, filled ? main : QStringLiteral("transparent")));
    }
    m_delete->setText(m_pad.canDelete() ? tr_("btn_delete") : QString());
    m_delete->setEnabled(m_pad.canDelete());
}

void PinLoginDialog::closeWith(const QVariant &value)
{
    VelkoDialog::finish(this, value);
}

void PinLoginDialog::showWrongPin()
{
    // The digits stay: the user deletes them to try another code.
    ApiResponse::showMsg(tr_("invalid_pwd"));
}

void PinLoginDialog::keyPressEvent(QKeyEvent *e)
{
    const QString text = e->text();
    if (text.size() == 1 && text.at(0).isDigit()) {
        press(text.at(0));
        return;
    }
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) {
        removeLast();
        return;
    }
    QWidget::keyPressEvent(e);
}

void PinLoginDialog::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    if (DimenHelper::isLandscape(QSizeF(size()))) {
        m_padArea->setMaximumSize(width() / 2, int(height() * 0.6));
    } else {
        m_padArea->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

QCoro::Task<std::optional<QVariant>> PinLoginDialog::open(QWidget *context, PinLoginDialog *dialog)
{
    auto *page = new VelkoDialog(context, dialog, VelkoDialog::Page, true);
    dialog->setFocus();
    co_return co_await VelkoDialog::run(page);
}

QCoro::Task<bool> PinLoginDialog::askPin(
    QWidget *context, const QString &pinKey, const QString &padTitle, const QString &subText1)
{
    auto *dialog = new PinLoginDialog(
        [pinKey](PinLoginDialog &d, const QString &code) {
            if (KeyConst::checkPin(pinKey, code) == KeyConst::PinCheck::Accepted)
                d.closeWith(true);
            else
                d.showWrongPin();
        },
        subText1, QString(), padTitle);
    const std::optional<QVariant> result = co_await open(context, dialog);
    // Only exactly true lets the guarded action run.
    co_return result && result->typeId() == QMetaType::Bool && result->toBool();
}

/*
 * Joins a line edit to a shared controller in both directions and offers the search action through
 * a button and Enter. Typing goes to the controller, and a change made there by other code comes
 * back into the edit. Validation shows its message in a label under the box. The options decide
 * whether the row ends in the caller's widget, the button or nothing.
 */
#include "ui/fields/VelkoSearch.h"

#include "core/AppLocalizations.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

VelkoSearch::VelkoSearch(VelkoTextController *ctrl)
    : VelkoSearch(ctrl, Options {})
{ }

VelkoSearch::VelkoSearch(VelkoTextController *ctrl, Options options, QWidget *parent)
    : QWidget(parent)
    , m_opt(std::move(options))
    , m_ctrl(ctrl)
{
    const VelkoTheme &t = ColorHelper::theme();
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("velkoSearchBox"));
    box->setStyleSheet(QStringLiteral("#velkoSearchBox{background:%1;border:1px solid %2;border-radius:25px;}")
                           .arg(m_opt.fillClr ? t.pageBg.name() : QStringLiteral("transparent"),
                               ColorHelper::color(ColorHelper::BORDERCLR).name()));
    box->setMinimumHeight(52);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(16, 2, 2, 2);
    row->setSpacing(8);
    // With a search action the magnifier normally sits on the button, so the leading icon is left
    // out and leadingIcon() returns null.
    if (!m_opt.searchClick) {
        m_icon = new QLabel;
        m_icon->setPixmap(
            VelkoIcons::pixmap(VelkoIcons::Search, ColorHelper::color(ColorHelper::GRAYCLR), 24, devicePixelRatioF()));
        row->addWidget(m_icon);
    }
    m_edit = new QLineEdit(ctrl ? ctrl->text() : QString());
    m_edit->setFont(ColorHelper::font(18));
    m_edit->setMinimumHeight(44);
    m_edit->setPlaceholderText(m_opt.hintTxt.value_or(tr_("txt_search")));
    m_edit->setStyleSheet(QStringLiteral("background:transparent;border:none;color:%1;").arg(t.text.name()));
    m_edit->setInputMethodHints(m_opt.txtInputType);
    row->addWidget(m_edit, 1);
    // A suffix takes the button's place: when both it and searchClick are given, Enter alone runs
    // the search and searchButton() returns null.
    if (m_opt.suffix) {
        row->addWidget(m_opt.suffix);
    } else if (m_opt.searchClick) {
        m_button = new QPushButton(tr_("txt_search"));
        m_button->setObjectName(QStringLiteral("velkoSearchButton"));
        m_button->setIcon(VelkoIcons::icon(VelkoIcons::Search, Qt::white, 22));
        m_button->setFont(ColorHelper::font(16, true));
        m_button->setCursor(Qt::PointingHandCursor);
        m_button->setStyleSheet(
            QStringLiteral("QPushButton{background:%1;color:white;border:none;border-radius:23px;min-height:46px;"
                           "padding:0 16px;}QPushButton:pressed{background:%2;}")
                .arg(ColorHelper::color(ColorHelper::BASECLR).name(),
                    ColorHelper::color(ColorHelper::DARKBASECLR).name()));
        connect(m_button, &QPushButton::clicked, this, [this] { m_opt.searchClick(); });
        row->addWidget(m_button);
    }
    col->addWidget(box);
    m_error = new QLabel;
    m_error->setFont(ColorHelper::font(14));
    m_error->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::color(ColorHelper::DARKREDCLR).name()));
    m_error->hide();
    col->addWidget(m_error);

    // textEdited fires for the user's typing but not for setText, so text arriving from the
    // controller is not sent back to it.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_ctrl)
            m_ctrl->setText(text);
    });
    if (m_ctrl)
        connect(m_ctrl, &VelkoTextController::textChanged, this, [this](const QString &text) {
            // The user's own typing returns here as an equal text. Setting it again would move the
            // cursor to the end, which would disturb an edit in the middle of a word.
            if (text != m_edit->text())
                m_edit->setText(text);
        });
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        if (m_opt.searchClick)
            m_opt.searchClick();
    });
}

// No value from the validator means valid. The optional itself decides, not its text, so an empty
// message still counts as an error.
bool VelkoSearch::validate()
{
    const auto err = m_opt.validatorFun ? m_opt.validatorFun(m_edit->text()) : std::nullopt;
    m_error->setText(err.value_or(QString()));
    m_error->setVisible(bool(err));
    return !err;
}

QString VelkoSearch::error() const
{
    // isHidden tells whether the label itself was hidden, so a message is reported even while the
    // field's page is not on screen; isVisible would be false there.
    return m_error->isHidden() ? QString() : m_error->text();
}

void VelkoSearch::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Each show takes the focus again, not just the first.
    m_edit->setFocus(Qt::OtherFocusReason);
}

void VelkoSearch::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    if (m_button) {
        // The button keeps to a share of the screen: 30% in portrait, 20% in landscape.
        const QSizeF screen = window()->size();
        // A portrait window 800 wide caps the button at 240, a landscape one 1000 wide at 200.
        m_button->setMaximumWidth(int(screen.width() * (DimenHelper::isLandscape(screen) ? 0.2 : 0.3)));
    }
}

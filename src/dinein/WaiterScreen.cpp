/*
 * Shows the state's staff names as rows and carries a sign-in from the tap to its last dialog. The
 * rows are built once, in the constructor, so a row's number is also the person's place in the
 * state's list. A tap signs in at once or opens the PIN pad, whose callback takes the same
 * login(); the reply then goes to follow(), which may ask about another device before it opens
 * what comes next. The coroutines hold the screen by QPointer and test it after a wait, because
 * the page can be destroyed meanwhile.
 */
#include "dinein/WaiterScreen.h"

#include "core/AppLocalizations.h"
#include "dinein/WaiterLoginDialog.h"
#include "kitchen/ChooseKitchenDialog.h"
#include "signin/OpeningBalanceDialog.h"
#include "signin/SyncDialog.h"
#include "ui/alerts/VelkoAlert.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kStaffRowPadX = 20;
constexpr int kStaffRowPadY = 14;

// One name of the list: the whole row is the button, the name wraps rather than being cut.
class StaffNameRow : public QAbstractButton
{
public:
    explicit StaffNameRow(const QString &name, QWidget *parent = nullptr)
        : QAbstractButton(parent)
    {
        setText(name);
        setFont(ColorHelper::font(18));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Makes the layout ask heightForWidth() for the row's height, so a name that wraps gets a
        // taller row.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    // Wraps the name in the width left between the paddings and adds the vertical ones: text 44
    // high gives 44 + 28 = 72, text 15 high gives the floor of 48. The paddings must match those
    // in paintEvent, or the text is measured for another width than it is drawn in.
    int heightForWidth(int width) const override
    {
        const QRect text = fontMetrics().boundingRect(
            QRect(0, 0, qMax(1, width - 2 * kStaffRowPadX), 100000), Qt::TextWordWrap, this->text());
        return qMax(48, text.height() + 2 * kStaffRowPadY);
    }
    // Asks for the whole name on one line; a narrower layout makes it wrap.
    QSize sizeHint() const override
    {
        const int w = fontMetrics().horizontalAdvance(text()) + 2 * kStaffRowPadX;
        return {w, heightForWidth(w)};
    }
    // About one character wide, so a long name cannot force the list wider than the page.
    QSize minimumSizeHint() const override { return {2 * kStaffRowPadX + fontMetrics().averageCharWidth(), 48}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (isDown() || hasFocus() || underMouse())
            p.fillRect(rect(), QColor(ColorHelper::SELECTEDCLR));
        p.setPen(ColorHelper::theme().text);
        // Mirrors the left alignment in a right-to-left layout.
        const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter);
        p.drawText(rect().adjusted(kStaffRowPadX, kStaffRowPadY, -kStaffRowPadX, -kStaffRowPadY),
            int(align) | Qt::TextWordWrap, text());
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        // Return and Enter click the focused row and go no further; the base class handles the
        // rest, such as Space.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QAbstractButton::keyPressEvent(e);
    }
};

QWidget *staffDivider()
{
    auto *line = new QWidget;
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background:%1;").arg(QColor(ColorHelper::DIVIDERCLR).name()));
    return line;
}

} // namespace

WaiterScreen::WaiterScreen(AppScope &scope, const QVariantMap &argument, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    // Must come first: the title and the staff list used below are read from the state.
    m_state.initState(argument);
    setFocusPolicy(Qt::StrongFocus);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    QWidget *bar = velkoAppBar::backBar(m_state.title, this, [this] { back(); });
    m_back = bar->findChild<QToolButton *>(QStringLiteral("velkoBack"));
    if (auto *title = bar->findChild<QLabel *>(QStringLiteral("velkoAppBarTitle"))) {
        QFont f = title->font();
        f.setPixelSize(20);
        title->setFont(f);
        // Room for two lines of the title at the new font size: a line spacing of 24 gives 52.
        title->setMaximumHeight(QFontMetrics(f).lineSpacing() * 2 + 4);
    }
    l->addWidget(bar);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget;
    auto *bl = new QVBoxLayout(body);
    bl->setContentsMargins(16, 24, 16, 24);
    // With nobody to list there is no box, and m_box stays null, which resizeEvent checks.
    if (!m_state.waiters.isEmpty()) {
        m_box = new QFrame;
        m_box->setObjectName(QStringLiteral("staffListBox"));
        m_box->setStyleSheet(QStringLiteral("#staffListBox{border:1px solid %1;border-radius:8px;background:%2;}")
                                 .arg(QColor(ColorHelper::DIVIDERCLR).name(), ColorHelper::theme().dialogBg.name()));
        m_box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto *rows = new QVBoxLayout(m_box);
        // Clear of the rounded corners, so a highlighted first or last row stays inside the border.
        rows->setContentsMargins(1, 6, 1, 6);
        rows->setSpacing(0);
        for (qsizetype i = 0; i < m_state.waiters.size(); ++i) {
            if (i > 0)
                rows->addWidget(staffDivider());
            auto *row = new StaffNameRow(m_state.waiters.at(i).displayName());
            // The row is captured by index, so m_state.waiters must keep its order while the page
            // lives. Dividers are not in m_rows, which keeps both lists in step.
            connect(row, &QAbstractButton::clicked, this, [this, i] { tap(int(i)); });
            rows->addWidget(row);
            m_rows.append(row);
        }
        // Centred by stretches; the width comes from the page (resizeEvent).
        auto *centre = new QHBoxLayout;
        centre->addStretch(1);
        // The factor of 100 against 1 on either side gives the box nearly the whole width until
        // its maximum stops it; the stretches then share the rest.
        centre->addWidget(m_box, 100);
        centre->addStretch(1);
        bl->addLayout(centre);
    }
    bl->addStretch(1);
    scroll->setWidget(body);
    l->addWidget(scroll, 1);
}

WaiterLoginDialog *WaiterScreen::pinDialog() const
{
    return m_pinDialog;
}

void WaiterScreen::tap(int row)
{
    // Ignores a tap while a request is under way or a dialog is open, so a quick second tap cannot
    // start another sign-in.
    if (row < 0 || row >= m_state.waiters.size() || m_signingIn || !VelkoDialog::openDialogs().isEmpty())
        return;
    const Waiter waiter = m_state.waiters.at(row);
    if (m_state.pinRequired) {
        openPinPad(waiter);
        return;
    }
    m_state.storeView();
    login(waiter, QString());
}

void WaiterScreen::openPinPad(const Waiter &waiter)
{
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine; captures would be gone with the temporary lambda at the first suspension.
    [](QPointer<WaiterScreen> self, Waiter waiter) -> QCoro::Task<> {
        auto *dialog = new WaiterLoginDialog(QString(), [self, waiter](const QString &code) {
            // The pad stays open during the request, so a code entered again meanwhile is dropped
            // here.
            if (!self || self->m_signingIn)
                return;
            self->m_state.storeView();
            self->login(waiter, code);
        });
        // Set before the wait, so that login() can close the pad.
        self->m_pinDialog = dialog;
        co_await WaiterLoginDialog::open(self, dialog);
    }(this, waiter);
}

void WaiterScreen::login(const Waiter &waiter, const QString &code)
{
    // Raised before the request starts and lowered as soon as it ends, with or without a reply, so
    // a failed attempt can be repeated.
    m_signingIn = true;
    [](QPointer<WaiterScreen> self, QString roleView, bool pin, Waiter waiter, QString code) -> QCoro::Task<> {
        const WaiterScreenState::Outcome out = co_await WaiterScreenState::login(roleView, pin, waiter, code);
        if (!self)
            co_return;
        self->m_signingIn = false;
        // Without a reply the pad stays open with its digits, for a retry or another code.
        if (!out.replied)
            co_return;
        // The pad is closed before follow() runs, so the next dialog does not open over it.
        if (self->m_pinDialog)
            VelkoDialog::pop(self->m_pinDialog);
        co_await follow(self, out.next, waiter);
    }(this, m_state.roleView, m_state.pinRequired, waiter, code);
}

// Turns the outcome into the next dialog. Static, with the waiter passed by value, so nothing it
// holds across a wait depends on the screen still existing.
QCoro::Task<void> WaiterScreen::follow(QPointer<WaiterScreen> self, WaiterScreenState::Next next, Waiter waiter)
{
    using Next = WaiterScreenState::Next;
    if (next == Next::AskDeviceChange) {
        VelkoAlert::Action yes = [](QWidget *part) { VelkoDialog::finish(part, true); };
        VelkoAlert::Action no = [](QWidget *part) { VelkoDialog::pop(part); };
        const std::optional<QVariant> answer = co_await VelkoAlert::customAlertDialog(
            QString(), tr_("alert_msg_user_login_in_another_device"), yes, no, self);
        // Only an explicit yes goes on; any other way of closing the question ends the sign-in
        // here.
        if (!self || !answer || !answer->toBool())
            co_return;
        const QString id = waiter.id ? QString::number(*waiter.id) : QStringLiteral("null");
        // The answer replaces next and runs through the same switch. A second AskDeviceChange
        // would land in the default branch, so the question is asked once at most.
        next = co_await WaiterScreenState::changeDevice(id, waiter.displayName());
        if (!self)
            co_return;
    }
    switch (next) {
    case Next::ChooseKitchen:
        co_await velkoAlert::openAlertDialog(self, new ChooseKitchenDialog(self->m_scope, self));
        break;
    case Next::OpeningBalance: {
        const std::optional<QVariant> result
            = co_await velkoAlert::openAlertDialog(self, new OpeningBalanceDialog(false, self));
        // The download follows only when the dialog closed with "added"; otherwise the staff list
        // stays as it is.
        if (self && velkoAlert::asText(result) == QLatin1String("added"))
            self->openSyncDialog();
        break;
    }
    case Next::Sync:
        self->openSyncDialog();
        break;
    default:
        break;
    }
}

void WaiterScreen::openSyncDialog()
{
    // The download leads on to the home screen by itself; the list stays below it until then.
    SyncDialog::open(this, m_scope, false);
}

void WaiterScreen::back()
{
    // Pops only while this page is the current one, so a repeated back press cannot remove the
    // page below.
    if (Navigator *nav = m_scope.navigator(); nav && nav->canPop() && nav->currentPage() == this)
        nav->pop();
}

void WaiterScreen::keyPressEvent(QKeyEvent *e)
{
    if (velkoAppBar::isBackKey(e)) {
        back();
        return;
    }
    QWidget::keyPressEvent(e);
}

void WaiterScreen::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    if (!m_box)
        return;
    const QSizeF page(size());
    // 32 is the body's left and right margins of 16. Both limits are capped by it: on a page 360
    // wide neither exceeds 328, so the box does not outgrow a narrow page.
    const int room = width() - 32;
    m_box->setMinimumWidth(qMin(int(DimenHelper::contextBoxWidth(page, QStringLiteral("min"))), room));
    m_box->setMaximumWidth(qMin(int(DimenHelper::contextBoxWidth(page, QStringLiteral("max"))), room));
}

// A name that already has the focus keeps it; otherwise the page takes it.
void WaiterScreen::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Escape reaches the page even when nothing on it was clicked yet; Tab walks the names.
    if (!isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
}

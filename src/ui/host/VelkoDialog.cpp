#include "ui/host/VelkoDialog.h"

#include "ui/host/SnackbarHost.h"
#include "ui/theme/ColorHelper.h"

#include <QCoro/QCoroSignal>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QList<QPointer<VelkoDialog>> &openList()
{
    static QList<QPointer<VelkoDialog>> list;
    return list;
}

// Centred by stretches rather than by alignment: an aligned item is asked its height for the
// whole row's width and then given less, so wrapped text in it would lose its last lines.
QHBoxLayout *centredFrame(QWidget *frame)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(frame);
    row->addStretch(1);
    return row;
}
} // namespace

VelkoDialog::VelkoDialog(QWidget *context, QWidget *part, Kind kind, bool dismissible)
    : QDialog(context ? context->window() : nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_kind(kind)
    , m_dismissible(dismissible)
    , m_part(part)
    , m_host(context ? context->window() : nullptr)
    , m_result(std::make_shared<std::optional<QVariant>>())
{
    // An opaque window: where no compositor runs (a bare X session) the server draws a translucent
    // window itself, and a page that repaints beneath it shows through it. The host is drawn under
    // the barrier from a picture of it instead.
    setLayoutDirection(QGuiApplication::layoutDirection());
    const VelkoTheme &theme = ColorHelper::theme();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_frame = new QWidget(this);
    m_frame->setObjectName(QStringLiteral("velkoDialogFrame"));
    m_frame->setAttribute(Qt::WA_StyledBackground);
    auto *inner = new QVBoxLayout(m_frame);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    if (part)
        inner->addWidget(part);

    switch (kind) {
    case Alert:
        m_frame->setStyleSheet(QStringLiteral("#velkoDialogFrame{background:%1;border-radius:8px;%2}")
                                   .arg(theme.dialogBg.name(QColor::HexArgb),
                                       theme.dark ? QStringLiteral("border:1px solid #444;") : QString()));
        inner->setContentsMargins(0, 0, 0, 0);
        outer->addStretch(1);
        outer->addLayout(centredFrame(m_frame));
        outer->addStretch(1);
        break;
    case Sheet:
        m_frame->setStyleSheet(QStringLiteral("#velkoDialogFrame{background:%1;border-top-left-radius:12px;"
                                              "border-top-right-radius:12px;}")
                                   .arg(theme.pageBg.name(QColor::HexArgb)));
        outer->addStretch(1);
        outer->addWidget(m_frame);
        break;
    case Plain:
        outer->setContentsMargins(15, 0, 15, 0);
        outer->addStretch(1);
        outer->addLayout(centredFrame(m_frame));
        outer->addStretch(1);
        break;
    case Page:
        m_frame->setStyleSheet(
            QStringLiteral("#velkoDialogFrame{background:%1;}").arg(theme.pageBg.name(QColor::HexArgb)));
        outer->addWidget(m_frame, 1);
        break;
    case Spinner:
        outer->addStretch(1);
        outer->addLayout(centredFrame(m_frame));
        outer->addStretch(1);
        break;
    }

    m_snackbars = new SnackbarHost(this);
    if (m_host)
        m_host->installEventFilter(this);
    followHost();
}

VelkoDialog::~VelkoDialog()
{
    openList().removeAll(this);
}

QCoro::Task<std::optional<QVariant>> VelkoDialog::run(VelkoDialog *dialog)
{
    auto result = dialog->m_result;
    QPointer<VelkoDialog> guard(dialog);
    DialogRelay relay;
    // Queued so the awaiting code never runs inside the dialog's own close or destruction.
    QObject::connect(dialog, &QDialog::finished, &relay, &DialogRelay::done, Qt::QueuedConnection);
    QObject::connect(dialog, &QObject::destroyed, &relay, &DialogRelay::done, Qt::QueuedConnection);
    dialog->open();
    co_await qCoro(&relay, &DialogRelay::done);
    if (guard)
        guard->deleteLater();
    co_return *result;
}

void VelkoDialog::finishWith(const QVariant &value)
{
    *m_result = value;
    m_forced = true;
    done(QDialog::Accepted);
}

void VelkoDialog::dismiss()
{
    m_forced = true;
    QDialog::reject();
}

void VelkoDialog::reject()
{
    if (!m_dismissible && !m_forced)
        return;
    m_result->reset();
    m_forced = true;
    QDialog::reject();
}

void VelkoDialog::done(int result)
{
    const bool telling = m_snackbars->isShowing();
    QDialog::done(result);
    if (!telling)
        return;
    const QList<VelkoDialog *> beneath = openDialogs();
    QWidget *next = beneath.isEmpty() ? m_host.data() : beneath.last();
    if (SnackbarHost *host = SnackbarHost::of(next))
        host->takeOver(*m_snackbars);
}

void VelkoDialog::takeSnackbarFromBeneath()
{
    // A message still showing on what this dialog now covers would go unseen (a bill that did
    // not print, told just before the success page opens): it moves up with the cashier's eyes.
    if (m_kind == Spinner)
        return;
    const QList<VelkoDialog *> beneath = openDialogs();
    SnackbarHost *below = nullptr;
    if (!beneath.isEmpty())
        below = beneath.last()->snackbars();
    else if (m_host)
        below = m_host->findChild<SnackbarHost *>(QStringLiteral("velkoSnackbarHost"), Qt::FindDirectChildrenOnly);
    if (below && below->isShowing())
        m_snackbars->takeOver(*below);
}

VelkoDialog *VelkoDialog::of(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (auto *d = qobject_cast<VelkoDialog *>(p))
            return d;
    }
    return nullptr;
}

bool VelkoDialog::finish(QWidget *from, const QVariant &value)
{
    VelkoDialog *d = of(from);
    if (!d)
        return false;
    d->finishWith(value);
    return true;
}

bool VelkoDialog::pop(QWidget *from)
{
    VelkoDialog *d = of(from);
    if (!d)
        return false;
    d->dismiss();
    return true;
}

QList<VelkoDialog *> VelkoDialog::openDialogs(bool withSpinner)
{
    QList<VelkoDialog *> out;
    for (const QPointer<VelkoDialog> &d : openList())
        if (d && (withSpinner || d->m_kind != Spinner))
            out << d.data();
    return out;
}

void VelkoDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_backdrop.isNull())
        p.drawPixmap(rect(), m_backdrop);
    p.fillRect(rect(), ColorHelper::theme().barrier());
}

void VelkoDialog::mousePressEvent(QMouseEvent *e)
{
    // Presses inside the part go to the part; this sees only the barrier.
    if (m_frame->geometry().contains(e->position().toPoint())) {
        e->accept();
        return;
    }
    e->accept();
    if (m_dismissible)
        reject();
}

void VelkoDialog::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        if (m_dismissible)
            reject();
        return;
    }
    // Enter must not press a default button behind the part's back.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void VelkoDialog::closeEvent(QCloseEvent *e)
{
    if (!m_dismissible && !m_forced) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void VelkoDialog::showEvent(QShowEvent *e)
{
    openList().removeAll(this);
    takeSnackbarFromBeneath();
    openList().append(this);
    followHost();
    takeBackdrop();
    QDialog::showEvent(e);
}

void VelkoDialog::hideEvent(QHideEvent *e)
{
    openList().removeAll(this);
    QDialog::hideEvent(e);
}

bool VelkoDialog::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_host && (e->type() == QEvent::Resize || e->type() == QEvent::Move))
        followHost();
    // The host repaints under the dialog (a list refreshes): take it again, a few times a second at most.
    if (o == m_host && isVisible() && !m_backdropDue
        && (e->type() == QEvent::UpdateRequest || e->type() == QEvent::Resize)) {
        m_backdropDue = true;
        QTimer::singleShot(200, this, [this] {
            m_backdropDue = false;
            takeBackdrop();
            update();
        });
    }
    return QDialog::eventFilter(o, e);
}

bool VelkoDialog::event(QEvent *e)
{
    const bool done = QDialog::event(e);
    // The part took a new size (it follows the host too): the page covers the host again, which
    // a part still at its old size may have held it from.
    if (e->type() == QEvent::LayoutRequest && m_host && size() != m_host->size())
        followHost();
    return done;
}

void VelkoDialog::takeBackdrop()
{
    // A page covers its host whole.
    if (m_host && m_host->isVisible() && m_kind != Page)
        m_backdrop = m_host->grab();
    else
        m_backdrop = QPixmap();
}

void VelkoDialog::followHost()
{
    QRect area;
    if (m_host)
        area = QRect(m_host->mapToGlobal(QPoint(0, 0)), m_host->size());
    else if (QScreen *s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    if (area.isValid())
        setGeometry(area);
    if (m_kind == Alert || m_kind == Plain) {
        // A dialog never runs off the screen; the part sets its own width inside this.
        m_frame->setMaximumWidth(qMax(200, area.width() - (m_kind == Plain ? 30 : 32)));
        m_frame->setMaximumHeight(qMax(200, area.height() - 32));
    }
}

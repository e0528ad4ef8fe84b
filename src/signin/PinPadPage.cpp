/*
 * Routes the key presses and size changes of a full page to the pad inside it, and shows such a
 * page as a dialog. The pad exists only after placePad(), so the handlers test m_pad first.
 */
#include "signin/PinPadPage.h"

#include "ui/host/VelkoDialog.h"

#include <QKeyEvent>
#include <QResizeEvent>
#include <QVBoxLayout>

PinPadPage::PinPadPage(QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    setFocusPolicy(Qt::StrongFocus);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(12);
}

void PinPadPage::placePad(PinPadWidget::OnComplete onComplete, const QString &title)
{
    m_pad = new PinPadWidget(std::move(onComplete), title);
    m_column->addWidget(m_pad, 1);
}

void PinPadPage::keyPressEvent(QKeyEvent *e)
{
    // Keys the pad declines go to QWidget, which leaves them ignored so that a parent can still
    // act on them.
    if (!m_pad || !m_pad->handleKey(e))
        QWidget::keyPressEvent(e);
}

void PinPadPage::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    if (m_pad)
        m_pad->followPage(size());
}

QCoro::Task<std::optional<QVariant>> PinPadPage::open(QWidget *context, PinPadPage *page)
{
    // A full page has no outside to tap; Escape still closes it.
    auto *dialog = new VelkoDialog(context, page, VelkoDialog::Page, true);
    page->setFocus();
    co_return co_await VelkoDialog::run(dialog);
}

void PinPadPage::clearPad()
{
    if (m_pad)
        m_pad->clear();
}

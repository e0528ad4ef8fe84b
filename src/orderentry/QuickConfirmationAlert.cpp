/*
 * Builds the quick checkout question and turns the pressed button into a result map. The
 * constructor reads the settings into m_state before laying anything out, because the chip row
 * depends on them. A chip tap changes m_state and redraws the chips; a button press ends the
 * dialog through close(), so the category chosen at that moment travels with the action.
 */
#include "orderentry/QuickConfirmationAlert.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoGRAYButton.h"
#include "ui/controls/velkoCustom.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int quickConfirmButtonHeight = 56;
} // namespace

QuickConfirmationAlert::QuickConfirmationAlert(const QString &message, QWidget *context, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("quickConfirmation"));
    // At least two fifths of the window wide; half of it leaves the buttons room to be hit at speed.
    AlertParts::fitWidth(this, context, 0.5);
    m_state.getData();

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(24, 28, 24, 20);
    l->setSpacing(16);
    QLabel *msg = AlertParts::message(message);
    QFont f = msg->font();
    f.setPointSize(18);
    msg->setFont(f);
    msg->setAlignment(Qt::AlignCenter);
    l->addWidget(msg);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("quickOptions"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The chips form a single row that scrolls sideways when it is wider than the dialog.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *chipRow = new QWidget;
    m_chips = new QHBoxLayout(chipRow);
    m_chips->setContentsMargins(0, 0, 0, 0);
    m_chips->setSpacing(8);
    scroll->setWidget(chipRow);
    // The chips sit on the dialog's own card.
    scroll->viewport()->setAutoFillBackground(false);
    chipRow->setAutoFillBackground(false);
    m_chipScroll = scroll;
    // The row is built even when the options are off and merely hidden, so rebuildChips() has a
    // layout to work on in both cases.
    m_chipScroll->setVisible(m_state.showOptions);
    l->addWidget(m_chipScroll);
    rebuildChips();

    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    m_cancel = new VelkoGRAYButton(
        tr_("cancel"), [this] { close(QuickConfirmationAlertState::NO); }, 0, true);
    m_noPrint = new VelkoButton(
        tr_("btn_check_out"), [this] { close(QuickConfirmationAlertState::NOPRINT); }, 0, nullptr, true, true);
    m_print = new VelkoButton(
        tr_("checkout_print"), [this] { close(QuickConfirmationAlertState::YES); }, 0, nullptr, true, true);
    m_cancel->setObjectName(QStringLiteral("quickCancel"));
    m_noPrint->setObjectName(QStringLiteral("quickNoPrint"));
    m_print->setObjectName(QStringLiteral("quickPrint"));
    for (QPushButton *b : {static_cast<QPushButton *>(m_cancel), static_cast<QPushButton *>(m_noPrint),
             static_cast<QPushButton *>(m_print)}) {
        // Quick mode serves queues: buttons big enough to hit at speed.
        b->setMinimumHeight(quickConfirmButtonHeight);
        row->addWidget(b, 1);
    }
    l->addLayout(row);
}

QCoro::Task<std::optional<QVariant>> QuickConfirmationAlert::open(QWidget *context, const QString &message)
{
    // The context serves twice: as the window the width is measured against and as the parent.
    co_return co_await velkoAlert::openAlertDialog(context, new QuickConfirmationAlert(message, context));
}

QPushButton *QuickConfirmationAlert::button(const QString &action) const
{
    if (action == QuickConfirmationAlertState::YES)
        return m_print;
    if (action == QuickConfirmationAlertState::NOPRINT)
        return m_noPrint;
    // An action other than YES or NOPRINT, an unknown one included, gives the cancel button.
    return m_cancel;
}

// Redraws all chips from m_state, since choosing one also changes how the previously chosen one
// looks.
void QuickConfirmationAlert::rebuildChips()
{
    while (QLayoutItem *item = m_chips->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    if (!m_state.showOptions)
        return;
    // With the four default options this is min(4, 5) = 4; a list of seven would show its first
    // five.
    const qsizetype count = qMin<qsizetype>(m_state.options.size(), QuickConfirmationAlertState::MAX_CHIPS);
    for (qsizetype i = 0; i < count; ++i) {
        const QString text = m_state.options.at(i);
        // The chip whose text equals cmt is drawn selected. At first that is "Employee"; tapping
        // "Guest" moves the mark there, and tapping "Guest" again, which unselects it, brings it
        // back to "Employee".
        QWidget *chip = velkoCustom::chipUI1(text, text == m_state.cmt, this, [this, text](bool selected) {
            m_state.option(text, selected);
            // The chip being tapped goes only after its own tap was handled.
            QMetaObject::invokeMethod(this, &QuickConfirmationAlert::rebuildChips, Qt::QueuedConnection);
        });
        chip->setObjectName(u"quickOption_"_qs + text);
        m_chips->addWidget(chip);
    }
    // Keeps the chips together at the start of the row instead of spreading them over its width.
    m_chips->addStretch(1);
}

void QuickConfirmationAlert::close(const QString &action)
{
    // The map carries the category for a cancel as well, so the receiver has to look at the action
    // first.
    VelkoDialog::finish(this, m_state.result(action));
}

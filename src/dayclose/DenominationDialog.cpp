/*
 * Shows the denomination rows with a keypad and keeps both in step with a DenominationCount. A tap
 * on a row reaches eventFilter(), which selects it and builds a new pad; the pad's text goes
 * through counted() into the count, and the row and grand total are redrawn from there. The
 * widgets hold no figures of their own. A resize may turn the split between the list and the pad.
 * Submit closes the dialog with the rows, which open() hands to its caller.
 */
#include "dayclose/DenominationDialog.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoKeyPad1.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>

namespace {

constexpr int kDenominationRowHeight = 56;

QLabel *denominationCell(const QString &text, Qt::Alignment align, bool boxed, bool bold = false)
{
    auto *l = new QLabel(text);
    l->setFont(ColorHelper::font(18, bold));
    l->setAlignment(align | Qt::AlignVCenter);
    if (boxed)
        l->setStyleSheet(QStringLiteral("border:1px solid %1;border-radius:4px;padding:4px 8px;")
                             .arg(ColorHelper::color(ColorHelper::BORDERCLR).name()));
    return l;
}

} // namespace

DenominationDialog::DenominationDialog(Json rows, const PlaceOrderProvider &provider, QWidget *parent)
    : QWidget(parent)
    , m_count(std::move(rows))
    , m_currency(provider.currency())
{
    setObjectName(QStringLiteral("denominationDialog"));
    setAutoFillBackground(true);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP(tr_("count_till"), this));
    m_split = new QBoxLayout(QBoxLayout::TopToBottom);
    m_split->setContentsMargins(12, 12, 12, 0);
    m_split->setSpacing(12);
    m_split->addWidget(listUI(), 1);
    auto *pad = new QWidget;
    m_padHolder = new QVBoxLayout(pad);
    m_padHolder->setContentsMargins(0, 0, 0, 0);
    m_split->addWidget(pad, 1);
    l->addLayout(m_split, 1);
    l->addWidget(footerUI());
    // The pad needs m_padHolder, and the redraws below need the row cells and the footer labels,
    // so these calls come after all parts are built.
    keyPadUI();
    for (int i = 0; i < m_count.size(); ++i)
        showRow(i);
    showTotal();
}

QCoro::Task<std::optional<Json>> DenominationDialog::open(
    QWidget *context, Json rows, const PlaceOrderProvider &provider)
{
    // The provider is read in the constructor, before the wait below, so its reference is not used
    // once the dialog is open.
    auto *dialog
        = new VelkoDialog(context, new DenominationDialog(std::move(rows), provider), VelkoDialog::Page, false);
    const std::optional<QVariant> closed = co_await VelkoDialog::run(dialog);
    // The type is checked because value() on a QVariant of another type would give a default
    // DenominationCounted, and the caller would take it for a submitted result.
    if (!closed || closed->metaType() != QMetaType::fromType<DenominationCounted>())
        co_return std::nullopt;
    co_return closed->value<DenominationCounted>().result;
}

QWidget *DenominationDialog::listUI()
{
    auto *part = new QWidget;
    auto *l = new QVBoxLayout(part);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // The header sits outside the scroll area and stays in view while the rows move.
    l->addWidget(headerUI());
    auto *rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::theme().divider.name()));
    l->addWidget(rule);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("denominationRows"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget;
    auto *rowsLayout = new QVBoxLayout(inner);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(4);
    for (int i = 0; i < m_count.size(); ++i)
        rowsLayout->addWidget(rowUI(i));
    rowsLayout->addStretch();
    scroll->setWidget(inner);
    l->addWidget(scroll, 1);
    return part;
}

QWidget *DenominationDialog::headerUI()
{
    auto *head = new QWidget;
    auto *l = new QHBoxLayout(head);
    l->setContentsMargins(8, 4, 8, 4);
    // The stretches 2, 1 and 1 and the margins match those in rowUI(); change them together or the
    // titles no longer stand over their columns.
    l->addWidget(denominationCell(tr_("denominations"), Qt::AlignLeading, false, true), 2);
    l->addWidget(denominationCell(tr_("count"), Qt::AlignHCenter, false, true), 1);
    l->addWidget(denominationCell(tr_("txt_total"), Qt::AlignHCenter, false, true), 1);
    return head;
}

QWidget *DenominationDialog::rowUI(int index)
{
    auto *row = new QFrame;
    // The name must be unique per row, because showRow() uses it as the style selector. The cells'
    // names repeat in each row and are looked up from the row down.
    row->setObjectName(QStringLiteral("denomination_%1").arg(index));
    row->setMinimumHeight(kDenominationRowHeight);
    row->setAutoFillBackground(true);
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(8, 4, 8, 4);
    QLabel *key = denominationCell(m_count.key(index), Qt::AlignLeading, false);
    key->setWordWrap(true);
    l->addWidget(key, 2);
    // Count and total start blank here; showRow() fills them, at the start as well as after each
    // change.
    QLabel *count = denominationCell(QString(), Qt::AlignTrailing, true);
    count->setObjectName(QStringLiteral("count"));
    l->addWidget(count, 1);
    QLabel *total = denominationCell(QString(), Qt::AlignTrailing, true);
    total->setObjectName(QStringLiteral("total"));
    l->addWidget(total, 1);
    row->installEventFilter(this);
    // The cells let the mouse through, so a tap on one is delivered to the row, the widget that
    // carries the filter and is listed in m_rows.
    for (QLabel *cell : {key, count, total})
        cell->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Rows are built in index order, so a position in this list is the row's number in m_count.
    m_rows << row;
    return row;
}

void DenominationDialog::keyPadUI()
{
    // The pad being pressed may be the one replaced: it goes once its click has returned.
    if (m_keypad)
        m_keypad->deleteLater();
    const bool hideDot = true;
    // The pad starts with the selected row's count, so typing goes on from what that row already
    // holds.
    m_keypad = new VelkoKeyPad1([this](const QString &text) { counted(text); }, m_count.countText(m_count.selected()),
        hideDot, ColorHelper::theme().pageBg);
    m_keypad->setObjectName(QStringLiteral("keypad"));
    // A count of pieces: whole numbers small enough that the till's total stays within what an
    // amount field takes.
    m_keypad->setAmountInput(AmountInput::quantity());
    m_padHolder->addWidget(m_keypad);
}

QWidget *DenominationDialog::footerUI()
{
    auto *footer = new QWidget;
    auto *l = new QHBoxLayout(footer);
    l->setContentsMargins(12, 8, 12, 12);
    l->setSpacing(12);
    m_footerLabel = new QLabel(tr_("txt_total"));
    m_footerLabel->setFont(ColorHelper::font(20, true));
    l->addWidget(m_footerLabel);
    m_footerTotal = new QLabel;
    m_footerTotal->setObjectName(QStringLiteral("grandTotal"));
    m_footerTotal->setFont(ColorHelper::font(20, true));
    l->addWidget(m_footerTotal, 1);
    // Submitting does not need every row counted: rows nobody touched go back as they came,
    // without an added count.
    m_submit = new VelkoButton(tr_("btn_submit"), [this] {
        // The rows go back as they are, keys in their order: no detour through a QVariantMap.
        VelkoDialog::finish(this, QVariant::fromValue(DenominationCounted {m_count.result()}));
    });
    m_submit->setObjectName(QStringLiteral("submit"));
    l->addWidget(m_submit);
    return footer;
}

QWidget *DenominationDialog::row(int index) const
{
    // value() gives a null pointer for an index outside the list, which the cell lookups and
    // showRow() rely on.
    return m_rows.value(index);
}

QLabel *DenominationDialog::countCell(int index) const
{
    QWidget *r = row(index);
    return r ? r->findChild<QLabel *>(QStringLiteral("count")) : nullptr;
}

QLabel *DenominationDialog::totalCell(int index) const
{
    QWidget *r = row(index);
    return r ? r->findChild<QLabel *>(QStringLiteral("total")) : nullptr;
}

void DenominationDialog::select(int index)
{
    // A tap on the row already selected changes nothing, so the pad in use is not replaced.
    if (index == m_count.selected() || index < 0 || index >= m_count.size())
        return;
    // The old index is taken before the selection moves, since showRow() tints whichever row is
    // selected now. Going from row 0 to row 2 clears row 0 and tints row 2.
    const int before = m_count.selected();
    m_count.select(index);
    showRow(before);
    showRow(index);
    keyPadUI();
}

// Runs for each new text from the pad. The count is checked and stored first, and the display
// follows only if it was accepted.
void DenominationDialog::counted(const QString &text)
{
    QString why;
    if (!m_count.count(text, &why)) {
        // The pad goes back to the count that stands.
        ApiResponse::showMsg(why);
        keyPadUI();
        return;
    }
    // Only the selected row and the grand total can have changed. The pad already holds the text
    // it sent and needs no rebuild.
    showRow(m_count.selected());
    showTotal();
}

void DenominationDialog::showRow(int index)
{
    QWidget *r = row(index);
    if (!r)
        return;
    const QColor bg = index == m_count.selected() ? ColorHelper::color(ColorHelper::LIGHTGRAYCLR) : Qt::transparent;
    // The colour is written with its alpha: plain name() would turn transparent into opaque black.
    // The selector limits the background to the row's frame, so the cells keep their own boxed
    // style.
    r->setStyleSheet(
        QStringLiteral("#%1{background:%2;border-radius:4px;}").arg(r->objectName(), bg.name(QColor::HexArgb)));
    countCell(index)->setText(m_count.countText(index));
    totalCell(index)->setText(m_currency + PrintFormat::setFormat(m_count.totalText(index)));
}

void DenominationDialog::showTotal()
{
    // The sum is computed anew from the rows each time, then formatted like the row totals.
    const QString total = PrintFormat::setFormat(JsonText::number(m_count.grandTotal()));
    // Portrait has no room for the label beside the figure: one line says both.
    if (isPortrait()) {
        m_footerLabel->hide();
        m_footerTotal->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        m_footerTotal->setText(u"Total "_qs + m_currency + total);
    } else {
        m_footerLabel->show();
        m_footerTotal->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        m_footerTotal->setText(total);
    }
}

void DenominationDialog::placeParts()
{
    const bool portrait = isPortrait();
    // m_placed lets the first call through even though m_placedPortrait already starts as true;
    // after that only a change of orientation does any work. A square window counts as portrait,
    // so going from 800 by 800 to 800 by 600 turns the split.
    if (m_placed && portrait == m_placedPortrait)
        return;
    m_placed = true;
    m_placedPortrait = portrait;
    m_split->setDirection(portrait ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // The footer's wording depends on the orientation too, and the constructor wrote it before the
    // dialog had its final size.
    showTotal();
}

void DenominationDialog::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeParts();
}

bool DenominationDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // The pointer is only compared, never used as a widget, so an object that is no row just
        // gives -1 and falls through to the base class.
        const int index = m_rows.indexOf(static_cast<QWidget *>(watched));
        if (index >= 0) {
            select(index);
            // Returning true ends the release here, so the row does not handle it again.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

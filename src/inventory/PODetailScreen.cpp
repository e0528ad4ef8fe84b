/*
 * Shows a purchase order behind a busy page, either as a read-only list of lines or as a form for
 * accepting dispatched quantities. PODetailState holds the data: its changed signal runs rebuild,
 * which picks the page and the part to show, while acceptedChanged refreshes a single amount.
 * Typing goes the other way, from a field through typed into the state, which answers with the
 * text to keep. The form's rows are made anew only when the state's dispatch version moves, and
 * one line index ties fields, amounts and cells to the dispatch lines.
 */
#include "inventory/PODetailScreen.h"

#include "core/AppLocalizations.h"
#include "core/PrintFormat.h"
#include "inventory/PORowDelegate.h"
#include "ui/alerts/VelkoSpinner.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/DigitsOnlyValidator.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QLabel *poCell(const QString &text, bool bold = false, Qt::Alignment align = Qt::AlignCenter)
{
    auto *l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setFont(ColorHelper::font(18, bold));
    l->setAlignment(align | Qt::AlignVCenter);
    l->setWordWrap(true);
    return l;
}

QFrame *poDivider()
{
    auto *rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("color:%1;background:%1;border:none;").arg(ColorHelper::theme().divider.name()));
    return rule;
}

bool poPortrait(const QWidget *w)
{
    // The whole window is measured, not this widget, so a tall narrow pane in a wide window is not
    // portrait. A square window, say 800 by 800, counts as portrait.
    const QWidget *win = w->window();
    return win->width() <= win->height();
}

} // namespace

PODetailScreen::PODetailScreen(
    AppScope &scope, QString purchaseOrderId, std::function<void()> onAccepted, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_state(std::move(purchaseOrderId), std::move(onAccepted))
{
    setObjectName(QStringLiteral("poDetail"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_bar = velkoAppBar::backBar(tr_("purchase_order_detail"), this, [this] { back(); });
    l->addWidget(m_bar);

    m_pages = new QStackedWidget;
    auto *busy = new QWidget;
    auto *busyLayout = new QVBoxLayout(busy);
    busyLayout->addStretch();
    busyLayout->addWidget(new VelkoSpinner(ColorHelper::theme().secondary), 0, Qt::AlignHCenter);
    busyLayout->addStretch();
    // The busy page must be added first: body() is cast to the page index, with 0 for busy and 1
    // for the order.
    m_pages->addWidget(busy);

    auto *page = new QWidget;
    auto *col = new QVBoxLayout(page);
    col->setContentsMargins(10, 10, 10, 10);
    col->setSpacing(8);
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    m_number = poCell(QString(), false, Qt::AlignLeading);
    m_number->setObjectName(QStringLiteral("poNumber"));
    m_date = poCell(QString(), false, Qt::AlignTrailing);
    m_date->setObjectName(QStringLiteral("poOrderDate"));
    header->addWidget(m_number, 1);
    header->addWidget(m_date);
    col->addLayout(header);

    m_linesPart = new QWidget;
    m_linesPart->setObjectName(QStringLiteral("poLines"));
    auto *linesCol = new QVBoxLayout(m_linesPart);
    linesCol->setContentsMargins(0, 0, 0, 0);
    linesCol->setSpacing(0);
    auto *linesHead = new QHBoxLayout;
    linesHead->setContentsMargins(4, 0, 4, 8);
    linesHead->addWidget(poCell(tr_("items"), true, Qt::AlignLeading), 2);
    for (const char *key : {"txt_qty", "txt_price", "txt_total"})
        linesHead->addWidget(poCell(tr_(key), true), 1);
    linesCol->addLayout(linesHead);
    linesCol->addWidget(poDivider());
    m_lineList = POLineDelegate::makeList(&m_state.lines());
    m_lineList->setObjectName(QStringLiteral("poLineRows"));
    linesCol->addWidget(m_lineList, 1);
    col->addWidget(m_linesPart, 1);

    m_form = new VelkoForm;
    m_form->setObjectName(QStringLiteral("poAcceptForm"));
    auto *formCol = new QVBoxLayout(m_form);
    formCol->setContentsMargins(0, 0, 0, 0);
    formCol->setSpacing(8);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("poAcceptScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // An empty widget fills the scroll area until rebuildRows puts the first grid in its place.
    m_rows = new QWidget;
    m_scroll->setWidget(m_rows);
    formCol->addWidget(m_scroll, 1);
    m_accept = new VelkoButton(tr_("accept"), [this] { accept(); });
    m_accept->setObjectName(QStringLiteral("poAccept"));
    // The rule for the disabled state is appended, since setting it alone would discard the
    // button's existing style.
    m_accept->setStyleSheet(m_accept->styleSheet()
        + QStringLiteral("QPushButton:disabled{background:%1;}")
              .arg(QColor(ColorHelper::LIGHTGRAYCLR).name()));
    formCol->addWidget(m_accept);
    col->addWidget(m_form, 1);
    m_pages->addWidget(page);
    l->addWidget(m_pages, 1);

    connect(&m_state, &PODetailState::changed, this, &PODetailScreen::rebuild);
    // Only the amount's label changes here, so the field being typed in is left alone. value()
    // gives null for a row outside the list, and the signal is then ignored.
    connect(&m_state, &PODetailState::acceptedChanged, this, [this](int row) {
        if (QLabel *amount = m_amounts.value(row))
            amount->setText(m_state.amountText(row));
    });
    // The first rebuild shows the state as it stands before the load begins; later ones come
    // through the signal connected above.
    rebuild();
    m_state.load();
}

int PODetailScreen::pageIndex() const
{
    return m_pages->currentIndex();
}

QLabel *PODetailScreen::cell(int row, int column) const
{
    // Columns here follow the order in m_cells, not the grid: 0 name, 1 price, 2 ordered, 3
    // dispatched, 4 unit, 5 amount. A row or column out of range gives null.
    return m_cells.value(row).value(column);
}

void PODetailScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A resize can turn the window from portrait to landscape, so the bar's visibility is decided
    // again.
    m_bar->setVisible(poPortrait(this));
}

void PODetailScreen::rebuild()
{
    m_bar->setVisible(poPortrait(this));
    const std::optional<POPojo> &order = m_state.order();
    m_pages->setCurrentIndex(int(m_state.body()));
    // Until there is an order only the bar and the page are set; everything below reads from it.
    if (!order)
        return;
    m_number->setText(order->purchaseOrderNo.value_or(QString()));
    m_date->setText(tr_("order_date") + u':' + order->orderDate.value_or(QString()));
    const bool acceptForm = m_state.showsAcceptForm();
    // The two parts share one place in the column: exactly one is shown, and the hidden one takes
    // no space.
    m_linesPart->setVisible(!acceptForm);
    m_form->setVisible(acceptForm);
    // Other changes keep the existing rows, and with them the typed text, the focus and the
    // cursor.
    if (m_rowsVersion != m_state.dispatchVersion())
        rebuildRows();
    m_accept->setEnabled(m_state.canAccept());
}

void PODetailScreen::rebuildRows()
{
    m_rowsVersion = m_state.dispatchVersion();
    // These lists point into the old grid, which the scroll area deletes when it gets the new
    // widget at the end. They are emptied first and refilled with the new widgets only.
    m_fields.clear();
    m_amounts.clear();
    m_cells.clear();
    // New fields for every new set of lines: nothing typed for another set carries over.
    m_rows = new QWidget;
    m_rows->setObjectName(QStringLiteral("poAcceptRows"));
    m_grid = new QGridLayout(m_rows);
    m_grid->setContentsMargins(4, 0, 4, 0);
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(6);
    // The item column gets two shares of seven, the others one each.
    const int stretches[] = {2, 1, 1, 1, 1, 1};
    for (int c = 0; c < 6; ++c)
        m_grid->setColumnStretch(c, stretches[c]);
    const char *heads[] = {"item", "txt_order", "txt_dispatched", "accept", "txt_unit", "txt_amount"};
    for (int c = 0; c < 6; ++c)
        m_grid->addWidget(poCell(tr_(heads[c]), true, c == 0 ? Qt::AlignLeading : Qt::AlignCenter), 0, c);
    m_grid->addWidget(poDivider(), 1, 0, 1, 6);
    const QList<PurchaseDetails> &lines = m_state.dispatchLines();
    const QFontMetrics digits(ColorHelper::font(18));
    for (int i = 0; i < lines.size(); ++i) {
        const PurchaseDetails &line = lines.at(i);
        const int r = 2 + 2 * i;
        auto *item = new QWidget;
        auto *itemCol = new QVBoxLayout(item);
        itemCol->setContentsMargins(0, 0, 0, 0);
        itemCol->setSpacing(2);
        QLabel *name = poCell(line.itemName.value_or(QString()), false, Qt::AlignLeading);
        QLabel *price = poCell(PrintFormat::setFormat(line.price), false, Qt::AlignLeading);
        price->setFont(ColorHelper::font(16));
        itemCol->addWidget(name);
        itemCol->addWidget(price);
        m_grid->addWidget(item, r, 0);
        QLabel *ordered = poCell(line.mainQty.value_or(QString()));
        QLabel *dispatched = poCell(line.qty.value_or(QString()));
        m_grid->addWidget(ordered, r, 1);
        m_grid->addWidget(dispatched, r, 2);

        VelkoTextField::Options opt;
        opt.textInputType = Qt::ImhDigitsOnly;
        // Digits only: a typed "-" or "." would send a negative or broken quantity.
        opt.inputFormatter = new DigitsOnlyValidator;
        opt.txtAlign = Qt::AlignCenter;
        // Only an empty field is refused here; a typed 0 passes this check.
        opt.validatorFun = [](const QString &text) -> std::optional<QString> {
            if (text.isEmpty())
                return tr_("empty_qty");
            return std::nullopt;
        };
        // The index is captured by value, so each field keeps reporting its own line after the
        // loop has moved on.
        opt.onChange = [this, i](const QString &text) { typed(i, text); };
        auto *field = new VelkoTextField(tr_("txt_qty"), opt);
        field->setObjectName(QStringLiteral("poAcceptField"));
        // Four digits wide, a finger high.
        field->lineEdit()->setMinimumWidth(digits.horizontalAdvance(QStringLiteral("0000")) + 8);
        field->lineEdit()->setMinimumHeight(48);
        m_grid->addWidget(field, r, 3, Qt::AlignTop);
        QLabel *unit = poCell(line.unitName.value_or(QString()));
        QLabel *amount = poCell(m_state.amountText(i));
        amount->setObjectName(QStringLiteral("poAmount"));
        m_grid->addWidget(unit, r, 4);
        m_grid->addWidget(amount, r, 5);
        m_grid->addWidget(poDivider(), r + 1, 0, 1, 6);
        m_fields.append(field);
        m_amounts.append(amount);
        // The order of these labels is what cell() relies on for its column numbers.
        m_cells.append({name, price, ordered, dispatched, unit, amount});
    }
    // The row after the last rule takes the spare height and keeps the lines at the top: with 3
    // lines that is row 8, just under the rule in row 7.
    m_grid->setRowStretch(2 + 2 * int(lines.size()), 1);
    // Set only once the layout is in place, as QScrollArea requires; this also destroys the
    // previous rows widget.
    m_scroll->setWidget(m_rows);
}

void PODetailScreen::typed(int row, const QString &text)
{
    const QString kept = m_state.type(row, text);
    VelkoTextField *field = m_fields.value(row);
    // The field is written only when the state kept something else, so ordinary typing never moves
    // the cursor. If "120" came back as "12", the field would be set to "12" with the cursor at 2,
    // its end.
    if (field && kept != text) {
        field->setText(kept);
        field->lineEdit()->setCursorPosition(int(kept.size()));
    }
}

void PODetailScreen::accept()
{
    // accept() is public and can be called without the button, so the state is asked again. The
    // form is validated only if the order can be accepted, and a failed validation sends nothing.
    if (!m_state.canAccept() || !m_form->submit(this))
        return;
    m_state.accept();
}

void PODetailScreen::back()
{
    // Without a navigator there is no route to leave, and the call does nothing.
    if (Navigator *nav = m_scope.navigator())
        nav->pop();
}

void PODetailScreen::keyPressEvent(QKeyEvent *event)
{
    // Only the page of its own route goes back; the list's pane is no page.
    if (velkoAppBar::isBackKey(event) && m_scope.navigator() && m_scope.navigator()->currentPage() == this) {
        back();
        return;
    }
    // QWidget ignores a key it does not use, so a back key pressed in the pane can still reach the
    // widgets around it.
    QWidget::keyPressEvent(event);
}

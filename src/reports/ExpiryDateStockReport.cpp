/*
 * Shows stock entries as a three-column table under a band with a period picker and a category
 * picker. Loads and replies go through the state object; a picked choice is stored there, shown in
 * the fields and then loaded. The table is a header of labels over a list view whose delegate
 * paints the cells, and the two line up because both divide their width by the delegate's shares
 * and use its padding.
 */
#include "reports/ExpiryDateStockReport.h"

#include "core/AppLocalizations.h"
#include "itemmaster/CuisineDialog.h"
#include "reports/ExpiryStockModel.h"
#include "ui/dialogs/DurationDialog.h"
#include "ui/fields/VelkoIconField.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"
#include "ui/theme/VelkoTheme.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {

ReportScreen::Options expiryOptions()
{
    ReportScreen::Options o;
    o.titleKey = "report_expiry_date_wise_stock";
    // The periods are texts of the interface's language, made in the first step.
    o.loadInFirstStep = true;
    // The table's header stays over its rows, which scroll under it.
    o.bodyScrolls = false;
    return o;
}

QWidget *expiryChoice(const QString &label, VelkoIconField *field)
{
    auto *column = new QWidget;
    auto *v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    auto *title = new QLabel(label);
    title->setObjectName(QStringLiteral("choiceLabel"));
    title->setFont(ColorHelper::font(16));
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("#choiceLabel{color:white;}"));
    v->addWidget(title);
    v->addWidget(field);
    return column;
}

QWidget *expiryDivider()
{
    auto *line = new QWidget;
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background:%1;").arg(ColorHelper::theme().divider.name()));
    return line;
}

} // namespace

// The view is also the parent, so it deletes the delegate; sizeHint asks it for the current width.
ExpiryRowDelegate::ExpiryRowDelegate(QAbstractItemView *view)
    : QStyledItemDelegate(view)
    , m_view(view)
{ }

// Cuts a line into three cells by their shares. The last cell takes what whole-number division
// leaves over, so the cells fill the line without a gap: with shares of, say, 2, 1 and 1, a line
// of 103 pixels becomes 51, 25 and 27.
QList<QRect> ExpiryRowDelegate::columns(const QRect &line, Qt::LayoutDirection direction)
{
    QList<QRect> out;
    const int total = shares[0] + shares[1] + shares[2];
    int left = line.left();
    for (int i = 0; i < 3; ++i) {
        // QRect's right() is the last pixel inside the rectangle, hence the + 1.
        const int width = i == 2 ? line.right() + 1 - left : line.width() * shares[i] / total;
        const QRect column(left, line.top(), width, line.height());
        // Only the stored cell is mirrored for right-to-left, putting the first column at the
        // right; the running left edge keeps counting from the left.
        out.append(QStyle::visualRect(direction, line, column));
        left += width;
    }
    return out;
}

void ExpiryRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The view uses one painter for its rows, so the font and pen set here have to be put back at
    // the end.
    painter->save();
    const VelkoTheme &theme = ColorHelper::theme();
    painter->setFont(ColorHelper::font(fontSize));
    painter->setPen(theme.text);
    const QList<QRect> cells = columns(option.rect, option.direction);
    for (int i = 0; i < 3; ++i) {
        // The columns are read as ItemRole, ItemRole + 1 and ItemRole + 2, so those roles must
        // stay consecutive and in column order.
        const QString text = index.data(ExpiryStockModel::ItemRole + i).toString();
        painter->drawText(cells.at(i).adjusted(padding, padding, -padding, -padding),
            Qt::AlignLeading | Qt::AlignTop | Qt::TextWordWrap, text);
    }
    painter->setPen(theme.divider);
    // Runs along the item's lowest pixel row, for which sizeHint adds one pixel.
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

QSize ExpiryRowDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    // As tall as the longest column needs at the width the view gives it now.
    const int width = m_view ? m_view->viewport()->width() : 600;
    // This must be the font that paint uses, or the measured height would not fit the drawn text.
    const QFontMetrics fm(ColorHelper::font(fontSize));
    // A row is at least two text lines high, however short its texts are.
    int height = 2 * fm.height();
    // The direction does not matter for measuring, since mirroring leaves the cell widths as they
    // are.
    const QList<QRect> cells = columns(QRect(0, 0, width, 10000), Qt::LeftToRight);
    for (int i = 0; i < 3; ++i) {
        const QString text = index.data(ExpiryStockModel::ItemRole + i).toString();
        const QRect inner = cells.at(i).adjusted(padding, 0, -padding, 0);
        height = qMax(height, fm.boundingRect(inner, Qt::AlignLeading | Qt::TextWordWrap, text).height());
    }
    // With text lines of 20 pixels and a padding of, say, 8, a row whose longest cell wraps to
    // three lines is 60 + 16 + 1 = 77 high.
    return {width, height + 2 * padding + 1};
}

// The request is given showChoice as a callback, so the state can have the fields refreshed while
// a load is still running. Both lambdas use members that are built after the base, so they must
// not run before the constructor's body.
ExpiryDateStockReport::ExpiryDateStockReport(AppScope &scope, ReportActions::RegisterFun registerFun, QWidget *parent)
    : ReportScreen(
        scope, expiryOptions(), [this] { return m_state.request([this] { showChoice(); }); }, std::move(registerFun),
        parent)
{
    m_periodText = new VelkoTextController({}, this);
    m_categoryText = new VelkoTextController({}, this);
    m_periodField = new VelkoIconField(
        tr_("expired_in"), VelkoIcons::ArrowDown, [this] { pickPeriod(); }, m_periodText);
    m_periodField->setObjectName(QStringLiteral("expiredIn"));
    m_categoryField = new VelkoIconField(
        tr_("txt_category"), VelkoIcons::ArrowDown, [this] { pickCategory(); }, m_categoryText);
    m_categoryField->setObjectName(QStringLiteral("category"));

    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("expiryBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(
        QStringLiteral("#expiryBar{background:%1;}").arg(ColorHelper::color(ColorHelper::BASECLR).name()));
    auto *b = new QHBoxLayout(bar);
    b->setContentsMargins(12, 8, 12, 8);
    b->setSpacing(10);
    b->addWidget(expiryChoice(tr_("expired_in"), m_periodField), 1);
    b->addWidget(expiryChoice(tr_("select_category"), m_categoryField), 1);
    addControlAbove(bar);

    load().setAdopt([this](const Json &reply) { return m_state.adopt(reply); });
    connect(&load(), &ReportLoad::changed, this, &ExpiryDateStockReport::showChoice);
    showChoice();
    // Called once the band, the adopt step and the connection are ready.
    begin();
}

void ExpiryDateStockReport::firstStep()
{
    // The constructor filled the fields before the periods were made, so they are filled again
    // after this.
    m_state.makePeriods();
    showChoice();
}

void ExpiryDateStockReport::showChoice()
{
    m_periodText->setText(m_state.period());
    m_categoryText->setText(m_state.categoryName());
}

QCoro::Task<void> ExpiryDateStockReport::pickPeriod()
{
    QPointer<ExpiryDateStockReport> self(this);
    const std::optional<QString> picked
        = co_await DurationDialog::open(this, m_state.periods(), m_state.period(), tr_("expired_in"));
    // The dialog can outlast the screen, so self is tested before the state is used. Closing it
    // without a pick keeps the period and loads nothing.
    if (!self || !picked)
        co_return;
    m_state.setPeriod(*picked);
    showChoice();
    load().reload();
}

QCoro::Task<void> ExpiryDateStockReport::pickCategory()
{
    QPointer<ExpiryDateStockReport> self(this);
    const std::optional<CuisinePojo> picked = co_await CuisineDialog::pick(this, m_state.categories(), 18);
    if (!self || !picked)
        co_return;
    // The category already chosen loads again too.
    m_state.setCategory(*picked);
    showChoice();
    load().reload();
}

void ExpiryDateStockReport::fillBody(QVBoxLayout *body)
{
    // Dropped before anything is built, so both stay null when there are no rows.
    m_table = nullptr;
    m_header = nullptr;
    if (m_state.rows().empty()) {
        auto *none = new QLabel(tr_("txt_no_data"));
        none->setObjectName(QStringLiteral("noData"));
        none->setFont(ColorHelper::font(18));
        none->setAlignment(Qt::AlignCenter);
        body->addWidget(none, 1);
        return;
    }
    auto *frame = new QFrame;
    frame->setObjectName(QStringLiteral("expiryTable"));
    frame->setStyleSheet(QStringLiteral("#expiryTable{border:1px solid %1;}").arg(ColorHelper::theme().divider.name()));
    auto *f = new QVBoxLayout(frame);
    f->setContentsMargins(1, 1, 1, 1);
    f->setSpacing(0);
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("expiryHeader"));
    auto *h = new QHBoxLayout(header);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    const char *keys[3] = {"item", "txt_stock", "txt_date"};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(tr_(keys[i]));
        // Font size, padding and wrapping match those of the painted rows, so header and cell
        // texts start at the same offset.
        label->setFont(ColorHelper::font(ExpiryRowDelegate::fontSize, true));
        label->setWordWrap(true);
        label->setContentsMargins(ExpiryRowDelegate::padding, ExpiryRowDelegate::padding, ExpiryRowDelegate::padding,
            ExpiryRowDelegate::padding);
        // The shares hold whatever each header text would ask for.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // The share serves as the stretch factor, so the layout divides the header in the same
        // ratio as columns() divides a row.
        h->addWidget(label, ExpiryRowDelegate::shares[i]);
    }
    f->addWidget(header);
    f->addWidget(expiryDivider());
    auto *table = new QListView;
    table->setObjectName(QStringLiteral("expiryRows"));
    // A view does not own its model; as a child of the table, the model is deleted together with
    // it.
    auto *model = new ExpiryStockModel(table);
    model->setRows(m_state.rows());
    table->setModel(model);
    table->setItemDelegate(new ExpiryRowDelegate(table));
    table->setFrameShape(QFrame::NoFrame);
    // Lays the rows out again when the width changes, so their heights are measured anew for the
    // new wrapping.
    table->setResizeMode(QListView::Adjust);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Rows are exactly as wide as the viewport, so there is nothing to scroll sideways.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    f->addWidget(table, 1);
    // While the rows scroll, the header leaves the scroll bar's width free so its columns stay
    // over theirs.
    QScrollBar *bar = table->verticalScrollBar();
    // The header is the context object, so the connection ends with it and the lambda cannot reach
    // a deleted header or layout.
    connect(bar, &QScrollBar::rangeChanged, header, [h, bar, header](int, int max) {
        // A maximum of 0 means that the rows fit and no width is kept free. With a scroll bar 14
        // pixels wide and rows that overflow, the header gives up 14 pixels.
        const int free = max > 0 ? bar->sizeHint().width() : 0;
        const bool rtl = header->layoutDirection() == Qt::RightToLeft;
        // Layout margins are not mirrored for right-to-left, so the side where the scroll bar
        // stands is chosen here.
        h->setContentsMargins(rtl ? free : 0, 0, rtl ? 0 : free, 0);
    });
    body->addWidget(frame, 1);
    m_table = table;
    m_header = header;
}

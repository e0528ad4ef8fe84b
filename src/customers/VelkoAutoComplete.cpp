/*
 * Suggests customers while a phone is typed and keeps the box in step with a text controller of
 * the owner. A change in m_own is passed to the outer controller and then to refresh(), which
 * matches customers and fills a list laid over the window. Text from elsewhere, such as the owner,
 * a chosen suggestion or the last phone, goes through takeText(), which updates m_own with its
 * signals blocked. The outer controller's handler ignores a text m_own already holds, which stops
 * the two from feeding each other.
 */
#include "customers/VelkoAutoComplete.h"

#include "core/AppLocalizations.h"
#include "customers/CustomerSuggestions.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QVBoxLayout>

VelkoAutoComplete::VelkoAutoComplete(const QList<CustomerPojo> &customers, VelkoTextController *outer,
    std::function<void()> onSearch, std::function<std::optional<QString>(const QString &)> validator,
    const QString &lastPhone, const QString &hint, QWidget *parent)
    : QWidget(parent)
    , m_customers(customers)
    , m_outer(outer)
    , m_own(new VelkoTextController(QString(), this))
    , m_lastPhone(lastPhone)
    , m_onSearch(onSearch)
{
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    // onSearch can be moved from here because m_onSearch took its copy in the initializer list.
    m_search = new VelkoSearch(
        m_own, {.hintTxt = hint, .searchClick = std::move(onSearch), .validatorFun = std::move(validator)});
    col->addWidget(m_search);
    if (!lastPhone.isEmpty()) {
        m_last = new QLabel(lastPhone + QStringLiteral(" : ") + tr_("last_customer_phone"));
        m_last->setTextFormat(Qt::PlainText);
        m_last->setObjectName(QStringLiteral("velkoLastPhone"));
        m_last->setFont(ColorHelper::font(18));
        m_last->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        m_last->setMinimumHeight(40);
        m_last->setCursor(Qt::PointingHandCursor);
        m_last->setStyleSheet(QStringLiteral("color:%1;").arg(ColorHelper::color(ColorHelper::BASECLR).name()));
        // A QLabel has no click signal of its own, so eventFilter() watches for the mouse release.
        m_last->installEventFilter(this);
        col->addWidget(m_last);
    }
    connect(m_own, &VelkoTextController::textChanged, this, [this](const QString &text) {
        if (m_outer)
            m_outer->setText(text);
        refresh(text);
    });
    // A text the owner puts into the box shows there without suggestions.
    if (m_outer) {
        takeText(m_outer->text());
        connect(m_outer, &VelkoTextController::textChanged, this, [this](const QString &text) {
            // A typed text comes back here from the outer controller. Without this test it would
            // pass through takeText(), and setText() would throw the cursor to the end of the box.
            if (text != m_own->text())
                takeText(text);
        });
    }
    m_search->lineEdit()->installEventFilter(this);
}

VelkoAutoComplete::~VelkoAutoComplete()
{
    // The list is a child of the window, so it would otherwise outlive this field. The QPointer is
    // null when the window has destroyed it first.
    if (m_list)
        m_list->deleteLater();
}

QListWidget *VelkoAutoComplete::suggestionList() const
{
    return m_list;
}

QString VelkoAutoComplete::fieldText() const
{
    return m_search->lineEdit()->text();
}

void VelkoAutoComplete::refresh(const QString &text)
{
    m_shown = CustomerSuggestions::match(m_customers, text);
    // A list made earlier is only hidden, ready for the next text that matches.
    if (m_shown.isEmpty()) {
        if (m_list)
            m_list->hide();
        return;
    }
    if (!m_list) {
        // Lives on the window so it can lie over whatever is below the field.
        m_list = new QListWidget(window());
        m_list->setObjectName(QStringLiteral("velkoSuggestions"));
        m_list->setFont(ColorHelper::font(18));
        m_list->setStyleSheet(
            QStringLiteral("QListWidget{background:%1;color:%2;border:1px solid %3;}"
                           "QListWidget::item{min-height:48px;padding:0 12px;border-bottom:1px solid %3;}")
                .arg(ColorHelper::color(ColorHelper::SELECTEDCLR).name(),
                    ColorHelper::color(ColorHelper::PRIMARYTEXT).name(),
                    ColorHelper::color(ColorHelper::DIVIDERCLR).name()));
        connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { choose(m_list->row(item)); });
    }
    // Rows are refilled in the order of m_shown, because choose() takes a row number as an index
    // into it.
    m_list->clear();
    for (const CustomerPojo &c : m_shown)
        m_list->addItem(c.name.value_or(QString()) + u' ' + c.phone_no.value_or(QString()));
    // Placed again on each refresh, as the height depends on the number of matches.
    place();
    m_list->show();
    m_list->raise();
}

void VelkoAutoComplete::place()
{
    if (!m_list)
        return;
    const QSizeF screen = window()->size();
    const int width = qMax(240, int(DimenHelper::contextBoxWidth(screen, QStringLiteral("max")) / 2));
    const QPoint below = m_search->mapTo(window(), QPoint(0, m_search->height()));
    // Five rows at most are shown at once and the rest scroll. A row counts 49, its 48 pixels of
    // height and 1 of border: three matches give 3 * 49 + 4 = 151, eight give 5 * 49 + 4 = 249.
    const int rows = qMin(int(m_shown.size()), 5);
    int x = below.x();
    // Right to left, the right edges line up: a field at 100 that is 500 wide, with a list 300
    // wide, puts the list at 300, and both end at 600.
    if (layoutDirection() == Qt::RightToLeft)
        x = below.x() + m_search->width() - width;
    m_list->setGeometry(x, below.y() + 2, width, rows * 49 + 4);
}

void VelkoAutoComplete::choose(int row)
{
    if (row < 0 || row >= m_shown.size())
        return;
    const QString phone = m_shown.at(row).phone_no.value_or(QString());
    m_list->hide();
    // Only the outer text follows; no search runs until the user asks.
    takeText(phone);
    if (m_outer)
        m_outer->setText(phone);
}

void VelkoAutoComplete::takeText(const QString &text)
{
    // The box is written directly, because m_own announces nothing while blocked. Unblocked, its
    // handler would call refresh() and open the suggestions.
    m_search->lineEdit()->setText(text);
    QSignalBlocker block(m_own);
    m_own->setText(text);
}

bool VelkoAutoComplete::eventFilter(QObject *o, QEvent *e)
{
    // m_last stays null when no last phone was given, and then this branch is not taken.
    if (o == m_last && e->type() == QEvent::MouseButtonRelease) {
        takeText(m_lastPhone);
        if (m_outer)
            m_outer->setText(m_lastPhone);
        // The last customer is found at once, as a search of the number would.
        if (m_onSearch)
            m_onSearch();
        return true;
    }
    // A press on the list can take the focus from the box. Hiding the list at that moment would
    // lose the click before choose() runs, so it stays while the mouse is over it.
    if (o == m_search->lineEdit() && e->type() == QEvent::FocusOut && m_list && !m_list->underMouse())
        m_list->hide();
    return QWidget::eventFilter(o, e);
}

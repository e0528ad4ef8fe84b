/*
 * Lets the user find a dish by search or scan, choose what its label shows and print it. Typed
 * searches and scanner input both end in searchItem(), which hands the text to m_state and asks
 * the user when several dishes match. m_state holds the dish, the ticks and the label size, and
 * its changed signal runs rebuild(), which makes the form below the search field anew. The typed
 * search, copies and comment live in members outside that form, so they outlast the widgets that
 * edit them.
 */
#include "printsettings/BarcodePrintScreen.h"

#include "core/AmountInput.h"
#include "core/AppLocalizations.h"
#include "core/BarcodeKeyboardListener.h"
#include "core/PlaceOrderProvider.h"
#include "printsettings/PrinterPage.h"
#include "ui/alerts/ListDialog.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoCheckBox.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kLabelBoxFont = 18;

// An empty picture name leaves the button without an icon; the caller then gives it a text, as the
// download button does. The tip doubles as the accessible name, since an icon alone says nothing
// to a screen reader.
QToolButton *labelBarIcon(const QString &picture, const QString &tip, const char *name, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    if (!picture.isEmpty())
        b->setIcon(QIcon(QStringLiteral(":/assets/images/ui/") + picture));
    b->setIconSize(QSize(28, 28));
    b->setMinimumSize(48, 48);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    return b;
}

} // namespace

BarcodePrintScreen::BarcodePrintScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    QWidget *bar = appBar();
    m_box = new QWidget;
    auto *box = new QVBoxLayout(m_box);
    box->setContentsMargins(16, 12, 16, 16);
    box->setSpacing(12);
    VelkoSearch::Options search;
    search.searchClick = [this] {
        if (!m_search.text().isEmpty())
            searchItem(m_search.text());
    };
    auto *field = new VelkoSearch(&m_search, std::move(search));
    field->setObjectName(QStringLiteral("search"));
    box->addWidget(field);
    m_content = new QWidget;
    box->addWidget(m_content);
    PrinterPage::layOut(this, bar, m_box);

    // Connected before initState(), so a change made there already reaches the form. The direct
    // rebuild() at the end makes sure the form exists even if no change was signalled.
    connect(&m_state, &BarcodeLabelState::changed, this, &BarcodePrintScreen::rebuild);
    m_scanner = std::make_unique<BarcodeKeyboardListener>([this](const QString &text) { scanned(text); });
    m_copies.setText(QStringLiteral("1"));
    m_state.initState();
    rebuild();
}

// The listener goes first: a scan must not reach a half-destroyed screen.
BarcodePrintScreen::~BarcodePrintScreen()
{
    m_scanner.reset();
}

QWidget *BarcodePrintScreen::appBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("labelBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(
        QStringLiteral("#labelBar{background:%1;}").arg(ColorHelper::color(ColorHelper::BASECLR).name()));
    bar->setMinimumHeight(56);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 4, 4, 4);
    auto *title = new QLabel(tr_("appName"));
    title->setFont(ColorHelper::font(20, true));
    title->setStyleSheet(QStringLiteral("color: white;"));
    row->addWidget(title, 1);
    QToolButton *setup = labelBarIcon(QStringLiteral("print.png"), tr_("barcode_print"), "printerSetup", bar);
    connect(setup, &QToolButton::clicked, this, [this] { openSetup(); });
    QToolButton *download = labelBarIcon(QString(), tr_("item_sync"), "download", bar);
    download->setText(QStringLiteral("\u21BB"));
    download->setFont(ColorHelper::font(24, true));
    download->setStyleSheet(QStringLiteral("color: white;"));
    connect(download, &QToolButton::clicked, this, [this] { m_state.download(); });
    QToolButton *signOut = labelBarIcon(QStringLiteral("logout.png"), tr_("logout"), "signOut", bar);
    // This button only leaves the page by popping it from the navigator; without a navigator it
    // does nothing.
    connect(signOut, &QToolButton::clicked, this, [this] {
        if (Navigator *nav = m_scope.navigator())
            nav->pop();
    });
    for (QToolButton *b : {setup, download, signOut})
        row->addWidget(b);
    return bar;
}

QWidget *BarcodePrintScreen::part(const QString &name) const
{
    // Finds a widget by its object name, such as "copies" or "testPrint". Null when the form does
    // not hold it at present, as with "print" while no dish is chosen, and a result from the form
    // goes stale at the next rebuild().
    return findChild<QWidget *>(name);
}

void BarcodePrintScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_visible = true;
}

void BarcodePrintScreen::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_visible = false;
}

void BarcodePrintScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    PrinterPage::fitBox(m_box, size());
}

// m_visible has no value until the first show event, and that counts as hidden.
void BarcodePrintScreen::scanned(const QString &text)
{
    // A scan before the screen is first shown, or while another page covers it, is not ours.
    if (m_visible.value_or(false) && isVisible() && !text.isEmpty())
        searchItem(text);
}

QCoro::Task<void> BarcodePrintScreen::searchItem(QString text)
{
    QPointer<BarcodePrintScreen> self(this);
    // Any other outcome needs no question, so the coroutine ends here. With several matches it
    // waits for the list dialog, and the page may be destroyed meanwhile; m_state would be gone
    // with it, hence the check of self before the choice is passed on.
    if (m_state.searchItem(text) != BarcodeLabelState::Found::Several)
        co_return;
    auto *list = new ListDialog(m_state.candidates(), this);
    list->setObjectName(QStringLiteral("dishChoice"));
    const std::optional<QString> chosen = velkoAlert::asText(co_await velkoAlert::openAlertDialog(this, list));
    if (self)
        m_state.chooseCandidate(chosen);
}

QCoro::Task<void> BarcodePrintScreen::openSetup()
{
    Navigator *nav = m_scope.navigator();
    if (!nav)
        co_return;
    // The printer is opened again after the setup page has closed, so the call comes after
    // whatever was set there. The screen itself may be gone by then.
    QPointer<BarcodePrintScreen> self(this);
    co_await nav->pushNamed(QStringLiteral("PrinterScreen"), QStringLiteral("barcode"));
    if (self)
        co_await m_state.openPrinter();
}

// Replaces the whole content instead of updating single widgets, so everything shown must be
// derived from m_state or from the text members. The tick boxes, the comment field and the print
// button need a dish; the copies, the label size and the test print do not.
void BarcodePrintScreen::rebuild()
{
    QVBoxLayout *l = PrinterPage::renewContent(m_box, m_content, 8);

    const bool withDish = m_state.dish().has_value();
    if (withDish) {
        using Box = BarcodeLabelState::Box;
        // A dish without a price shows the currency alone.
        const QString price
            = m_scope.placeOrderProvider().currency() + m_state.dish()->price.value_or(QString());
        const QList<std::pair<Box, QString>> boxes = {{Box::Brand, m_state.brandName()},
            {Box::Outlet, m_state.outletName()}, {Box::Category, m_state.categoryName()},
            {Box::Item, m_state.itemText()}, {Box::Price, price}};
        for (const auto &[kind, label] : boxes) {
            // The click reads the tick from m_state at that moment rather than using the value
            // seen when the box was built.
            auto *check = new VelkoCheckBox(m_state.isTicked(kind), true, !m_state.isEnabled(kind), label,
                kLabelBoxFont, [this, kind] { m_state.setTicked(kind, !m_state.isTicked(kind)); });
            // The number is the enum value of the box, not its place in the list above, so
            // reordering the list leaves the names unchanged.
            check->setObjectName(QStringLiteral("box_%1").arg(int(kind)));
            l->addWidget(check);
        }
        // The comment field appears for the larger label only. Its text stays in m_comment while
        // the field is away and is there again when this size is chosen once more.
        if (m_state.size() == BarcodePrint::size50x38) {
            VelkoTextField::Options o;
            o.ctrl = &m_comment;
            o.hintTxt = tr_("enter_comment");
            auto *comment = new VelkoTextField(tr_("txt_comment"), std::move(o));
            comment->setObjectName(QStringLiteral("comment"));
            l->addWidget(comment);
        }
    }

    auto *frame = new QFrame;
    frame->setObjectName(QStringLiteral("labelSizeBox"));
    frame->setStyleSheet(QStringLiteral("#labelSizeBox{border:1px solid %1;border-radius:8px;}")
                             .arg(ColorHelper::theme().divider.name()));
    auto *f = new QVBoxLayout(frame);
    f->setContentsMargins(12, 12, 12, 12);
    VelkoTextField::Options o;
    o.ctrl = &m_copies;
    o.textInputType = Qt::ImhDigitsOnly;
    o.amount = AmountInput::quantity();
    auto *copies = new VelkoTextField(QStringLiteral("No of Copies"), std::move(o));
    copies->setObjectName(QStringLiteral("copies"));
    f->addWidget(copies);
    auto *heading = new QLabel(tr_("papersize"));
    heading->setFont(ColorHelper::font(kLabelBoxFont, true));
    f->addWidget(heading);
    // The size is captured by value below because the list this reference points into is gone once
    // the loop ends.
    for (const QString &size : {BarcodePrint::size50x25, BarcodePrint::size50x38}) {
        auto *radio = new VelkoRadio(m_state.size() == size, size, 16, [this, size] { m_state.setSize(size); });
        radio->setObjectName(QStringLiteral("size_") + size);
        f->addWidget(radio);
    }
    l->addWidget(frame);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    // The test label depends on the chosen size alone; copies and comment play no part in it.
    auto *test = new VelkoButton(QStringLiteral("Test Print"), [this] { m_state.writer().demoData(m_state.size()); });
    test->setObjectName(QStringLiteral("testPrint"));
    buttons->addWidget(test);
    if (withDish) {
        // One refused field anywhere on the screen stops the print. The copies and the comment are
        // read at the click, so the latest typing counts without a rebuild.
        auto *print = new VelkoButton(tr_("btn_print"), [this] {
            if (!VelkoTextField::refusedIn(this))
                m_state.print(m_copies.text(), m_comment.text());
        });
        print->setObjectName(QStringLiteral("print"));
        buttons->addWidget(print);
    }
    l->addLayout(buttons);
    // Takes up the spare height, so the form stays together at the top.
    l->addStretch(1);
}

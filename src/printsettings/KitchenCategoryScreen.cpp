/*
 * Draws the categories as checkboxes and the stored printers as rows, all from one
 * KitchenCategoryState. A tap changes that state, either directly or once the setup page or the
 * delete dialog has answered, and rebuild() then replaces the whole content instead of updating
 * single rows. openSetup() and askDelete() are coroutines that wait for the user, so both check
 * that the screen still exists before they touch it again. The state has to be loaded before
 * rebuild() reads it.
 */
#include "printsettings/KitchenCategoryScreen.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "printsettings/PrinterPage.h"
#include "printsettings/PrinterScreenState.h"
#include "ui/alerts/DeleteAlert.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoCheckBox.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kCategoryFont = 18;

QLabel *categoryScreenText(const QString &text, int size, bool bold = false)
{
    auto *label = new QLabel(text);
    // Plain text shows a name containing markup characters literally instead of rendering it.
    label->setTextFormat(Qt::PlainText);
    label->setFont(ColorHelper::font(size, bold));
    label->setWordWrap(true);
    // At the reading start whatever the script of the text (a Latin name in Arabic, too).
    const bool rtl = QGuiApplication::isRightToLeft();
    // AlignAbsolute stops Qt from mirroring the flag: in a right-to-left layout a bare AlignRight
    // would end up on the left.
    label->setAlignment((rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter);
    // The labels lie on top of a row button, so they let clicks through to it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

KitchenCategoryScreen::KitchenCategoryScreen(AppScope &scope, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
{
    QWidget *bar = velkoAppBar::velkoAP(tr_("txt_category_kitchen"), this, nullptr, [this] {
        if (Navigator *nav = m_scope.navigator())
            nav->pop();
    });
    m_box = new QWidget;
    auto *box = new QVBoxLayout(m_box);
    box->setContentsMargins(16, 12, 16, 16);
    m_content = new QWidget;
    box->addWidget(m_content);
    // Gives m_box its parent and its place in the page; m_content already sits in the box's
    // layout, which rebuild() needs in order to swap it.
    PrinterPage::layOut(this, bar, m_box);
    m_state.load();
    rebuild();
}

QWidget *KitchenCategoryScreen::part(const QString &name) const
{
    // Searches the current content only. Content that was just replaced stays a child of m_box
    // until it is deleted, so a search from there could find an outdated row.
    return m_content->findChild<QWidget *>(name);
}

void KitchenCategoryScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The box has a fixed width, which no layout adjusts, so it is computed again for each new
    // window size.
    PrinterPage::fitBox(m_box, size());
}

void KitchenCategoryScreen::rebuild()
{
    // This may run inside the tap handler of a checkbox in the old content, which is why that
    // content is deleted later and not here.
    QVBoxLayout *l = PrinterPage::renewContent(m_box, m_content, 4);

    for (const CuisinePojo &c : std::as_const(m_state.available)) {
        const QString id = c.cuisineId.value_or(QString());
        // The handler keeps its own copy of the id, as the loop's variables are gone when the tap
        // comes.
        auto *box = new VelkoCheckBox(
            m_state.isChosen(id), true, false, c.cuisineName.value_or(QString()), kCategoryFont, [this, id] {
                m_state.toggle(id);
                rebuild();
            });
        box->setObjectName(QStringLiteral("category_") + id);
        l->addWidget(box);
    }
    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(10);
    if (!m_state.available.isEmpty()) {
        auto *addButton = new VelkoButton(tr_("add_printer"), [this] { add(); });
        addButton->setObjectName(QStringLiteral("addPrinter"));
        buttons->addWidget(addButton);
    }
    // Offered only while no printer for all categories is stored; its tag needs no ticks.
    if (!m_state.allCategoryRow) {
        auto *all = new VelkoButton(
            tr_("all_category_printer"), [this] { openSetup(KitchenCategoryState::allCategoriesTag(), QVariant()); });
        all->setObjectName(QStringLiteral("allCategories"));
        buttons->addWidget(all);
    }
    l->addSpacing(8);
    l->addLayout(buttons);

    if (!m_state.printers.isEmpty()) {
        QLabel *heading = categoryScreenText(tr_("selected_printer_list"), kCategoryFont, true);
        heading->setObjectName(QStringLiteral("printerList"));
        l->addSpacing(12);
        l->addWidget(heading);
    }
    const VelkoTheme &theme = ColorHelper::theme();
    for (int i = 0; i < m_state.printers.size(); ++i) {
        // A copy, because the handlers below may run after the state has loaded a new list, when
        // an index or reference could point to another printer.
        const KitchenPrinterPojo printer = m_state.printers.at(i);
        // The whole row is a button that opens the printer for editing. The delete button is a
        // child on top of it and takes its own clicks, so deleting does not also open the editor.
        auto *row = new QPushButton;
        row->setObjectName(QStringLiteral("printer_%1").arg(i));
        row->setFlat(true);
        row->setCursor(Qt::PointingHandCursor);
        row->setMinimumHeight(64);
        // As tall as its wrapped texts need.
        row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        row->setStyleSheet(QStringLiteral("QPushButton{text-align:left;border:none;border-bottom:1px solid %1;}")
                               .arg(theme.divider.name()));
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(8, 8, 8, 8);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(4);
        texts->addWidget(categoryScreenText(printer.printerTitle.value_or(QString()), kCategoryFont));
        texts->addWidget(categoryScreenText(AppLocalizations::of().translate(PrinterScreenState::deviceTypeKey(
                                                printer.printerName.value_or(QString()))),
            16));
        texts->addWidget(categoryScreenText(printer.categoryNames.value_or(QString()), 16));
        h->addLayout(texts, 1);
        auto *del = new QPushButton(tr_("btn_delete"));
        del->setObjectName(QStringLiteral("delete_%1").arg(i));
        del->setFlat(true);
        del->setCursor(Qt::PointingHandCursor);
        del->setMinimumSize(88, 48);
        del->setFont(ColorHelper::font(16, true));
        del->setStyleSheet(QStringLiteral("color:%1;border:none;").arg(ColorHelper::color(ColorHelper::REDCLR).name()));
        h->addWidget(del);
        connect(row, &QPushButton::clicked, this,
            [this, printer] { openSetup(KitchenCategoryState::editTag(printer), QVariant::fromValue(printer)); });
        connect(del, &QPushButton::clicked, this, [this, printer] { askDelete(printer); });
        l->addWidget(row);
    }
}

void KitchenCategoryScreen::add()
{
    // No tag means that nothing is ticked; the user gets a message and the setup page stays
    // closed.
    const std::optional<QString> tag = m_state.addTag();
    if (!tag) {
        ApiResponse::showMsg(tr_("select_min_1_category"));
        return;
    }
    openSetup(*tag, QVariant());
}

// The parameters are taken by value because the coroutine outlives the call: references could
// dangle once it is suspended. An invalid `kp` stands for a new printer.
QCoro::Task<void> KitchenCategoryScreen::openSetup(QString tag, QVariant kp)
{
    Navigator *nav = m_scope.navigator();
    if (!nav)
        co_return;
    QPointer<KitchenCategoryScreen> self(this);
    const QVariantMap argument {{QStringLiteral("tag"), tag}, {QStringLiteral("kp"), kp}};
    const QVariant result = co_await nav->pushNamed(QStringLiteral("PrinterScreen"), argument);
    // PrinterScreen::save() closes its page with "added". Any other result leaves the ticks and
    // the list as they are.
    if (!self || result.toString() != QLatin1String("added"))
        co_return;
    m_state.added();
    rebuild();
}

QCoro::Task<void> KitchenCategoryScreen::askDelete(KitchenPrinterPojo printer)
{
    QPointer<KitchenCategoryScreen> self(this);
    auto *alert = new DeleteAlert(tr_("txt_are_sure"), tr_("are_you_sure_to_delete"), this);
    const std::optional<QString> answer = velkoAlert::asText(co_await velkoAlert::openAlertDialog(this, alert));
    // An empty answer also differs from "yes", so a dialog closed without a choice deletes
    // nothing.
    if (!self || answer != QStringLiteral("yes"))
        co_return;
    if (!m_state.deletePrinter(printer))
        ApiResponse::showMsg(tr_("api_catch_error_msg"));
    // Needed after a failed delete too, since deletePrinter() has reloaded the lists either way.
    rebuild();
}

/*
 * Edits one cart line: the widgets here show an UpdateDishState, which holds the values and
 * decides which parts are offered. Most taps change that state and then call renew(), which
 * rebuilds the content from it; a modifier choice redraws only its own panel. Name, price, note,
 * quantity and comments are asked for in further dialogs, run as coroutines that share one flag so
 * that a single one is open at a time. Save and remove finish the dialog with a string, which
 * open() returns to its caller.
 */
#include "lineedit/UpdateDish.h"

#include "core/AmountInput.h"
#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "lineedit/ComboUI.h"
#include "lineedit/CustomQtyPrice.h"
#include "lineedit/ItemCmtDialog.h"
#include "lineedit/LineEditParts.h"
#include "lineedit/NoteDialog.h"
#include "lineedit/PreUI.h"
#include "ui/controls/ChipFlowLayout.h"
#include "ui/controls/ScreenWatch.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/VelkoKeyPad.h"
#include "ui/controls/VelkoQty.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/dialogs/CustomTextDialog.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/DimenHelper.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int kEditBoxMargin = 16;

// A field that only displays: it follows the controller's text, and a tap runs `tap`, which opens
// the dialog where the text is really changed.
VelkoTextField *editorTapField(
    const QString &label, const QString &hint, VelkoTextController *ctrl, std::function<void()> tap)
{
    VelkoTextField::Options opt;
    opt.ctrl = ctrl;
    opt.hintTxt = hint;
    opt.isReadOnly = true;
    opt.maxLine = 1;
    opt.onClick = std::move(tap);
    return new VelkoTextField(label, opt);
}

} // namespace

// The text controllers belong to the dialog and not to the fields, because renew() throws the
// fields away. A text typed so far thus survives each rebuild and shows again in the new field.
UpdateDish::UpdateDish(const DishOrderPojo &line, int index, bool isOffer, const PlaceOrderProvider &provider,
    QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_state(line, index, isOffer)
    , m_context(context)
    , m_provider(provider)
    , m_currency(provider.currency())
    , m_showPriceWt(provider.showPriceWt() == u"true")
    , m_watch(new ScreenWatch(this, [this](QSize screen) { fitScreen(screen); }))
    , m_nameCtrl(new VelkoTextController(QString(), this))
    , m_priceCtrl(new VelkoTextController(QString(), this))
    , m_noteCtrl(new VelkoTextController(QString(), this))
    , m_perCtrl(new VelkoTextController(QString(), this))
    , m_amountCtrl(new VelkoTextController(QString(), this))
{
    setObjectName(QStringLiteral("updateDish"));
    m_watch->setFallback(context);
    m_state.showPriceWt = m_showPriceWt;
    // The controllers below and the first renew() read the state, so it has to be prepared before
    // either.
    m_state.setData();
    m_nameCtrl->setText(m_state.name);
    m_priceCtrl->setText(m_state.price);
    m_noteCtrl->setText(m_state.note);
    // The starting texts are set before the connections are made, so filling them in is not taken
    // for typing.
    m_amountCtrl->setText(m_state.discAmount);
    connect(m_perCtrl, &VelkoTextController::textChanged, this, [this](const QString &t) { m_state.discPer = t; });
    connect(m_amountCtrl, &VelkoTextController::textChanged, this, [this](const QString &t) {
        // typeAmount() returns the text that is to stand. If it differs from what was typed, the
        // field is corrected; there is no amount field while another kind of discount is shown.
        const QString capped = m_state.typeAmount(t);
        // The field takes no change from its controller while it is reporting a keystroke.
        if (capped != t && m_amountField)
            m_amountField->setText(capped);
    });

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    // The title row is built once and stays through every rebuild. Only its price text is renewed.
    m_bar = velkoAppBar::velkoAP1(QString(), context, titleRow());
    l->addWidget(m_bar);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("updateDishScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    l->addWidget(m_scroll, 1);
    // Content comes first and the fit second, since fitScreen() takes its height from the content
    // built here.
    renew();
    fitScreen(m_watch->screen());
}

UpdateDish::~UpdateDish() = default;

QCoro::Task<std::optional<QString>> UpdateDish::open(
    QWidget *context, const DishOrderPojo &line, int index, bool isOffer, const PlaceOrderProvider &provider)
{
    auto *box = new UpdateDish(line, index, isOffer, provider, context);
    const std::optional<QVariant> value = co_await velkoAlert::openAlertDialog(context, box);
    // Both save and remove finish with a string. A dialog closed in another way gives no string,
    // and the caller then gets nullopt.
    if (!value || value->typeId() != QMetaType::QString)
        co_return std::nullopt;
    co_return value->toString();
}

// The content wraps, so its height depends on its width. The hint is worked out for the current
// width, which fitScreen() fixes beforehand.
QSize UpdateDish::sizeHint() const
{
    return QSize(width(), layout()->totalHeightForWidth(width()));
}

QWidget *UpdateDish::titleRow()
{
    auto *row = new QWidget;
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 8, 0);
    l->setSpacing(12);
    QLabel *name = LineEditParts::label(m_state.line().dishname.value_or(QString()), 18, true);
    name->setObjectName(QStringLiteral("updateDishName"));
    l->addWidget(name, 1);
    // Where the state wants no price in the title, m_titlePrice stays null and renewTitle() has
    // nothing to do.
    if (m_state.showsTitlePrice()) {
        m_titlePrice = LineEditParts::label(QString(), 18, true);
        m_titlePrice->setObjectName(QStringLiteral("updateDishPrice"));
        m_titlePrice->setWordWrap(false);
        l->addWidget(m_titlePrice, 0, Qt::AlignVCenter);
    }
    renewTitle();
    return row;
}

void UpdateDish::renewTitle()
{
    if (m_titlePrice)
        m_titlePrice->setText(m_currency + m_state.titlePrice());
}

// Rebuilds everything below the title bar from the state. Call it after a state change that may
// add, remove or relabel parts. Widgets from before the call must not be used afterwards, as they
// are about to be deleted.
void UpdateDish::renew()
{
    // Remembered so the page does not jump to the top at each tap; the scroll bar limits the value
    // by itself if the new content is shorter.
    const int at = m_scroll->verticalScrollBar()->value();
    // All pointers into the old content are cleared first. Parts that are not built this time then
    // stay null instead of pointing at deleted widgets.
    m_chips.clear();
    m_nameField = m_priceField = m_noteField = m_perField = m_amountField = nullptr;
    m_combo = m_package = nullptr;
    m_preUI = nullptr;
    m_qtyStepper = nullptr;
    m_notFound = nullptr;
    m_keypadButton = m_commentLink = m_discountSection = m_perRadio = m_amountRadio = nullptr;
    m_removeButton = m_saveButton = m_complimentarySwitch = nullptr;
    m_weightTab = m_priceTab = nullptr;
    m_weighLine = nullptr;
    m_unitChips.clear();
    m_weightField = m_weighAmountField = nullptr;
    m_weightKeypad = nullptr;
    // The old content must be taken out before setWidget(), which would delete it at once, while a
    // button inside it may still be handling the click that led here.
    if (QWidget *old = m_scroll->takeWidget())
        LineEditParts::retire(old);
    m_content = contentUI();
    m_scroll->setWidget(m_content);
    renewTitle();
    // Parts may have come or gone, so the height is worked out again. The screen is the same one,
    // so this call sees no turn and does not lead back here.
    if (!m_screen.isEmpty())
        fitScreen(m_screen);
    m_scroll->verticalScrollBar()->setValue(at);
}

// Stacks the content from top to bottom: a notice if the dish is not found, the parts for the dish
// itself, then the footer with note, quantity and buttons.
QWidget *UpdateDish::contentUI()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("updateDishContent"));
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("#updateDishContent{background:transparent;}"));
    auto *l = new QVBoxLayout(content);
    l->setContentsMargins(kEditBoxMargin, kEditBoxMargin, kEditBoxMargin, kEditBoxMargin);
    l->setSpacing(12);
    if (!m_state.dishFound()) {
        m_notFound = LineEditParts::label(tr_("item_not_in_menu"), 16, true);
        m_notFound->setObjectName(QStringLiteral("updateDishNotFound"));
        m_notFound->setStyleSheet(
            QStringLiteral("color:%1;background:transparent;").arg(ColorHelper::color(ColorHelper::REDCLR).name()));
        l->addWidget(m_notFound);
    }
    contentParts(l);
    footerUI(l);
    return content;
}

// Adds the parts that depend on the kind of line, each only where the state offers it. The name
// and price fields stand below each other in portrait and side by side in landscape; a turned
// screen leads to a rebuild, which chooses again.
void UpdateDish::contentParts(QVBoxLayout *l)
{
    const bool portrait = m_screen.isEmpty() || ScreenWatch::isPortrait(m_screen);
    auto *fields = portrait ? static_cast<QBoxLayout *>(new QVBoxLayout) : new QHBoxLayout;
    fields->setSpacing(10);
    if (m_state.offersName()) {
        m_nameField = editorTapField(tr_("change_item_name"), tr_("item_name"), m_nameCtrl, [this] { openName(); });
        fields->addWidget(m_nameField, 1);
    }
    if (m_state.offersPrice()) {
        QString label = tr_("change_price_per_qty");
        // A weighed line is priced per purchase unit, so the unit joins the label: with "kg" it
        // ends in "/kg".
        if (m_state.weighed())
            label += u'/' + m_state.line().purchase_nm.value_or(QString());
        m_priceField = editorTapField(label, label, m_priceCtrl, [this] { openPrice(); });
        fields->addWidget(m_priceField, 1);
    }
    l->addLayout(fields);
    if (m_state.weighed())
        l->addWidget(weightUI());
    // The dish's own name is preferred; the name stored on the line steps in when the dish has
    // none.
    const QString title = m_state.dish().dishname.value_or(m_state.line().dishname.value_or(QString()));
    if (m_state.showsCombo()) {
        m_combo = new ComboUI(m_state.line().combolist.value_or(QList<ComboItem>()), title);
        l->addWidget(m_combo);
    }
    if (m_state.showsPackage()) {
        m_package = new ComboUI(m_state.line().packagelist.value_or(QList<ComboItem>()), title);
        l->addWidget(m_package);
    }
    if (m_state.showsGroups()) {
        // The panel reports taps and its automatic choices alike to selPre(), where the state may
        // still refuse them.
        m_preUI = new PreUI(
            m_state.options(), m_currency, [this](const QString &preid, int maximum) { selPre(preid, maximum); });
        l->addWidget(m_preUI);
    }
}

// The entry of a weighed line works in two modes: the weight is typed and the amount shown in red,
// or the amount is typed and the weight shown in red. The tabs switch the mode, and the one keypad
// writes to whichever value is being typed.
QWidget *UpdateDish::weightUI()
{
    const bool portrait = m_screen.isEmpty() || ScreenWatch::isPortrait(m_screen);
    const bool weightMode = m_state.weightMode;
    const WeighedLine &w = m_state.weighedLine();
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("weightSection"));
    auto *outer = portrait ? static_cast<QBoxLayout *>(new QVBoxLayout(section)) : new QHBoxLayout(section);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(10);
    auto *entry = new QVBoxLayout;
    entry->setSpacing(8);

    auto *tabs = new QHBoxLayout;
    tabs->setSpacing(0);
    const auto tab = [this](const QString &text, bool active, bool toWeight) {
        auto *b = new QPushButton(text.toUpper());
        b->setFont(ColorHelper::font(20, true));
        b->setMinimumHeight(44);
        b->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;}")
                             .arg(ColorHelper::color(ColorHelper::BASECLR).name(),
                                 active ? QStringLiteral("white") : QStringLiteral("#BDBDBD")));
        connect(b, &QPushButton::clicked, this, [this, active, toWeight] {
            // A tap on the tab already open changes nothing and is spared the rebuild.
            if (active)
                return;
            m_state.setWeightMode(toWeight);
            renew();
        });
        return b;
    };
    m_weightTab = tab(tr_("txt_weight"), weightMode, true);
    m_priceTab = tab(tr_("txt_price"), !weightMode, false);
    tabs->addWidget(m_weightTab, 1);
    tabs->addWidget(m_priceTab, 1);
    entry->addLayout(tabs);

    const auto redLine = [](const QString &text) {
        QLabel *lbl = LineEditParts::label(text, 18, false);
        lbl->setStyleSheet(
            QStringLiteral("color:%1;background:transparent;").arg(ColorHelper::color(ColorHelper::REDCLR).name()));
        return lbl;
    };
    const auto readOnlyField = [](const QString &label, const QString &hint, const QString &text) {
        VelkoTextField::Options opt;
        opt.val = text;
        opt.hintTxt = hint;
        opt.isReadOnly = true;
        opt.maxLine = 1;
        opt.textInputType = Qt::ImhFormattedNumbersOnly;
        return new VelkoTextField(label, opt);
    };
    if (weightMode) {
        // The setting read in the constructor decides which of the two prices of the weighed line
        // is shown here.
        const double shown = m_showPriceWt ? w.priceWt() : w.price();
        m_weighLine = redLine(
            tr_("txt_amount") + QStringLiteral(" : ") + m_currency + PrintFormat::setFormat(JsonText::number(shown)));
        entry->addWidget(m_weighLine);
        const DishOrderPojo &line = m_state.line();
        entry->addLayout(LineEditParts::unitChipRow(this, m_state.usedUnitCurrent(),
            line.use_id.value_or(QString()) != line.purchase_id.value_or(QString()), line.use_nm.value_or(QString()),
            line.purchase_nm.value_or(QString()),
            [this](bool used) {
                // The state is asked at the moment of the tap; choosing the current unit again
                // does nothing.
                if (m_state.usedUnitCurrent() == used)
                    return;
                m_state.chooseUnit(used);
                renew();
            },
            m_unitChips));
        // Read-only because the digits come from the keypad; the field just shows the text held in
        // the state.
        m_weightField = readOnlyField(tr_("txt_weight"), tr_("enter_weight_value"), m_state.weightText);
        entry->addWidget(m_weightField);
    } else {
        m_weighLine = redLine(tr_("txt_weight") + QStringLiteral(" : ")
            + PrintFormat::setWeightFormat(JsonText::number(w.weight())) + u' ' + w.unitName());
        m_weighLine->setAlignment(Qt::AlignCenter);
        entry->addWidget(m_weighLine);
        m_weighAmountField = readOnlyField(tr_("txt_amount"), tr_("enter_amount_value"), m_state.amountText);
        entry->addWidget(m_weighAmountField);
    }
    // In landscape the entry column stands beside the keypad, and the stretch keeps its parts at
    // the top instead of spreading them over the height.
    if (!portrait)
        entry->addStretch(1);
    outer->addLayout(entry, portrait ? 0 : 1);
    // Made anew from the active field at each redraw.
    const bool scroll = false;
    m_weightKeypad = new VelkoKeyPad(
        scroll,
        [this](const QString &text) {
            // Each text the keypad reports goes to the state, and the rebuild then brings the
            // derived value up to date. The rebuild replaces this keypad too, which is why the old
            // content is only deleted later.
            if (m_state.weightMode)
                m_state.setWeightText(text);
            else
                m_state.setAmountText(text);
            renew();
        },
        weightMode ? m_state.weightText : m_state.amountText);
    outer->addWidget(m_weightKeypad, portrait ? 0 : 1, Qt::AlignTop);
    return section;
}

// Builds the lower half: note and quantity, the comment link, the discount, the buttons and the
// complimentary switch. Everything but note, quantity and keypad button depends on the state.
void UpdateDish::footerUI(QVBoxLayout *l)
{
    l->addWidget(LineEditParts::label(tr_("txt_note_qty"), 18, true));
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    m_noteField = editorTapField(tr_("txt_note"), tr_("add_a_note"), m_noteCtrl, [this] { openNote(); });
    row->addWidget(m_noteField, 1);
    row->addSpacing(10);
    // With the stepper, + and - change the quantity in the state and the rebuild shows the result.
    // Without it, the same control is made with no handlers and only displays the quantity.
    if (m_state.showsStepper())
        m_qtyStepper = new VelkoQty(
            m_state.qty,
            [this] {
                m_state.plus();
                renew();
            },
            [this] {
                m_state.minus();
                renew();
            });
    else
        m_qtyStepper = new VelkoQty(m_state.qty);
    row->addWidget(m_qtyStepper, 0, Qt::AlignVCenter);
    row->addSpacing(3);
    auto *keypad = new VelkoButton(QStringLiteral("Keypad"), [this] { openKeypad(); });
    keypad->setObjectName(QStringLiteral("updateDishKeypad"));
    m_keypadButton = keypad;
    row->addWidget(keypad, 0, Qt::AlignVCenter);
    l->addLayout(row);

    if (m_state.hasComments) {
        // An empty label falls back to the general word, so the link still has a text to tap on.
        auto *link = new QPushButton(m_state.commentLabel.isEmpty() ? tr_("txt_comment") : m_state.commentLabel);
        link->setObjectName(QStringLiteral("updateDishComment"));
        link->setCursor(Qt::PointingHandCursor);
        link->setFlat(true);
        link->setFont(ColorHelper::font(18));
        // At the reading start in either direction.
        const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
        link->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:transparent;border:none;text-align:%2;"
                                           "min-height:40px;}")
                                .arg(ColorHelper::color(ColorHelper::BASECLR).name(),
                                    rtl ? QStringLiteral("right") : QStringLiteral("left")));
        connect(link, &QPushButton::clicked, this, [this] { openCommentDialog(); });
        m_commentLink = link;
        l->addWidget(link);
    }

    if (m_state.showsDiscount())
        discountUI(l);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    if (m_state.showsRemove()) {
        // Removing ends the dialog with REMOVED at once; nothing is saved and the state stays as
        // it is.
        auto *remove = new VelkoButtonRed(
            tr_("btn_remove_item").toUpper(), [this] { VelkoDialog::finish(this, REMOVED); }, 0, true);
        remove->setObjectName(QStringLiteral("updateDishRemove"));
        m_removeButton = remove;
        buttons->addWidget(remove, 1);
    }
    if (m_state.showsSave()) {
        auto *save = new VelkoButton(
            tr_("txt_save").toUpper(), [this] { saveClick(); }, 0, nullptr, true);
        save->setObjectName(QStringLiteral("updateDishSave"));
        m_saveButton = save;
        buttons->addWidget(save, 1);
    }
    l->addSpacing(8);
    l->addLayout(buttons);

    if (m_state.showsComplimentary()) {
        auto *sw = new QHBoxLayout;
        sw->addWidget(LineEditParts::label(tr_("complimentary") + u": "_qs, 18), 1);
        // The switch writes straight to the state. The rebuild then lets the state decide anew
        // which parts belong to a complimentary line.
        m_complimentarySwitch = velkoCustom::velkoSwitch(m_state.complimentary, [this](bool on) {
            m_state.complimentary = on;
            renew();
        });
        m_complimentarySwitch->setObjectName(QStringLiteral("updateDishComplimentary"));
        sw->addWidget(m_complimentarySwitch);
        l->addLayout(sw);
    }
}

// Offers the two kinds of discount and, below them, the entry for the chosen one: percentage
// chips, with a free field for a custom percentage, or a field for an amount. While discKind is
// neither "per" nor "amount", only the radios are shown.
void UpdateDish::discountUI(QVBoxLayout *l)
{
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("updateDishDiscount"));
    auto *row = new QHBoxLayout(section);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(LineEditParts::label(tr_("txt_discount").toUpper(), 18, true));
    // `kind` is compared with and stored in discKind, so it must match the strings tested further
    // down; `key` only finds the translated label.
    const auto kindRadio = [this](const char *kind, const char *key) {
        const QString k = QString::fromLatin1(kind);
        auto *r = new VelkoRadio(m_state.discKind == k, tr_(key), 16, [this, k] {
            if (m_state.discKind == k)
                return;
            m_state.chooseKind(k);
            renew();
        });
        return r;
    };
    m_perRadio = kindRadio("per", "txt_per");
    m_amountRadio = kindRadio("amount", "txt_amount");
    row->addWidget(m_perRadio, 1);
    row->addWidget(m_amountRadio, 1);
    m_discountSection = section;
    l->addWidget(section);

    if (m_state.discKind == u"per") {
        auto *chips = new QWidget;
        chips->setObjectName(QStringLiteral("updateDishChips"));
        auto *flow = new ChipFlowLayout(chips, 5);
        // as_const keeps the loop from detaching the shared list, which would copy it.
        for (const QString &c : std::as_const(m_state.chips)) {
            // A custom percentage takes the mark away from the chips, even if chosenChip still
            // names one. That chip is then not `chosen`, and a tap on it counts again.
            const bool chosen = c == m_state.chosenChip && !m_state.custom;
            QWidget *chip = velkoCustom::chipUI1(c, chosen, this, [this, c, chosen](bool) {
                if (chosen)
                    return;
                m_state.chooseChip(c);
                renew();
            });
            m_chips.insert(c, chip);
            flow->addWidget(chip);
        }
        l->addWidget(chips);
        if (m_state.custom) {
            // What is typed reaches the state through m_perCtrl, whose handler was connected in
            // the constructor, so the field needs no callback of its own. The amount field below
            // works the same way with m_amountCtrl.
            m_perField
                = LineEditParts::amountField(m_perCtrl, tr_("txt_per"), tr_("enter_per_value"), AmountInput::percent());
            l->addWidget(m_perField);
        }
    } else if (m_state.discKind == u"amount") {
        m_amountField = LineEditParts::amountField(
            m_amountCtrl, tr_("txt_amount"), tr_("enter_amount_value"), AmountInput::money());
        l->addWidget(m_amountField);
    }
}

// Fits the box to a screen: a fixed width first, then a scroll height that depends on that width.
// It runs when the screen changes and after each rebuild.
void UpdateDish::fitScreen(QSize screen)
{
    // Only a change between portrait and landscape counts as a turn. The first screen has none
    // before it to compare with.
    const bool turned = !m_screen.isEmpty() && ScreenWatch::isPortrait(m_screen) != ScreenWatch::isPortrait(screen);
    // Stored before any rebuild, because renew() and the parts it makes read the orientation from
    // m_screen.
    m_screen = screen;
    const QSizeF s(screen);
    const int most = int(qMin(DimenHelper::contextBoxWidth(s, QStringLiteral("max")), s.width() - 32));
    // The widest the box may be, fixed: its height is then known before the card lays it out.
    setFixedWidth(most);
    // The rebuild calls this method again with the screen just stored. That inner call finds no
    // turn and sets the height, so nothing is left to do here.
    if (turned) {
        renew();
        return;
    }
    // As tall as the content, but the card keeps inside the screen: beyond that the content scrolls.
    const int room = qMax(120, screen.height() - 32 - m_bar->sizeHint().height());
    // Measured at the width left beside a scroll bar, so wrapped chips are counted in full.
    const int inner = most - m_scroll->verticalScrollBar()->sizeHint().width();
    const int wanted = m_content ? m_content->heightForWidth(inner) : -1;
    // heightForWidth() gives -1 when no part depends on the width; the plain size hint is used
    // then. Before there is content, the whole room is taken.
    const int need = wanted > 0 ? wanted : (m_content ? m_content->sizeHint().height() : room);
    // With a screen 800 high and a bar of 56, the room is 800 - 32 - 56 = 712: content of 500 gets
    // 500, content of 900 gets 712 and scrolls.
    m_scroll->setFixedHeight(qMin(need, room));
}

void UpdateDish::selPre(const QString &preid, int maximum)
{
    // A value here is the reason for a refusal: it is shown and the chips stay as they are.
    // Nullopt means the choice was taken.
    if (const std::optional<QString> refused = m_state.selPre(preid, maximum)) {
        ApiResponse::showMsg(*refused);
        return;
    }
    // Only the panel is laid out again, not the whole content. A full rebuild would also replace
    // the panel, and with it the timers waiting for other groups.
    if (m_preUI)
        m_preUI->refresh();
}

// The pattern of the five coroutines from here on: m_asking turns a second tap away while a dialog
// is open. After the wait, `self` is tested before any member is touched, since this editor may
// have been destroyed meanwhile. Then the flag is released, and nullopt leaves the old value
// standing.
QCoro::Task<void> UpdateDish::openName()
{
    if (m_asking)
        co_return;
    m_asking = true;
    QPointer<UpdateDish> self(this);
    const std::optional<QString> text = co_await CustomTextDialog::open(this, m_state.name, tr_("change_item_name"));
    if (!self)
        co_return;
    m_asking = false;
    if (text) {
        m_state.name = *text;
        // The field follows its controller, so the new name shows without a rebuild.
        m_nameCtrl->setText(*text);
    }
}

QCoro::Task<void> UpdateDish::openPrice()
{
    if (m_asking)
        co_return;
    m_asking = true;
    QPointer<UpdateDish> self(this);
    const bool isDecimal = true;
    const std::optional<QString> text
        = co_await CustomTextDialog::open(this, m_state.price, tr_("txt_amount"), isDecimal);
    if (!self)
        co_return;
    m_asking = false;
    if (text) {
        // The price goes in through setPrice(), unlike the name and the note, which are assigned
        // directly. The controller then gets the text as it was entered.
        m_state.setPrice(*text);
        m_priceCtrl->setText(*text);
    }
}

QCoro::Task<void> UpdateDish::openNote()
{
    if (m_asking)
        co_return;
    m_asking = true;
    QPointer<UpdateDish> self(this);
    const std::optional<QString> note = co_await NoteDialog::open(this, m_state.note);
    if (!self)
        co_return;
    m_asking = false;
    // An empty note is an answer too and replaces the old one; only nullopt keeps it.
    if (note) {
        m_state.note = *note;
        m_noteCtrl->setText(*note);
    }
}

QCoro::Task<void> UpdateDish::openKeypad()
{
    if (m_asking)
        co_return;
    m_asking = true;
    QPointer<UpdateDish> self(this);
    const bool showQty = true;
    const bool fromEdit = true;
    const std::optional<QVariantMap> answer
        = co_await CustomQtyPrice::open(this, m_state.dish(), showQty, fromEdit, m_state.qty, m_provider);
    if (!self)
        co_return;
    m_asking = false;
    // The answer is a map, and one without "qty" changes nothing. A new quantity needs the
    // rebuild, since the quantity control is given its value only when it is made.
    if (answer && answer->contains(QStringLiteral("qty"))) {
        m_state.setQty(answer->value(QStringLiteral("qty")).toString());
        renew();
    }
}

QCoro::Task<void> UpdateDish::openCommentDialog()
{
    if (m_asking)
        co_return;
    m_asking = true;
    QPointer<UpdateDish> self(this);
    const std::optional<ItemCmtDialog::Result> answer = co_await ItemCmtDialog::open(this, m_state.comments);
    if (!self)
        co_return;
    m_asking = false;
    if (answer) {
        // The flags and the joined text come from the same submit and are handed over together, so
        // they match. The rebuild makes the link again with its current label.
        m_state.takeComments(answer->list, answer->selcmt);
        renew();
    }
}

void UpdateDish::saveClick()
{
    // A field that refuses its text keeps showing it without passing it on, so the state still
    // holds an older value. Saving now would store something other than what is on the screen.
    if (VelkoTextField::refusedIn(this))
        return;
    const UpdateDishState::SaveResult r = m_state.save();
    // A failed save leaves the editor open with everything entered; the message is shown only if
    // there is one.
    if (!r.saved) {
        if (!r.message.isEmpty())
            ApiResponse::showMsg(r.message);
        return;
    }
    // Focus is given up before the dialog is finished, while the focused widget still exists.
    if (QWidget *f = QApplication::focusWidget())
        f->clearFocus();
    VelkoDialog::finish(this, UPDATED);
}

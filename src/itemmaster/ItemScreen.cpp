/*
 * Builds the item form and keeps it in step with an ItemScreenState that holds the values. Text
 * fields write straight into the state, while radios, dialogs and links call its setters, whose
 * changed() signal leads to redraw(). The constructor lays out the widgets, draws once and starts
 * open(), which loads categories, groups and units. Each dialog or scan runs as a coroutine that
 * checks after its await whether the screen still exists.
 */
#include "itemmaster/ItemScreen.h"

#include "core/AmountInput.h"
#include "core/AppLocalizations.h"
#include "core/OutletHelper.h"
#include "itemmaster/CuisineDialog.h"
#include "itemmaster/UnitDialog.h"
#include "itemmaster/VariationDialog.h"
#include "platform/CameraScanner.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "ui/alerts/VelkoAlert.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/fields/VelkoFieldFrame.h"
#include "ui/fields/VelkoTextController.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/fields/velkoDropDown.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace {

QPushButton *itemLink(const QString &text, QRgb colour, const QString &name)
{
    auto *b = new QPushButton(text);
    b->setObjectName(name);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(44);
    b->setFont(ColorHelper::font(16));
    b->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 0 8px; }")
                         .arg(ColorHelper::color(colour).name()));
    return b;
}

// Takes a translation key as its label, while itemAmountField() takes finished text.
VelkoTextField *itemTextField(const QString &labelKey, const QString &value, std::function<void(const QString &)> save)
{
    VelkoTextField::Options opt;
    opt.val = value;
    opt.maxLine = 1;
    opt.savelVal = std::move(save);
    return new VelkoTextField(tr_(qPrintable(labelKey)), std::move(opt));
}

// An amount typed in the field: read by AmountInput, junk refused under it.
VelkoTextField *itemAmountField(const QString &label, const QString &value, const QString &prefix, AmountInput input,
    std::function<std::optional<QString>(const QString &)> check, std::function<void(const QString &)> save)
{
    VelkoTextField::Options opt;
    opt.val = value;
    opt.maxLine = 1;
    opt.preTxt = prefix;
    opt.amount = input;
    // Only a hint to on-screen keyboards. A hardware keyboard can still type other characters, so
    // the amount reader is needed as well.
    opt.textInputType = Qt::ImhFormattedNumbersOnly;
    opt.validatorFun = std::move(check);
    opt.savelVal = std::move(save);
    return new VelkoTextField(label, std::move(opt));
}

// Two parts one above the other in portrait, side by side in landscape.
QBoxLayout *itemPair(QWidget *first, QWidget *second)
{
    // The layout has no parent yet: the caller adds it to another layout, which takes ownership,
    // and lists it in m_pairs so that a turn of the screen can flip it.
    auto *pair = new QBoxLayout(QBoxLayout::TopToBottom);
    pair->setSpacing(12);
    pair->addWidget(first, 1);
    pair->addWidget(second, 1);
    return pair;
}

} // namespace

ItemScreen::ItemScreen(std::optional<Json> record, QWidget *context, QWidget *parent)
    : MasterFormDialog(
        [&] {
            // Base classes are initialised before members, so the record is still whole here; only
            // afterwards is it moved into m_state. Reading it later in the constructor would find
            // a moved-from value.
            Setup setup;
            setup.addTitleKey = QStringLiteral("add_new_item");
            setup.modifyTitleKey = QStringLiteral("modify_item");
            setup.modifying = record.has_value();
            setup.deletable = true;
            setup.recordName = record ? JsonText::get(*record, "dishname", QString()) : QString();
            return setup;
        }(),
        context, parent)
    , m_state(new ItemScreenState(std::move(record), this))
{
    setObjectName(QStringLiteral("itemScreen"));
    // The state builds the request from the values the fields have saved into it; isDel asks for
    // deletion instead of saving.
    setSend([this](bool isDel) { return m_state->send(isDel); });
    m_categoryText = new VelkoTextController(QString(), this);
    m_purchaseText = new VelkoTextController(QString(), this);
    m_usedText = new VelkoTextController(QString(), this);
    // The barcode gets its text here because redraw() does not fill it. The three controllers
    // above start empty and are filled by redraw().
    m_barcodeText = new VelkoTextController(m_state->barcode, this);
    const QString currency = m_state->currency;

    // The save function sets the member directly and emits nothing, so typing does not trigger a
    // redraw.
    m_name = requiredLine(tr_("item_name"), m_state->name, "empty_item_name",
        [this](const QString &text) { m_state->name = text; });
    body()->addWidget(m_name);

    m_category = new velkoDropDown(tr_("select_category"), m_categoryText, [this] { searchCat(); }, {});
    m_category->setObjectName(QStringLiteral("categoryField"));
    body()->addWidget(m_category);

    auto radioGroup = [](const QString &title, VelkoRadio *a, VelkoRadio *b) {
        auto *box = new QWidget;
        auto *l = new QVBoxLayout(box);
        l->setContentsMargins(0, 4, 0, 4);
        l->addWidget(heading(title));
        auto *radios = new QHBoxLayout;
        radios->addWidget(a, 1);
        radios->addWidget(b, 1);
        l->addLayout(radios);
        return box;
    };
    // The radios start unselected and a tap only changes the state; redraw() then sets both radios
    // of a pair, which keeps them opposite.
    m_trackOn
        = new VelkoRadio(false, tr_("txt_enable"), 17, [this] { m_state->setTrackStock(QStringLiteral("true")); });
    m_trackOn->setObjectName(QStringLiteral("trackOn"));
    m_trackOff
        = new VelkoRadio(false, tr_("txt_disable"), 17, [this] { m_state->setTrackStock(QStringLiteral("false")); });
    m_trackOff->setObjectName(QStringLiteral("trackOff"));
    m_each = new VelkoRadio(false, tr_("soldby_each"), 17, [this] { m_state->setSoldBy(QStringLiteral("each")); });
    m_each->setObjectName(QStringLiteral("soldEach"));
    m_weight
        = new VelkoRadio(false, tr_("soldby_weight"), 17, [this] { m_state->setSoldBy(QStringLiteral("weight")); });
    m_weight->setObjectName(QStringLiteral("soldWeight"));
    QBoxLayout *radios
        = itemPair(radioGroup(tr_("track_stock"), m_trackOn, m_trackOff), radioGroup(tr_("sold_by"), m_each, m_weight));
    m_pairs.append(radios);
    body()->addLayout(radios);

    // One container for the units and the default quantity, so redraw() can show or hide them
    // together. Hiding keeps their values in the state, and switching back to weight brings them
    // back.
    m_weightBox = new QWidget;
    auto *weight = new QVBoxLayout(m_weightBox);
    weight->setContentsMargins(0, 0, 0, 0);
    m_purchase = new velkoDropDown(tr_("purchase_unit"), m_purchaseText, [this] { searchUnit(true); }, {});
    m_purchase->setObjectName(QStringLiteral("purchaseUnit"));
    m_used = new velkoDropDown(tr_("used_unit"), m_usedText, [this] { searchUnit(false); }, {});
    m_used->setObjectName(QStringLiteral("usedUnit"));
    QBoxLayout *units = itemPair(m_purchase, m_used);
    m_pairs.append(units);
    weight->addLayout(units);
    VelkoTextField::Options sale;
    sale.val = m_state->defaultSaleValue;
    sale.maxLine = 1;
    sale.amount = AmountInput::weight();
    sale.textInputType = Qt::ImhFormattedNumbersOnly;
    sale.savelVal = [this](const QString &text) { m_state->defaultSaleValue = text; };
    m_defaultSale = new VelkoTextField(tr_("default_sale"), std::move(sale));
    weight->addWidget(m_defaultSale);
    body()->addWidget(m_weightBox);

    auto *prices = new QHBoxLayout;
    prices->setSpacing(12);
    // The flag given to priceProblem() makes this price required: an empty text is refused here
    // but accepted for the costing price below.
    m_price = itemAmountField(
        tr_("price"), m_state->price, currency, AmountInput::money(),
        [](const QString &text) { return ItemScreenState::priceProblem(text, true); },
        [this](const QString &text) { m_state->price = text; });
    m_cost = itemAmountField(
        tr_("costing_price"), m_state->costPrice, currency, AmountInput::money(),
        [](const QString &text) { return ItemScreenState::priceProblem(text, false); },
        [this](const QString &text) { m_state->costPrice = text; });
    m_lowStock = itemAmountField(tr_("low_stock"), m_state->lowStock, QString(), AmountInput::weight(), {},
        [this](const QString &text) { m_state->lowStock = text; });
    prices->addWidget(m_price, 1);
    prices->addWidget(m_cost, 1);
    prices->addWidget(m_lowStock, 1);
    body()->addLayout(prices);

    // Made before the barcode field because it is handed to that field as its suffix.
    m_scan = new QToolButton;
    m_scan->setObjectName(QStringLiteral("scanBarcode"));
    m_scan->setIcon(VelkoIcons::icon(VelkoIcons::Viewfinder, ColorHelper::color(ColorHelper::BASECLR), 28));
    m_scan->setIconSize(QSize(28, 28));
    m_scan->setMinimumSize(44, 44);
    m_scan->setAutoRaise(true);
    m_scan->setCursor(Qt::PointingHandCursor);
    connect(m_scan, &QToolButton::clicked, this, [this] { scan(); });
    VelkoTextField::Options barcode;
    // A controller instead of a plain start value lets scan() replace the text after the field has
    // been built.
    barcode.ctrl = m_barcodeText;
    barcode.maxLine = 1;
    barcode.suffix = m_scan;
    barcode.savelVal = [this](const QString &text) { m_state->barcode = text; };
    m_barcode = new VelkoTextField(tr_("barcode"), std::move(barcode));
    body()->addWidget(m_barcode);

    m_batch = itemTextField(
        QStringLiteral("batch_no"), m_state->batchNo, [this](const QString &t) { m_state->batchNo = t; });
    m_product = itemTextField(
        QStringLiteral("productno"), m_state->productNo, [this](const QString &t) { m_state->productNo = t; });
    QBoxLayout *numbers = itemPair(m_batch, m_product);
    m_pairs.append(numbers);
    body()->addLayout(numbers);

    auto *groups = new QHBoxLayout;
    auto *groupsLabel = new QLabel(tr_("txt_variations"));
    groupsLabel->setFont(ColorHelper::font(16, true));
    groupsLabel->setStyleSheet(QStringLiteral("color: %1;").arg(ColorHelper::color(ColorHelper::BASECLR).name()));
    groups->addWidget(groupsLabel, 1);
    m_removeAll = itemLink(tr_("Remove All"), ColorHelper::REDCLR, QStringLiteral("removeAll"));
    connect(m_removeAll, &QPushButton::clicked, this, [this] { m_state->removeAllGroups(); });
    groups->addWidget(m_removeAll);
    m_assign = itemLink(tr_("assign_variation"), ColorHelper::BASECLR, QStringLiteral("assignVariation"));
    connect(m_assign, &QPushButton::clicked, this, [this] { assignGroups(); });
    groups->addWidget(m_assign);
    body()->addLayout(groups);
    m_groupNames = new QLabel;
    // Group names come from the service; plain text keeps Qt from rendering markup contained in
    // them.
    m_groupNames->setTextFormat(Qt::PlainText);
    m_groupNames->setObjectName(QStringLiteral("groupNames"));
    m_groupNames->setFont(ColorHelper::font(15));
    m_groupNames->setWordWrap(true);
    body()->addWidget(m_groupNames);

    VelkoTextField::Options description;
    description.val = m_state->description;
    description.maxLine = 3;
    description.savelVal = [this](const QString &text) { m_state->description = text; };
    m_description = new VelkoTextField(tr_("description"), std::move(description));
    body()->addWidget(m_description);

    // Flips each listed pair, including the units pair while its box is hidden, so it has the
    // right direction when it appears.
    setOnTurn([this](bool portrait) {
        for (QBoxLayout *pair : std::as_const(m_pairs))
            pair->setDirection(portrait ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    });
    // Connected before open() starts, so that no signal of the loading is missed.
    connect(m_state, &ItemScreenState::changed, this, &ItemScreen::redraw);
    connect(m_state, &ItemScreenState::noCategories, this,
        [this] { VelkoAlert::customAlert(tr_("empty_categor_alert_title"), tr_("empty_categor_alert_msg"), this); });
    // Draws the record's own values at once; the names of its category and units stay blank until
    // the lists are loaded.
    redraw();
    // A QCoro task starts running when called and continues after the returned task is dropped, so
    // the constructor does not wait for the reads.
    open();
}

QCoro::Task<void> ItemScreen::open()
{
    QPointer<ItemScreen> self(this);
    // The brand decides whether an item it modifies may be renamed.
    OutletHelper outlet;
    // The helper is a local of the coroutine and so stays alive across the await; its brand answer
    // is used only after the information has arrived.
    co_await outlet.getoutletInfo();
    if (!self)
        co_return;
    if (m_state->modifying() && outlet.isGravik())
        m_name->lineEdit()->setReadOnly(true);
    co_await Platform::clock().delay(10);
    if (!self)
        co_return;
    // Ends with its own changed() unless the state is destroyed, so the fields are already redrawn
    // when control returns here.
    co_await m_state->getData();
    if (!self)
        co_return;
    // Means that the reads have ended, not that they brought anything: a failed read also leads
    // here.
    m_loaded = true;
    redraw();
}

// Copies from the state to the widgets, never back. The typed texts, such as name, price and
// barcode, are left alone, so a change elsewhere does not overwrite what the user is entering.
void ItemScreen::redraw()
{
    const ItemScreenState &s = *m_state;
    m_trackOn->setSelected(s.tracked());
    m_trackOff->setSelected(!s.tracked());
    m_each->setSelected(s.soldBy == u"each");
    m_weight->setSelected(s.byWeight());
    m_weightBox->setVisible(s.byWeight());
    m_lowStock->setVisible(s.tracked());
    m_categoryText->setText(s.cuisineName);
    m_purchaseText->setText(JsonText::get(s.purchaseUnit(), "unit_name", QString()));
    m_usedText->setText(JsonText::get(s.usedUnit(), "unit_name", QString()));
    // Sold by weight with a purchase unit named "kg" the suffix is "/kg", so the price label ends
    // in "/kg"; sold by the piece it is empty.
    const QString suffix = s.unitSuffix();
    m_price->frame()->labelWidget()->setText(tr_("price") + suffix);
    m_cost->frame()->labelWidget()->setText(tr_("costing_price") + suffix);
    m_lowStock->frame()->labelWidget()->setText(tr_("low_stock") + suffix);
    // A frame may have no prefix label. The text is set again because getData() rereads the
    // currency after the fields were built.
    if (QLabel *prefix = m_price->frame()->prefixLabel())
        prefix->setText(s.currency);
    if (QLabel *prefix = m_cost->frame()->prefixLabel())
        prefix->setText(s.currency);
    // Judged by the ids, not the names: before the groups are loaded an item with assigned groups
    // already shows the remove link, with an empty line of names.
    const bool assigned = !s.groupIds.isEmpty();
    m_removeAll->setVisible(assigned);
    m_groupNames->setVisible(assigned);
    m_groupNames->setText(s.groupNames());
    // No category to put an item in: nothing to save or delete.
    const bool canSend = !s.categories().isEmpty();
    // The categories are empty until getData() has filled them, so these actions are hidden during
    // loading too. Any of the four may be null, hence the check.
    for (QWidget *action : {static_cast<QWidget *>(doneIcon()), static_cast<QWidget *>(deleteIcon()),
             static_cast<QWidget *>(saveButton()), static_cast<QWidget *>(deleteButton())})
        if (action)
            action->setVisible(canSend);
    // Comes last, once the visibility and texts above are settled.
    contentChanged();
}

QCoro::Task<void> ItemScreen::searchCat()
{
    QPointer<ItemScreen> self(this);
    // A copy held by the coroutine, so the dialog's list stays unchanged while it is open, even if
    // the state reloads its own.
    QList<CuisinePojo> categories = m_state->categories();
    const std::optional<CuisinePojo> picked = co_await CuisineDialog::pick(this, categories, 17);
    // No value means that nothing was picked, and the former category stays.
    if (self && picked)
        m_state->chooseCategory(*picked);
}

QCoro::Task<void> ItemScreen::searchUnit(bool purchase)
{
    QPointer<ItemScreen> self(this);
    // A purchase unit may be any loaded unit; a used unit is limited to those of the purchase
    // unit's type.
    Json units = purchase ? m_state->units() : m_state->usedUnitChoices();
    QString title = tr_(purchase ? "select_purchase_unit" : "select_used_unit");
    const std::optional<Json> picked = co_await UnitDialog::pick(this, title, units, 18);
    if (!self || !picked)
        co_return;
    // Choosing a purchase unit can also replace the used unit, so both fields may change after
    // this call.
    if (purchase)
        m_state->choosePurchaseUnit(*picked);
    else
        m_state->chooseUsedUnit(*picked);
}

QCoro::Task<void> ItemScreen::scan()
{
    QPointer<ItemScreen> self(this);
    const QString code = co_await Platform::cameraScanner().scan(tr_("cancel"));
    // A cancelled scan returns a marker text rather than an empty one; without this comparison the
    // marker would be stored as the barcode.
    if (!self || code == CameraScanner::CANCELLED)
        co_return;
    // Stored directly, so the value to be sent does not depend on whether setting the controller's
    // text also runs the field's save function.
    m_state->barcode = code;
    m_barcodeText->setText(code);
    redraw();
}

QCoro::Task<void> ItemScreen::assignGroups()
{
    QPointer<ItemScreen> self(this);
    QStringList assigned = m_state->groupIds;
    Json groups = m_state->groups();
    const std::optional<QStringList> chosen = co_await VariationDialog::pick(this, assigned, groups);
    // The chosen list replaces the assigned one entirely: an empty list removes all groups, while
    // no value leaves them as they were.
    if (self && chosen)
        m_state->setGroupIds(*chosen);
}

/*
 * Builds the form for one variation group: name, type, selection bounds and a list of options. The
 * fields save into VarScreenState, and its changed() signal brings redraw(), which sets the radios
 * and shows or hides the bounds. Option rows are handled apart from redraw(): m_rows runs in the
 * same order as the state's options, and the index of a row is what ties the two together. Adding
 * and removing must therefore change both.
 */
#include "itemmaster/VarScreen.h"

#include "core/AmountInput.h"
#include "core/AppLocalizations.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/fields/DigitsOnlyValidator.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoIcons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace {
// Makes a field for one of the selection bounds; value is what it opens with and save takes the
// text back, which stays a string throughout.
VelkoTextField *varBoundField(const QString &labelKey, const QString &value, std::function<void(const QString &)> save)
{
    VelkoTextField::Options opt;
    opt.val = value;
    opt.maxLine = 1;
    opt.textInputType = Qt::ImhDigitsOnly;
    opt.inputFormatter = new DigitsOnlyValidator;
    opt.savelVal = std::move(save);
    return new VelkoTextField(tr_(qPrintable(labelKey)), std::move(opt));
}
} // namespace

VarScreen::VarScreen(std::optional<Json> group, QWidget *context, QWidget *parent)
    : MasterFormDialog(
        [&] {
            Setup setup;
            setup.addTitleKey = QStringLiteral("add_new_variation");
            setup.modifyTitleKey = QStringLiteral("modify_variation");
            setup.modifying = group.has_value();
            setup.deletable = false;
            setup.addButtonKey = QStringLiteral("add_variation");
            return setup;
        }(),
        context, parent)
    , m_state(new VarScreenState(std::move(group), this))
{
    setSend([this](bool) { return m_state->send(); });

    m_name = requiredLine(tr_("txt_name"), m_state->name, "empty_name",
        [this](const QString &text) { m_state->name = text; });
    body()->addWidget(m_name);

    auto *type = new QWidget;
    m_typeRow = new QBoxLayout(QBoxLayout::TopToBottom, type);
    m_typeRow->setContentsMargins(0, 8, 0, 0);
    m_typeRow->addWidget(heading(tr_("type")));
    auto *radios = new QHBoxLayout;
    // Both radios start unselected; redraw() sets them from the state at the end of the
    // constructor.
    m_single = new VelkoRadio(false, tr_("txt_variations"), 16, [this] { m_state->setType(QStringLiteral("Single")); });
    m_single->setObjectName(QStringLiteral("single"));
    m_multi = new VelkoRadio(false, tr_("add_ons"), 16, [this] { m_state->setType(QStringLiteral("Multi")); });
    m_multi->setObjectName(QStringLiteral("multi"));
    radios->addWidget(m_single, 1);
    radios->addWidget(m_multi, 1);
    m_typeRow->addLayout(radios, 1);
    body()->addWidget(type);

    auto *line = new QHBoxLayout;
    line->setSpacing(12);
    // The two bounds share one widget so that redraw() can hide them together while the add button
    // beside them stays.
    m_bounds = new QWidget;
    auto *bounds = new QHBoxLayout(m_bounds);
    bounds->setContentsMargins(0, 0, 0, 0);
    bounds->setSpacing(12);
    m_min = varBoundField(QStringLiteral("allow_min_selection"), m_state->minSelection,
        [this](const QString &text) { m_state->minSelection = text; });
    m_max = varBoundField(QStringLiteral("allow_max_selection"), m_state->maxSelection,
        [this](const QString &text) { m_state->maxSelection = text; });
    bounds->addWidget(m_min, 1);
    bounds->addWidget(m_max, 1);
    line->addWidget(m_bounds, 2);
    m_addOption = new QPushButton(tr_("txt_add").toUpper());
    m_addOption->setObjectName(QStringLiteral("addOption"));
    m_addOption->setMinimumHeight(48);
    m_addOption->setCursor(Qt::PointingHandCursor);
    m_addOption->setFont(ColorHelper::font(16));
    connect(m_addOption, &QPushButton::clicked, this, [this] {
        m_state->addOption();
        // back() has to be the option just added; its row goes last as well, which keeps row and
        // option indexes equal.
        addOptionRow(m_state->options().back());
        contentChanged();
    });
    line->addStretch(1);
    line->addWidget(m_addOption, 0, Qt::AlignBottom);
    body()->addLayout(line);

    m_optionBox = new QVBoxLayout;
    m_optionBox->setSpacing(4);
    body()->addLayout(m_optionBox);
    // Rows for the options already in the state, in their order, so that row 0 edits option 0.
    for (const Json &option : m_state->options())
        addOptionRow(option);

    setOnTurn([this](bool portrait) {
        m_typeRow->setDirection(portrait ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    });
    connect(m_state, &VarScreenState::changed, this, &VarScreen::redraw);
    redraw();
}

void VarScreen::redraw()
{
    m_single->setSelected(m_state->isSingle());
    m_multi->setSelected(m_state->isMulti());
    // The fields are hidden, not cleared: what was typed in them is still there when the type goes
    // back to Multi.
    m_bounds->setVisible(m_state->isMulti());
    contentChanged();
}

// Finds the row's present position by its pointer, or gives -1 for a null or removed row.
int VarScreen::rowIndex(const QWidget *row) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).row == row)
            return i;
    return -1;
}

void VarScreen::addOptionRow(const Json &option)
{
    auto *row = new QWidget;
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    // The callbacks hold a guarded pointer and not an index, because indexes shift: after row 0 of
    // three goes, the row that was 2 is 1. A deleted row reads as null, which rowIndex() answers
    // with -1.
    const QPointer<QWidget> self(row);
    VelkoTextField::Options name;
    name.val = JsonText::get(option, "pref_name", QString());
    name.maxLine = 1;
    name.savelVal = [this, self](const QString &text) { m_state->setOptionName(rowIndex(self), text); };
    auto *nameField = new VelkoTextField(tr_("enter_name"), std::move(name));
    VelkoTextField::Options price;
    price.val = JsonText::get(option, "pref_price", QString());
    price.maxLine = 1;
    price.amount = AmountInput::money();
    price.textInputType = Qt::ImhFormattedNumbersOnly;
    price.savelVal = [this, self](const QString &text) { m_state->setOptionPrice(rowIndex(self), text); };
    auto *priceField = new VelkoTextField(tr_("enter_price"), std::move(price));
    auto *remove = new QToolButton;
    remove->setObjectName(QStringLiteral("removeOption"));
    remove->setIcon(VelkoIcons::icon(VelkoIcons::Delete, ColorHelper::color(ColorHelper::REDCLR), 28));
    remove->setIconSize(QSize(28, 28));
    remove->setFixedSize(48, 48);
    remove->setAutoRaise(true);
    remove->setCursor(Qt::PointingHandCursor);
    connect(remove, &QToolButton::clicked, this, [this, self] {
        if (self)
            removeOptionRow(self);
    });
    l->addWidget(nameField, 3);
    l->addWidget(priceField, 2);
    l->addWidget(remove, 0, Qt::AlignBottom);
    m_optionBox->addWidget(row);
    m_rows.append({row, nameField, priceField, remove});
}

void VarScreen::removeOptionRow(QWidget *row)
{
    const int i = rowIndex(row);
    // A row already taken out is not found, so a second tap on its icon removes nothing more.
    if (i < 0)
        return;
    // Both lists drop the same index together; otherwise later edits would land in a neighbouring
    // option.
    m_state->removeOption(i);
    m_rows.removeAt(i);
    // Its own icon was tapped: the row goes once the tap is over, out of the form's fields now.
    row->hide();
    // Without a parent no other widget will delete the row, so deleteLater() below is what frees
    // it.
    row->setParent(nullptr);
    row->deleteLater();
    contentChanged();
}

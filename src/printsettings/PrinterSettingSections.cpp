// The sections of the settings screen and what their rows open.
#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/MirethAppModel.h"
#include "core/SettingKeys.h"
#include "printsettings/CustomizePrintDialog.h"
#include "printsettings/PrinterSetting.h"
#include "printsettings/SettingDialogParts.h"
#include "signup/CountryCodes.h"
#include "ui/alerts/ConfirmationAlert.h"
#include "ui/alerts/VelkoAlert.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/controls/velkoCustom.h"
#include "ui/dialogs/DurationDialog.h"
#include "ui/dialogs/PickListDialog.h"
#include "ui/dialogs/PriceDialog.h"
#include "ui/host/AppScope.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

// The state decides which rows are shown and in what order, and this method only turns each code
// into a widget. A new code in printerRows() therefore needs a branch here as well, or no row is
// made for it. The taps that lead to other screens are joined on afterwards.
void PrinterSetting::printerSettingsUI(QVBoxLayout *column)
{
    namespace K = SettingKey;
    column->addWidget(headingUI(tr_("printer_settings"), 0));
    if (!isExpanded(0))
        return;
    const QStringList rows = m_state.printerRows();
    for (const QString &code : rows) {
        QWidget *row = nullptr;
        if (code == u"A-1") {
            row = switchTile(code, "cash_counter_printer", K::CashPrinterOn);
        } else if (code == u"A-2" || code == u"A-3") {
            // The two kitchen rows differ only in key, title and setter. They write through
            // setKitchenPrinter() and setCategoryPrinters() instead of the general setSwitch(), so
            // whatever those setters do beyond the one key is kept. That is why switchTile() does
            // not serve here.
            const bool kitchen = code == u"A-2";
            const QString key = kitchen ? QString(K::KitchenPrinterOn) : QString(K::CategoryKitchenPrintersOn);
            QWidget *s = velkoCustom::velkoSwitch(m_state.on(key), [this, kitchen](bool value) {
                afterWrite([kitchen, value](PrinterSettingState &st) {
                    if (kitchen)
                        st.setKitchenPrinter(value);
                    else
                        st.setCategoryPrinters(value);
                });
            });
            s->setObjectName(QStringLiteral("switch_") + code);
            Tile tile;
            tile.actionUI = s;
            tile.switchExist = true;
            row = velkoListTile(code, tr_(kitchen ? "kitchen_printer" : "txt_kitchen_category_printer"), tile);
        } else if (code == u"A-4") {
            Tile tile;
            // The task is dropped because nothing here waits for the dialog's answer or redraws
            // after it.
            tile.onTap = [this] { velkoAlert::openAlertDialog(this, new CustomizePrintDialog(this)); };
            row = velkoListTile(code, tr_("customize_your_printer"), tile);
        } else if (code == u"A-5") {
            row = switchTile(code, "auto_print", K::AutoPrint);
        } else if (code == u"A-5-a") {
            Tile tile;
            // The last argument asks for the main colour, which the value texts in the other
            // sections do not use.
            tile.actionUI = valueText(code, m_state.text(K::PrintMinAmount), true);
            tile.onTap = [this] { openPriceDialog(); };
            row = velkoListTile(code, tr_("minimum_price"), tile);
        } else if (code == u"A-8") {
            row = switchTile(code, "consolidated_receipt_dinein", K::GroupItemPrint);
        } else if (code == u"A-10") {
            row = switchTile(code, "reprint_kitchen_receipt", K::ReprintKot);
        } else if (code == u"A-10-a") {
            row = switchTile(code, "restrict_reprint_kot", K::ReprintKotRestrict);
        } else if (code == u"A-11") {
            row = switchTile(code, "reprint_bill_receipt", K::ReprintBill);
        } else if (code == u"A-11-a") {
            row = switchTile(code, "restrict_reprint_bill", K::ReprintBillRestrict);
        } else if (code == u"A-14") {
            row = switchTile(code, "item_wise_kot", K::PrintItemWiseKot);
        } else if (code == u"A-15") {
            Tile tile;
            tile.onTap = [this] { askResetPrinters(); };
            row = velkoListTile(code, tr_("reset_printers"), tile);
        } else if (code == u"A-22") {
            row = switchTile(code, "label_printer", K::LabelPrinterOn);
        } else if (code == u"A-23") {
            row = switchTile(code, "barcode_printer", K::BarcodePrinterOn);
        }
        column->addWidget(row);
    }
    // The rows that lead to the printer set-up screens.
    const auto route = [this](const QString &code, QString name, QVariant argument) {
        // part() gives nullptr for a row that is not shown, and the cast passes that on, so a code
        // missing from printerRows() is skipped quietly. The rows must already be in place, which
        // is why this follows the loop. Joining the tap here also serves rows made by
        // switchTile(), which takes no tap action.
        QWidget *w = part(QStringLiteral("row_") + code);
        if (auto *row = qobject_cast<QPushButton *>(w)) {
            row->setCursor(Qt::PointingHandCursor);
            // Name and argument are copied into the callback, since it runs long after this method
            // has returned.
            connect(row, &QPushButton::clicked, this, [this, name, argument] { openRoute(name, argument); });
        }
    };
    // The argument's form differs by row and must fit what the opened screen reads: plain text for
    // cash and kitchen, nothing for the category printers, and a map for label and barcode.
    route(u"A-1"_qs, u"PrinterScreen"_qs, u"cash"_qs);
    route(u"A-2"_qs, u"PrinterScreen"_qs, u"kitchen"_qs);
    route(u"A-3"_qs, u"CategoryKitchenPrinterScreen"_qs, QVariant());
    // Same screen as the cash row, but the tag travels in a map, together with the screen's name;
    // the barcode row passes the tag alone.
    route(u"A-22"_qs, u"PrinterScreen"_qs, QVariantMap {{u"tag"_qs, u"label"_qs}, {u"screen"_qs, u"PrinterScreen"_qs}});
    route(u"A-23"_qs, u"PrinterScreen"_qs, QVariantMap {{u"tag"_qs, u"barcode"_qs}});
}

// Adds section 2 in screen order. When folded, only the heading is added, so the section can still
// be opened.
void PrinterSetting::dineinSettings(QVBoxLayout *column)
{
    namespace K = SettingKey;
    column->addWidget(headingUI(tr_("dinein_settings"), 2));
    if (!isExpanded(2))
        return;
    Tile columns;
    columns.actionUI = valueText(u"C-1"_qs, m_state.text(K::TblRow), false);
    columns.onTap = [this] { openTblColDialog(); };
    column->addWidget(velkoListTile(u"C-1"_qs, tr_("set_tbl_col_cnt"), columns));
    column->addWidget(switchTile(u"C-2"_qs, "alert_before_start_dinein_order", K::DineinAlert));
    column->addWidget(switchTile(u"C-3"_qs, "reprint_kot_alert", K::KotAlert));
    column->addWidget(switchTile(u"C-4"_qs, "place_order_item_alert", K::ShowNewItems));

    // Changing this setting can be refused, which a plain switchTile() has no way to show. The
    // switch therefore goes to turnSitting(), which also puts it back.
    QWidget *sitting = velkoCustom::velkoSwitch(m_state.on(K::Sitting), [this](bool value) { turnSitting(value); });
    sitting->setObjectName(u"switch_C-5"_qs);
    Tile guarded;
    guarded.actionUI = sitting;
    guarded.switchExist = true;
    column->addWidget(velkoListTile(u"C-5"_qs, tr_("show_other_sitting"), guarded));

    Tile reset;
    reset.onTap = [this] { resetTables(); };
    column->addWidget(velkoListTile(u"C-6"_qs, tr_("reset_table"), reset));
    column->addWidget(switchTile(u"C-8"_qs, "set_as_default_view", K::DefaultDinein));
    column->addWidget(switchTile(u"C-9"_qs, "allow_online_dinein", K::DineinView));
    column->addWidget(switchTile(u"C-10"_qs, "update_qty_place_items", K::EditDineinQty));
    column->addWidget(switchTile(u"C-11"_qs, "user_selection", K::DineinUserSelection));
    column->addWidget(switchTile(u"C-12"_qs, "allow_table_quickorder", K::QuickOrderTable));
    column->addWidget(switchTile(u"C-13"_qs, "kot_without_print", K::KotWithoutPrint));
}

// Section 3, built like the others: the same index goes to the heading and to the check. The
// country row shows the stored dial code and not the country's name.
void PrinterSetting::waSettings(QVBoxLayout *column)
{
    column->addWidget(headingUI(tr_("whatsapp_settings"), 3));
    if (!isExpanded(3))
        return;
    Tile country;
    country.actionUI = valueText(u"G-1"_qs, m_state.text(SettingKey::CountryCode), false);
    country.onTap = [this] { pickCountry(); };
    column->addWidget(velkoListTile(u"G-1"_qs, tr_("country_code"), country));
    column->addWidget(switchTile(u"G-2"_qs, "detailed_bill", SettingKey::WhatsAppBill));
}

QCoro::Task<void> PrinterSetting::openLangDialog()
{
    QPointer<PrinterSetting> self(this);
    // The dialog works with language names, so the current locale is turned into a name first;
    // otherwise the comparison with the answer below would not hold.
    const QString current = PrinterSettingState::languageName(m_scope.mirethAppModel().locale());
    // The dialog gives nothing when closed, submitted untapped or given the current language back.
    const std::optional<QString> chosen
        = co_await DurationDialog::open(this, PrinterSettingState::languageChoices(), current, u"Select Language"_qs);
    if (!self || !chosen || *chosen == current)
        co_return;
    // The model is given the chosen name as it stood in the list. Nothing is stored in m_state or
    // redrawn by this method.
    m_scope.mirethAppModel().changeLanguage(*chosen);
}

// The dialog only returns the amount as text. Storing it and showing it in row A-5-a are both left
// to afterWrite().
QCoro::Task<void> PrinterSetting::openPriceDialog()
{
    QPointer<PrinterSetting> self(this);
    const std::optional<QString> amount
        = co_await PriceDialog::open(this, tr_("minimum_price"), m_state.text(SettingKey::PrintMinAmount));
    if (!self || !amount)
        co_return;
    afterWrite([value = *amount](PrinterSettingState &st) { st.setText(SettingKey::PrintMinAmount, value); });
}

QCoro::Task<void> PrinterSetting::askResetPrinters()
{
    QPointer<PrinterSetting> self(this);
    const std::optional<QString> answer = velkoAlert::asText(co_await velkoAlert::openAlertDialog(
        this, new ConfirmationAlert(tr_("txt_are_sure"), tr_("desc_reset_printers"), {}, {}, this)));
    // A closed dialog gives no text, which is unequal to "yes" and so counts as no.
    if (!self || answer != u"yes"_qs)
        co_return;
    // A failed reset gives a message but does not end the method: the rows are rebuilt either way,
    // so they show what the state now holds.
    if (!m_state.resetPrinters())
        showMsg(tr_("api_catch_error_msg"));
    rebuild();
}

// The same steps as openMenuItemColDialog(), for the table columns: one to three, kept as text
// under TblRow.
QCoro::Task<void> PrinterSetting::openTblColDialog()
{
    QPointer<PrinterSetting> self(this);
    const QStringList counts {u"1"_qs, u"2"_qs, u"3"_qs};
    const std::optional<QString> chosen = co_await SettingDialogParts::countSheet(this, tr_("sel_tbl_col_cnt"),
        counts, m_state.text(SettingKey::TblRow), QStringLiteral("tblcol_"));
    if (!self || !chosen || chosen->isEmpty())
        co_return;
    afterWrite([value = *chosen](PrinterSettingState &st) { st.setText(SettingKey::TblRow, value); });
}

// The setting is tried at once, without waiting, so the screen cannot have gone before the
// rebuild. The only co_await is the last step and no member is used after it, so no guarded
// pointer is needed.
QCoro::Task<void> PrinterSetting::turnSitting(bool value)
{
    if (m_state.setSitting(value)) {
        rebuild();
        co_return;
    }
    // Refused: the switch goes back on under the alert.
    rebuild();
    co_await VelkoAlert::customAlert(QString(), tr_("other_sitting_active_alert_msg"), this);
}

QCoro::Task<void> PrinterSetting::resetTables()
{
    QPointer<PrinterSetting> self(this);
    // The rows are built again only when the reset has ended. The reset is a static function of
    // the state class, so it does not rely on this screen staying open.
    co_await PrinterSettingState::resetTables();
    if (self)
        rebuild();
}

// The dialog answers with a position, not a text, so names must keep the order and length of
// CountryCodes::all(). Skipping or sorting entries in the loop would store another country's code.
// An entry named India with dial +91 is listed as "India (+91)".
QCoro::Task<void> PrinterSetting::pickCountry()
{
    QPointer<PrinterSetting> self(this);
    QStringList names;
    for (const CountryCode &c : CountryCodes::all())
        names << c.name + QStringLiteral(" (") + c.dial + QStringLiteral(")");
    const bool filter = true;
    // The answer is used on the full list, so it has to be a position in names even when the user
    // has narrowed the list with the filter.
    const std::optional<int> picked = co_await PickListDialog::pick(this, tr_("country_code"), names, filter);
    // The range is checked before the lookup, since at() does not accept a position outside the
    // list. With 200 entries, 0 to 199 pass, while -1 and 200 leave the setting alone.
    if (!self || !picked || *picked < 0 || *picked >= CountryCodes::all().size())
        co_return;
    const QString dial = CountryCodes::all().at(*picked).dial;
    // Only the dial code is stored, so countries that share one, as the United States and Canada
    // do, cannot be told apart afterwards.
    afterWrite([dial](PrinterSettingState &st) { st.setText(SettingKey::CountryCode, dial); });
}

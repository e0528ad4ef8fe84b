/*
 * Edits one printer's settings held in PrinterScreenState: the fields write their text into it as
 * the user types, and the radio rows call its choose methods. Its changed signal queues rebuild(),
 * which replaces the choice rows but keeps the single network form, so typed text survives. The
 * constructor builds the page, then load() fills the fields once the state has its data. save()
 * and testPrint() both pass through passesChecks(), and m_busy keeps them from starting while a
 * test is running.
 */
#include "printsettings/PrinterScreen.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "printing/ShowImg.h"
#include "printsettings/PrinterPage.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoCheckBox.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kRowFont = 18;
constexpr int kListFont = 16;

std::optional<KitchenPrinterPojo> printerScreenRow(const QVariant &kp)
{
    // The type is checked first because value() would turn an invalid or foreign variant into a
    // default record, which would look like an existing printer.
    if (kp.metaType() != QMetaType::fromType<KitchenPrinterPojo>())
        return std::nullopt;
    return kp.value<KitchenPrinterPojo>();
}

// A field error in the current language.
std::optional<QString> printerFieldError(const std::optional<QString> &key)
{
    if (!key)
        return std::nullopt;
    return AppLocalizations::of().translate(*key);
}

// Device rows and the network form sit under their choice, on the reading start's side.
void printerIndent(QLayout *l, int top, int bottom)
{
    constexpr int indent = 36;
    // Content margins name physical sides and are not mirrored by Qt, so the indent is moved to
    // the right by hand.
    const bool rtl = QGuiApplication::isRightToLeft();
    l->setContentsMargins(rtl ? 0 : indent, top, rtl ? indent : 0, bottom);
}

QWidget *printerIndented(QWidget *content)
{
    auto *holder = new QWidget;
    auto *l = new QVBoxLayout(holder);
    printerIndent(l, 0, 4);
    l->setSpacing(0);
    l->addWidget(content);
    return holder;
}

} // namespace

PrinterScreen::PrinterScreen(AppScope &scope, const PrinterScreenArgs &args, QWidget *parent)
    : QWidget(parent)
    , m_scope(scope)
    , m_state(args.tag, printerScreenRow(args.kitchenPrinter), args.screen)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(velkoAppBar::velkoAP(m_state.titleText(), this, nullptr, [this] {
        if (Navigator *nav = m_scope.navigator())
            nav->pop();
    }));

    m_box = new QWidget;
    auto *box = new QVBoxLayout(m_box);
    box->setContentsMargins(20, 16, 20, 20);
    box->setSpacing(8);

    VelkoTextField::Options titleOptions;
    titleOptions.hintTxt = tr_("kitchen_printer_title");
    // The state follows each edit, so the checks and the save never have to read the field.
    titleOptions.onChange = [this](const QString &text) { m_state.title = text; };
    m_title = new VelkoTextField(tr_("kitchen_printer_title"), titleOptions);
    m_title->setVisible(m_state.isCategory());
    box->addWidget(m_title);

    // An empty placeholder that marks the position of the choices; rebuild() replaces it.
    m_choices = new QWidget;
    box->addWidget(m_choices);

    // The form starts outside the box's layout. rebuild() moves it under the network choice when
    // that is selected.
    m_netForm = new VelkoForm(m_box);
    auto *form = new QVBoxLayout(m_netForm);
    printerIndent(form, 4, 8);
    form->setSpacing(12);
    VelkoTextField::Options portOptions;
    portOptions.val = m_state.port;
    portOptions.hintTxt = tr_("txt_port");
    portOptions.textInputType = Qt::ImhDigitsOnly;
    portOptions.onChange = [this](const QString &text) { m_state.port = text; };
    // The error key is translated when the validator runs, so the message uses the language of
    // that moment.
    portOptions.validatorFun
        = [](const QString &text) { return printerFieldError(PrinterScreenState::portError(text)); };
    m_port = new VelkoTextField(tr_("txt_port"), portOptions);
    form->addWidget(m_port);
    VelkoTextField::Options addressOptions;
    addressOptions.hintTxt = tr_("txt_ip_address");
    addressOptions.textInputType = Qt::ImhFormattedNumbersOnly;
    addressOptions.onChange = [this](const QString &text) { m_state.address = text; };
    addressOptions.validatorFun
        = [](const QString &text) { return printerFieldError(PrinterScreenState::addressError(text)); };
    m_address = new VelkoTextField(tr_("txt_ip_address"), addressOptions);
    form->addWidget(m_address);
    m_netForm->hide();

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    // Without this button m_test stays null, and testButton() returns nullptr.
    if (m_state.showsTestButton()) {
        m_test = new VelkoButton(tr_("cmd_test_print"), [this] { testPrint(); });
        buttons->addWidget(m_test, 1);
    }
    m_save = new VelkoButton(tr_("txt_save"), [this] { save(); });
    buttons->addWidget(m_save, 1);
    box->addSpacing(8);
    box->addLayout(buttons);

    l->addWidget(PrinterPage::scrollingBox(m_box), 1);
    // Connected before load() starts, so a change signalled while the data is being fetched is not
    // missed.
    connect(&m_state, &PrinterScreenState::changed, this, &PrinterScreen::scheduleRebuild);
    rebuild();
    load();
}

// Defined here because the header only forward-declares VelkoButton, and the conversion to its
// base class needs the full type.
QAbstractButton *PrinterScreen::testButton() const
{
    return m_test;
}

QAbstractButton *PrinterScreen::saveButton() const
{
    return m_save;
}

QAbstractButton *PrinterScreen::row(const QString &name) const
{
    return m_choices->findChild<QAbstractButton *>(name);
}

void PrinterScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    PrinterPage::fitBox(m_box, size());
}

QCoro::Task<void> PrinterScreen::load()
{
    QPointer<PrinterScreen> self(this);
    co_await m_state.getData();
    // The screen may have been closed while the data was loading, and its fields would be gone
    // with it.
    if (!self)
        co_return;
    m_title->setText(m_state.title);
    m_port->setText(m_state.port);
    m_address->setText(m_state.address);
    // Set last, so isLoaded() implies that the three fields show the loaded values.
    m_loaded = true;
}

void PrinterScreen::scheduleRebuild()
{
    // Rows are replaced after the tap that changed them has been handled.
    if (m_rebuildQueued)
        return;
    // Several changes in one pass of the event loop lead to a single rebuild.
    m_rebuildQueued = true;
    // With `this` as context the call is dropped if the screen is destroyed first. The flag is
    // cleared before rebuild(), so a change made during it can queue another one.
    QTimer::singleShot(0, this, [this] {
        m_rebuildQueued = false;
        rebuild();
    });
}

void PrinterScreen::addRow(QVBoxLayout *to, QAbstractButton *row, const QString &name)
{
    row->setObjectName(name);
    to->addWidget(row);
}

void PrinterScreen::rebuild()
{
    m_netForm->hide();
    // Must come before the old choices are deleted: while network is selected the form is their
    // child and would be destroyed with them, leaving m_netForm, m_port and m_address dangling.
    m_netForm->setParent(m_box);
    auto *layout = static_cast<QVBoxLayout *>(m_box->layout());
    auto *choices = new QWidget;
    delete layout->replaceWidget(m_choices, choices);
    // Immediate deletion works because rebuild() runs from the constructor or the timer, not from
    // a handler of one of these rows.
    delete m_choices;
    m_choices = choices;
    auto *l = new QVBoxLayout(m_choices);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);

    if (m_state.showsImageMode()) {
        addRow(l,
            new VelkoCheckBox(m_state.imageMode, true, false, tr_("advanced_multilanguage"), kRowFont,
                [this] {
                    m_state.imageMode = !m_state.imageMode;
                    // The flag is set directly, which signals nothing, so the redraw is requested
                    // here.
                    scheduleRebuild();
                }),
            QStringLiteral("imageMode"));
    }
    for (const QString &type : m_state.deviceTypes()) {
        const bool chosen = m_state.deviceType == type;
        addRow(l,
            new VelkoRadio(chosen, AppLocalizations::of().translate(PrinterScreenState::deviceTypeKey(type)), kRowFont,
                [this, type] { m_state.chooseDeviceType(type); }),
            QStringLiteral("device_") + type);
        if (chosen && type == PrinterRecord::network) {
            l->addWidget(m_netForm);
            m_netForm->show();
        } else if (QWidget *list = chosen ? deviceList(type) : nullptr) {
            l->addWidget(list);
        }
    }
    if (m_state.showsPaper()) {
        l->addSpacing(8);
        l->addWidget(paperBox());
    }
}

QWidget *PrinterScreen::deviceList(const QString &type)
{
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    const QString stem = type == PrinterRecord::installed ? QStringLiteral("installed")
        : type == PrinterRecord::usb                      ? QStringLiteral("usb")
                                                          : QStringLiteral("bt");
    // Captures by reference, which is fine as it is used only within this call. The choose
    // handlers live on in the rows and therefore capture the index by value: the second USB device
    // becomes row "usb_1" and calls chooseUsb(1).
    const auto addDevice = [&](int i, bool checked, const QString &text, std::function<void()> choose) {
        addRow(rows, new VelkoRadio(checked, text, kListFont, std::move(choose)),
            QStringLiteral("%1_%2").arg(stem).arg(i));
    };
    if (type == PrinterRecord::installed) {
        for (int i = 0; i < m_state.installedPrinters.size(); ++i) {
            const InstalledPrinter &p = m_state.installedPrinters.at(i);
            addDevice(i, m_state.isChosen(p), PrinterScreenState::installedRowText(p),
                [this, i] { m_state.chooseInstalled(i); });
        }
    } else if (type == PrinterRecord::usb) {
        for (int i = 0; i < m_state.usbDevices.size(); ++i) {
            const UsbPrinterDevice &d = m_state.usbDevices.at(i);
            addDevice(i, m_state.isChosen(d), PrinterScreenState::usbRowText(d), [this, i] { m_state.chooseUsb(i); });
        }
    } else if (type == PrinterRecord::bluetooth) {
        for (int i = 0; i < m_state.btDevices.size(); ++i) {
            const BluetoothPrinterDevice &d = m_state.btDevices.at(i);
            addDevice(i, m_state.isChosen(d), d.name, [this, i] { m_state.chooseBluetooth(i); });
        }
    }
    // Nothing is shown under a choice whose list is empty.
    if (rows->isEmpty()) {
        // The list has no parent yet, so nothing else would free it.
        delete list;
        return nullptr;
    }
    return printerIndented(list);
}

QWidget *PrinterScreen::paperBox()
{
    auto *paper = new QWidget;
    paper->setObjectName(QStringLiteral("paperBox"));
    paper->setAttribute(Qt::WA_StyledBackground);
    paper->setStyleSheet(
        QStringLiteral("#paperBox{border:1px solid %1;border-radius:6px;}").arg(ColorHelper::theme().divider.name()));
    auto *p = new QVBoxLayout(paper);
    p->setContentsMargins(12, 8, 12, 8);
    p->setSpacing(0);
    auto *heading = new QLabel(tr_("papersize"));
    heading->setFont(ColorHelper::font(kRowFont, true));
    p->addWidget(heading);
    // Each pair holds the caption's translation key and the value kept in the state, which also
    // names the row, as in "paper_80mm".
    const std::pair<const char *, QString> sizes[] = {{"paper_width_58", QStringLiteral("58mm")},
        {"paper_width_78", QStringLiteral("79mm")}, {"paper_width_80", QStringLiteral("80mm")}};
    for (const auto &[label, size] : sizes) {
        // `size` refers into a local array that ends with this function, so the handler needs its
        // own copy.
        const QString value = size;
        addRow(p,
            new VelkoRadio(
                m_state.paperSize == value, tr_(label), kRowFont, [this, value] { m_state.choosePaper(value); }),
            QStringLiteral("paper_") + value);
    }
    return paper;
}

bool PrinterScreen::formValid()
{
    // For any other device the network form is not validated, so an empty address cannot block a
    // USB printer.
    return m_state.deviceType != PrinterRecord::network || m_netForm->validate();
}

bool PrinterScreen::passesChecks(bool withTitle)
{
    // No value means that the checks passed. An empty string stops the action without a message,
    // and any other string is the key of the message to show.
    const std::optional<QString> stop = m_state.check(formValid(), withTitle);
    if (stop && !stop->isEmpty())
        ApiResponse::showMsg(AppLocalizations::of().translate(*stop));
    return !stop;
}

QCoro::Task<void> PrinterScreen::save()
{
    if (m_busy || !passesChecks(true))
        co_return;
    // On failure the page stays open with everything the user entered.
    if (!m_state.save()) {
        ApiResponse::showMsg(tr_("api_catch_error_msg"));
        co_return;
    }
    if (Navigator *nav = m_scope.navigator())
        nav->pop(QStringLiteral("added"));
}

QCoro::Task<void> PrinterScreen::testPrint()
{
    if (m_busy || !passesChecks(false))
        co_return;
    QPointer<PrinterScreen> self(this);
    // Set before the first co_await, since the user can tap again while the coroutine is
    // suspended.
    m_busy = true;
    // Stays empty outside image mode, and startTest() is then called without a picture.
    std::optional<QString> picture;
    if (m_state.imageMode) {
        const QDateTime now = Platform::clock().now();
        const QString text = PrinterTestPrint::createDemoText(m_state.paperSize, m_state.outlet, now);
        // The same time is used for the receipt text and for writing the picture.
        picture = PrinterTestPrint::writePicture(PrinterTestPrint::multilineTextImage(text), now);
        if (picture) {
            auto *preview = new ShowImg(*picture, this);
            // Printing waits until the preview is closed.
            co_await velkoAlert::openAlertDialog(this, preview);
            if (!self)
                co_return;
        }
        // Covers a picture that could not be written as well as one whose file disappeared during
        // the preview. m_busy is reset first, otherwise both buttons would stay without effect.
        if (!picture || !QFile::exists(*picture)) {
            m_busy = false;
            ApiResponse::showMsg(tr_("api_catch_error_msg"));
            co_return;
        }
    }
    co_await m_state.startTest(picture);
    // The screen may be gone after the wait, and the flag with it.
    if (self)
        m_busy = false;
}

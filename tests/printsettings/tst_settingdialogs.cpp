/*
 * Drives the settings dialogs with taps and key presses and checks the stored settings, the
 * request that reaches the fake back office and the answer a dialog gives. A test first stores
 * what the dialog reads on opening, then starts the dialog as a coroutine task, lets the screen
 * settle and works on the dialog found on top. The task is kept in one of two members, by whether
 * the dialog answers with a text or with nothing. A refused confirmation leaves the dialog open,
 * so cleanup has to finish its task before the screen is taken down.
 */
#include "CategoryFixtures.h"
#include "PayDialogFixtures.h"
#include "ScreenFixture.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBPaymentType.h"
#include "core/AppLocalizations.h"
#include "core/Json.h"
#include "orders/GenerateToken.h"
#include "printsettings/AmountSlotDialog.h"
#include "printsettings/CategoryDialog.h"
#include "printsettings/ChoosePMDialog.h"
#include "printsettings/ColorStyleUI.h"
#include "printsettings/IPAddressDialog.h"
#include "printsettings/ReportingEmail.h"
#include "printsettings/ResetDTDialog.h"
#include "printsettings/ServiceChargeUI.h"
#include "signin/waiterAPI.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/fields/VelkoTextField.h"
#include "FakeClock.h"

#include <QLineEdit>
#include <QToolButton>

namespace {

// Writes the row straight into the table, so it has to run before the dialog opens. A failed
// QVERIFY leaves only this helper: the failure is recorded, but the calling test runs on.
void addPaymentType(const QString &id, const QString &name, const QString &wallet = QStringLiteral("no"))
{
    const QVariantMap row {{QStringLiteral("payment_type_id"), id}, {QStringLiteral("type"), name},
        {QStringLiteral("is_rounding"), QStringLiteral("0")}, {QStringLiteral("charge_per"), QStringLiteral("0")},
        {QStringLiteral("foodcout_wallet"), wallet}};
    QVERIFY(CatalogSql::insert(DBPaymentType::TABLE, row) > 0);
}

// The texts keep the order of the chips, so a position in the unfiltered list is also the chip's
// index, which upiMode uses to find the chip to tap. A chip without the "selected" property counts
// as not chosen.
QStringList chipTexts(const QList<QWidget *> &chips, bool selectedOnly)
{
    QStringList out;
    for (QWidget *chip : chips)
        if (!selectedOnly || chip->property("selected").toBool())
            out << qobject_cast<QAbstractButton *>(chip)->text();
    return out;
}

// Real key events are used so that the field's own limits apply; the length checks on the service
// charge label and the display token depend on that.
void type(VelkoTextField *field, const QString &text)
{
    // As staff do it: select what stands, rub it out, type.
    QLineEdit *edit = field->lineEdit();
    edit->setFocus();
    edit->selectAll();
    // Needed for an empty text: keyClicks would then type nothing, and the selected text would
    // stay in the field.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

} // namespace

// The settings dialogs as staff use them: what each one stores, and only on its confirming tap.
class TestSettingDialogs : public QObject, ScreenFixture
{
    Q_OBJECT
    std::optional<QCoro::Task<void>> plain;
    // Two levels of "none": an empty member means no such dialog is pending, while a finished task
    // giving nullopt means the dialog was closed without a choice. Tests with a local variable of
    // the same name reach it through this->.
    std::optional<QCoro::Task<std::optional<QString>>> answer;

    // Settles first, because the dialog has to be on the screen before it can be looked up. The
    // result can be null, so callers check it before use.
    template <typename T> T *opened()
    {
        settle();
        return topDialogPart<T>();
    }
    // Waits for the dialog's task to end, so call it only after the tap that closes the dialog.
    // The member is reset because its task has been moved out, and cleanup must not try to finish
    // it again.
    std::optional<QString> answered()
    {
        const std::optional<QString> got = runTask(std::move(*answer));
        answer.reset();
        return got;
    }

private slots:
    void init() { QVERIFY(setUp(Hook | BackOffice | SignedIn | Screen)); }
    // The order matters: pending dialogs stand on the fixture's screen, so their tasks are
    // finished while that screen still exists.
    void cleanup()
    {
        finishDialogTask(plain);
        finishDialogTask(answer);
        tearDown();
    }

    // Nothing stored: the built-in 25 slots, 10 first and 9 last, stored whole on submit. A typed
    // amount joins in the outlet's format once; a lone point or a repeat adds nothing.
    void amountSlots()
    {
        plain.emplace(AmountSlotDialog::open(screen.get()));
        auto *d = opened<AmountSlotDialog>();
        QVERIFY(d);
        QCOMPARE(d->list().amounts().size(), 25);
        QCOMPARE(d->list().amounts().first(), QString("10.00"));
        QCOMPARE(d->list().amounts().last(), QString("9.00"));
        QCOMPARE(d->columns(), 4); // the screen is wider than high

        // The first 75 joins as 75.00. The second 75 and 75.0 come to the same text, and 5 is
        // already there as 5.00, so all three are dropped without a message. The point is refused
        // with one. That makes 25 + 1 = 26 slots.
        for (const char *typed : {"75", "75", "75.0", "5", "."}) {
            type(d->field(), QString::fromLatin1(typed));
            tapThroughWindow(d->addButton());
        }
        settle();
        QCOMPARE(hook->messages, QStringList {tr_("invalid_amount")}); // the lone point alone
        QCOMPARE(d->list().amounts().size(), 26);
        // A new amount goes to the end; the list is not sorted.
        QCOMPARE(d->list().amounts().last(), QString("75.00"));
        // A refused text stays in the field to be corrected.
        QCOMPARE(d->field()->text(), QString("."));
        QCOMPARE(d->removeButtons().size(), 26);
        PayDialogFixtures::shootDialog(d, u"amount-slots"_qs);

        // The buttons stand in slot order, so the first one removes 10.00 and 20.00 moves up.
        tapThroughWindow(d->removeButtons().first());
        QCOMPARE(d->list().amounts().first(), QString("20.00"));
        tapThroughWindow(d->submitButton());
        settle();
        QVERIFY(!topDialog());
        // What is stored is the full list in its shown order, the untouched defaults included:
        // they lose 10.00 and gain 75.00 at the end.
        QStringList want = WeightHelperDefaults();
        want.removeFirst();
        want << "75.00";
        QCOMPARE(KeyConst::retriveString("weight_amount"), want.join(','));
    }

    // Every slot removed: submit says so and stores nothing; closing keeps what was stored.
    void amountSlotsNeedOne()
    {
        KeyConst::saveString("weight_amount", "100.00,200.00");
        // Resized before opening, so that the dialog lays itself out for a screen higher than
        // wide, with three columns instead of four.
        screen->resize(600, 900);
        plain.emplace(AmountSlotDialog::open(screen.get()));
        auto *d = opened<AmountSlotDialog>();
        QVERIFY(d);
        QCOMPARE(d->columns(), 3);
        QCOMPARE(d->list().amounts(), QStringList({"100.00", "200.00"}));
        PayDialogFixtures::shootDialog(d, u"amount-slots-portrait"_qs);
        // The buttons are fetched anew on each round, because every removal changes the list and a
        // copy taken before the loop could hold buttons that are gone.
        while (!d->removeButtons().isEmpty())
            tapThroughWindow(d->removeButtons().first());
        tapThroughWindow(d->submitButton());
        settle();
        QCOMPARE(hook->messages, QStringList {tr_("add_min_one_value")});
        QCOMPARE(topDialogPart<AmountSlotDialog>(), d);
        tapDismiss(u"outside"_qs, d);
        // The slots were removed in the dialog only, so dismissing it leaves the setting as it
        // was.
        QCOMPARE(KeyConst::retriveString("weight_amount"), QString("100.00,200.00"));
    }

    // One chip or none; save stores the id and answers the name. A stored mode that is gone
    // opens with none chosen; the only chip tapped off and saved is refused.
    void upiMode_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QString>("press"); // "save", or a way out
        QTest::addColumn<QString>("shownFirst"); // chosen chip on opening
        QTest::addColumn<QString>("answer"); // "open": refused, still open
        QTest::addColumn<QString>("storedAfter");
        QTest::newRow("choose UPI") << "" << QStringList {"PhonePe UPI"} << "save" << "" << "PhonePe UPI" << "9";
        QTest::newRow("switch") << "3" << QStringList {"PhonePe UPI"} << "save" << "Cash" << "PhonePe UPI" << "9";
        // No payment type has the id 44, so no chip is chosen on opening. Saving in that state is
        // refused, and the old id is not cleared.
        QTest::newRow("stored mode gone") << "44" << QStringList {} << "save" << "" << "open" << "44";
        QTest::newRow("only chip off") << "9" << QStringList {"PhonePe UPI"} << "save" << "PhonePe UPI" << "open"
                                       << "9";
        QTest::newRow("closed") << "3" << QStringList {"Card"} << "close" << "Cash" << "" << "3";
        QTest::newRow("outside") << "3" << QStringList {"Card"} << "outside" << "Cash" << "" << "3";
        // Here the stored column is a marker for the food court set-up and not a payment id; the
        // test never saves it.
        QTest::newRow("food court wallets") << "food court" << QStringList {"Campus wallet"} << "save" << ""
                                            << "Campus wallet" << "11";
    }
    void upiMode()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, taps);
        QFETCH(QString, press);
        QFETCH(QString, shownFirst);
        QFETCH(QString, answer);
        QFETCH(QString, storedAfter);
        // The ids have gaps and differ from the chip positions, so storing an index instead of the
        // id would show: PhonePe UPI is the third chip but has to be stored as 9.
        addPaymentType("3", "Cash");
        addPaymentType("7", "Card");
        addPaymentType("9", "PhonePe UPI");
        addPaymentType("11", "Campus wallet", "yes");
        const bool foodCourt = stored == u"food court";
        if (foodCourt) // a food court that allows no other modes offers its wallets alone
            KeyConst::saveString("outlet_type", "5");
        else if (!stored.isEmpty())
            KeyConst::saveString("upi_pm", stored);
        // The local answer is the expected text from the data row and hides the member that holds
        // the task.
        this->answer.emplace(ChoosePMDialog::open(screen.get()));
        auto *d = opened<ChoosePMDialog>();
        QVERIFY(d);
        QCOMPARE(chipTexts(d->chips(), false),
            foodCourt ? QStringList {"Campus wallet"} : QStringList({"Cash", "Card", "PhonePe UPI", "Campus wallet"}));
        QCOMPARE(chipTexts(d->chips(), true), shownFirst.isEmpty() ? QStringList {} : QStringList {shownFirst});
        for (const QString &name : taps)
            tapThroughWindow(d->chips().at(chipTexts(d->chips(), false).indexOf(name)));
        // Choosing a chip releases the one before it: in the "switch" row Cash is chosen first and
        // must be off after the tap on PhonePe UPI.
        QVERIFY(chipTexts(d->chips(), true).size() <= 1);
        if (press == u"save")
            tapThroughWindow(d->saveButton());
        else
            tapDismiss(press, d);
        settle();
        // Checked before the outcomes part, since a refused save must leave the setting alone just
        // as closing does.
        QCOMPARE(KeyConst::retriveString("upi_pm"), storedAfter);
        // The dialog is still waiting in these rows, so answered() would not get a result; the
        // return leaves the task to cleanup.
        if (answer == u"open") {
            QCOMPARE(hook->messages, QStringList {tr_("empty_payment_mode")});
            QCOMPARE(topDialogPart<ChoosePMDialog>(), d);
            return;
        }
        // An empty expected text stands for nullopt, the answer of a dialog closed without saving.
        QCOMPARE(answered(), answer.isEmpty() ? std::nullopt : std::optional<QString>(answer));
    }

    // The checked row does nothing; the other stores its style and closes with it.
    void colourStyle()
    {
        answer.emplace(ColorStyleUI::open(screen.get(), "multi"));
        auto *d = opened<ColorStyleUI>();
        QVERIFY(d);
        QVERIFY(d->row("multi")->isSelected());
        QVERIFY(!d->row("singlecolor")->isSelected());
        // Tapping the style already in use must neither close the dialog nor give an answer.
        tapThroughWindow(d->row("multi"));
        settle();
        QCOMPARE(topDialogPart<ColorStyleUI>(), d);
        QVERIFY(!KeyConst::retriveString("colorstyle").isEmpty()); // the built-in default
        QVERIFY(KeyConst::retriveString("colorstyle") == u"multi");
        tapThroughWindow(d->row("singlecolor"));
        // No settle is needed before this, as answered() itself waits for the tap to close the
        // dialog.
        QCOMPARE(answered(), std::optional<QString>("singlecolor"));
        QCOMPARE(KeyConst::retriveString("colorstyle"), QString("singlecolor"));
    }

    // Chips that take more than one row show every row whole: the dialog grows to hold them.
    void chipRowsShowWhole_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("UPI modes") << "upi";
        QTest::newRow("shown categories") << "categories";
    }
    void chipRowsShowWhole()
    {
        QFETCH(QString, dialog);
        QList<QWidget *> chips;
        // Fourteen chips with long names do not fit in one row, which is the case under test.
        for (int i = 1; i <= 14; ++i) {
            const QString name = u"Payment or category %1"_qs.arg(i);
            if (dialog == u"upi")
                addPaymentType(QString::number(i), name);
            else
                CategoryFixtures::addCategory(QString::number(i), name);
        }
        if (dialog == u"upi") {
            answer.emplace(ChoosePMDialog::open(screen.get()));
            auto *d = opened<ChoosePMDialog>();
            QVERIFY(d);
            chips = d->chips();
        } else {
            plain.emplace(CategoryDialog::open(screen.get()));
            auto *d = opened<CategoryDialog>();
            QVERIFY(d);
            chips = d->chips();
        }
        QCOMPARE(chips.size(), 14);
        // More than one row, and no chip cut by the area around it.
        QTRY_VERIFY(chips.last()->mapToGlobal(QPoint()).y() > chips.first()->mapToGlobal(QPoint()).y());
        // visibleRegion leaves out what parent widgets clip, so a chip is whole only when the
        // bounds of that region equal its own rectangle. It is polled because the dialog may still
        // be growing.
        for (QWidget *chip : std::as_const(chips))
            QTRY_COMPARE(chip->visibleRegion().boundingRect(), chip->rect());
    }

    // Any label but an empty one is stored, a single blank included; cancel stores nothing.
    void serviceChargeLabel_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("answer"); // "open": refused
        QTest::newRow("renamed") << "Table charge" << "submit" << "Table charge";
        // The label is not trimmed: a blank is a value, and only a text of length zero is refused.
        QTest::newRow("one blank") << " " << "submit" << " ";
        QTest::newRow("empty") << "" << "submit" << "open";
        QTest::newRow("cancel") << "Table charge" << "cancel" << "";
        // No longer than a bill line holds beside its amount.
        QTest::newRow("cut to a bill line") << QString(40, u'x') << "submit" << QString(17, u'x');
    }
    void serviceChargeLabel()
    {
        QFETCH(QString, typed);
        QFETCH(QString, press);
        QFETCH(QString, answer);
        this->answer.emplace(ServiceChargeUI::open(screen.get(), "Service Charge"));
        auto *d = opened<ServiceChargeUI>();
        QVERIFY(d);
        // The field opens with the label passed to open(), ready to be edited.
        QCOMPARE(d->field()->text(), QString("Service Charge"));
        type(d->field(), typed);
        tapChoice(press, {{"submit", d->submitButton()}, {"cancel", d->cancelButton()}});
        settle();
        if (answer == u"open") {
            QCOMPARE(d->field()->error(), tr_("empty_value"));
            QCOMPARE(topDialogPart<ServiceChargeUI>(), d);
            // The test stores no label, so this is the built-in default that reading the key
            // gives; a refused or cancelled dialog has to leave it showing through.
            QCOMPARE(KeyConst::retriveString("custom_service_charge"), QString("Service Charge"));
            return;
        }
        QCOMPARE(answered(), answer.isEmpty() ? std::nullopt : std::optional<QString>(answer));
        QCOMPARE(KeyConst::retriveString("custom_service_charge"), answer.isEmpty() ? "Service Charge" : answer);
    }

    // The list as stored and as typed goes to the service with the stored drawer switch; only
    // an accepted save keeps it.
    void reportingEmails_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("typed"); // each typed into the emptied field
        QTest::addColumn<int>("removeFirst"); // rows removed from the top before saving
        QTest::addColumn<int>("success"); // -1: the text "1"
        QTest::addColumn<int>("rows"); // listed before saving
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("storedAfter");
        QTest::newRow("second of two") << "a@cafe.in,b@cafe.in" << QStringList {} << 1 << 1 << 2 << "b@cafe.in"
                                       << "b@cafe.in";
        // The blank at the end is what completes an address, and it stays part of the entry. An
        // empty setting still opens as one empty row, which gives two rows after typing and the
        // leading comma in what is sent.
        QTest::newRow("added to none") << "" << QStringList {"c@cafe.in "} << 0 << 1 << 2 << ",c@cafe.in "
                                       << ",c@cafe.in ";
        // The second typing is dropped as a repeat, so there are still two rows: the empty one and
        // the address. Removing the first takes away the empty row, and with it the comma.
        QTest::newRow("twice is once") << "" << QStringList {"c@cafe.in ", "c@cafe.in "} << 1 << 1 << 2
                                       << "c@cafe.in "
                                       << "c@cafe.in ";
        // Without the closing blank the address never joins the list, so it is neither sent nor
        // stored.
        QTest::newRow("not finished") << "a@cafe.in" << QStringList {"c@cafe.in"} << 0 << 1 << 1 << "a@cafe.in"
                                      << "a@cafe.in";
        // An empty list may be saved: the field is still sent, with nothing in it.
        QTest::newRow("all removed") << "a@cafe.in" << QStringList {} << 1 << 1 << 1 << "" << "";
        QTest::newRow("refused") << "a@cafe.in" << QStringList {"c@cafe.in "} << 0 << 0 << 2 << "a@cafe.in,c@cafe.in "
                                 << "a@cafe.in";
        // Only the number 1 counts as accepted. The same digit as a JSON string is treated as a
        // refusal, so the type must not be converted before it is compared.
        QTest::newRow("the text 1") << "a@cafe.in" << QStringList {"c@cafe.in "} << 0 << -1 << 2
                                    << "a@cafe.in,c@cafe.in "
                                    << "a@cafe.in";
    }
    void reportingEmails()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, typed);
        QFETCH(int, removeFirst);
        QFETCH(int, success);
        QFETCH(int, rows);
        QFETCH(QString, sent);
        QFETCH(QString, storedAfter);
        KeyConst::saveString("emails", stored);
        KeyConst::saveString("cash_drawer", "on");
        // -1 is not sent; it selects the string "1" in place of a number.
        const FakeBackOffice::Json code = success == -1 ? FakeBackOffice::Json("1") : FakeBackOffice::Json(success);
        bo->setReply("menu_settings",
            FakeBackOffice::Reply::json({{"success", code}, {"message", "Not allowed for this outlet"}}));
        plain.emplace(ReportingEmail::open(screen.get()));
        auto *d = opened<ReportingEmail>();
        QVERIFY(d);
        // Types straight into the field and not through type(), which would rub out what stands
        // there. Settling lets a completed address join and the field empty itself before the next
        // text.
        for (const QString &t : typed) {
            QTest::keyClicks(d->field()->lineEdit(), t);
            settle();
        }
        QCOMPARE(d->removeButtons().size(), rows);
        // The field empties when its address joined; a repeat or an unfinished one stays typed.
        if (!typed.isEmpty())
            QCOMPARE(d->field()->text().isEmpty(), d->list().entries().contains(typed.last()) && typed.size() == 1);
        for (int i = 0; i < removeFirst; ++i)
            tapThroughWindow(d->removeButtons().first());
        PayDialogFixtures::shootDialog(d, u"reporting "_qs + QString::fromLatin1(QTest::currentDataTag()));
        tapThroughWindow(d->submitButton());
        // The tap only starts the request, so its arrival is polled for.
        QTRY_COMPARE(bo->count("menu_settings"), 1);
        const auto req = *bo->last("menu_settings");
        // The names are compared in order and in full, so a field added to this request fails
        // here.
        QCOMPARE(req.fieldNames(),
            (std::vector<std::string> {"restaurant_id", "rest_unique_id", "reporting_emails", "cash_drawer"}));
        QCOMPARE(req.qfield("reporting_emails"), sent);
        QCOMPARE(req.qfield("cash_drawer"), QString("on"));
        if (success == 1) {
            QTRY_VERIFY(!topDialogPart<ReportingEmail>());
            QCOMPARE(KeyConst::retriveString("emails"), storedAfter);
            QCOMPARE(hook->messages, QStringList {tr_("update_success_msg")});
            return;
        }
        // A refusal shows nothing and keeps the list for another try.
        settle();
        QCOMPARE(topDialogPart<ReportingEmail>(), d);
        QCOMPARE(d->list().joined(), sent);
        QCOMPARE(KeyConst::retriveString("emails"), storedAfter);
        // The refusal carries a message text, but the dialog does not pass it on.
        QVERIFY(hook->messages.isEmpty());
    }

    // The drawer switch alone sends the outlet pair and itself, nothing more.
    void updateSettingSendsOnlyWhatIsGiven()
    {
        bo->setReply("menu_settings", FakeBackOffice::Reply::json({{"success", 1}}));
        waiterAPI::Settings values;
        // Only this value is set, so reporting_emails must be missing from the request altogether
        // and not sent empty, which would be a list with every address removed.
        values.cashDrawer = QStringLiteral("off");
        const Json reply = runTask(waiterAPI::update_setting(values));
        // The reply holds the number 1, and JsonText::get gives it back as text.
        QCOMPARE(JsonText::get(reply, "success"), QString("1"));
        QCOMPARE(bo->last("menu_settings")->fieldNames(),
            (std::vector<std::string> {"restaurant_id", "rest_unique_id", "cash_drawer"}));
    }

    // The address comes back as typed; an empty one, or one that is no address, is refused under
    // the field.
    void captainAddress()
    {
        answer.emplace(IPAddressDialog::open(screen.get()));
        auto *d = opened<IPAddressDialog>();
        QVERIFY(d);
        // Submitting the untouched field covers the empty case. The same dialog then goes through
        // the bad and the good address, which shows that an error does not block a later try.
        tapThroughWindow(d->submitButton());
        settle();
        QCOMPARE(d->field()->error(), tr_("empty_ip_address"));
        QCOMPARE(topDialogPart<IPAddressDialog>(), d);
        type(d->field(), "my printer");
        tapThroughWindow(d->submitButton());
        settle();
        // The error is replaced by the one for the new input, not left at the message for an empty
        // field.
        QCOMPARE(d->field()->error(), tr_("invalid_ip_address"));
        QCOMPARE(topDialogPart<IPAddressDialog>(), d);
        type(d->field(), "192.168.1.20");
        tapThroughWindow(d->submitButton());
        QCOMPARE(answered(), std::optional<QString>("192.168.1.20"));
    }

    // One less than the typed number (0 for 0 and 1) and the moment of the reset; empty is refused.
    void displayTokenReset_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("token"); // "": nothing stored
        QTest::newRow("25") << "25" << "24";
        QTest::newRow("1") << "1" << "0";
        QTest::newRow("0") << "0" << "0";
        QTest::newRow("empty") << "" << "";
        // Ten nines are typed, the field keeps nine of them, and 999999999 less one is 999999998.
        QTest::newRow("longest") << "9999999999" << "999999998"; // the field takes nine digits
    }
    void displayTokenReset()
    {
        QFETCH(QString, typed);
        QFETCH(QString, token);
        // Set before the dialog runs, because the moment of the reset is taken from this clock and
        // compared to the second below.
        env->clock->setNow(QDateTime(QDate(2026, 12, 16), QTime(18, 5, 9)));
        plain.emplace(ResetDTDialog::open(screen.get()));
        auto *d = opened<ResetDTDialog>();
        QVERIFY(d);
        type(d->field(), typed);
        tapThroughWindow(d->saveButton());
        settle();
        if (token.isEmpty()) {
            // This dialog reports an empty value as a message, not as an error under the field.
            QCOMPARE(hook->messages, QStringList {tr_("empty_value")});
            QCOMPARE(topDialogPart<ResetDTDialog>(), d);
            QVERIFY(KeyConst::retriveString("display_token").isEmpty());
            return;
        }
        QVERIFY(!topDialog());
        QCOMPARE(KeyConst::retriveString("display_token"), token);
        QCOMPARE(KeyConst::retriveString("dt_date"), QString("2026-12-16 18:05:09"));
    }

    // On a terminal with an earlier order the next display token is the typed number for 2 to 99
    // and 1 otherwise (the staff member's id before it).
    void nextTokenAfterReset_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("display");
        // The typed 25 is stored as 24, and the next order counts one up to 25; with the staff id
        // 3 in front that reads 325. One-digit counts are padded, so 1 gives 301.
        QTest::newRow("25") << "25" << "325";
        QTest::newRow("1") << "1" << "301";
        QTest::newRow("0") << "0" << "301";
        // 149 is stored here, but the count does not go on beyond 99, so it starts again at 1.
        QTest::newRow("150") << "150" << "301";
    }
    void nextTokenAfterReset()
    {
        QFETCH(QString, typed);
        QFETCH(QString, display);
        // The stored order token begins with this same day, 14 12 25, followed by the outlet id 15
        // and the staff id 3 that are saved below.
        env->clock->setNow(QDateTime(QDate(2025, 12, 14), QTime(12, 0)));
        KeyConst::saveString("rest_id", "15");
        KeyConst::saveString("waiterid", "3");
        KeyConst::saveString("type", "1");
        KeyConst::saveString("order_token", "141225153-3-4");
        plain.emplace(ResetDTDialog::open(screen.get()));
        auto *d = opened<ResetDTDialog>();
        QVERIFY(d);
        type(d->field(), typed);
        tapThroughWindow(d->saveButton());
        settle();
        // The dialog must have closed, and so have stored its values, before the token is
        // generated from them.
        QVERIFY(!topDialog());
        GenerateToken next;
        QCOMPARE(runTask(next.generateToken()).value("display_token"), display);
    }

    // Nothing stored: every chip chosen and only submit; one off offers "all" too; none chosen
    // offers only "all", which stores every id in category order.
    void shownCategories_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("off"); // chip names tapped off
        QTest::addColumn<QStringList>("on"); // then tapped on
        QTest::addColumn<bool>("allShown");
        QTest::addColumn<bool>("submitShown");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("storedAfter");
        QTest::newRow("nothing stored") << "" << QStringList {} << QStringList {} << false << true << "submit"
                                        << R"(["1","2","3","4","5"])";
        QTest::newRow("one off") << "" << QStringList {"Soups"} << QStringList {} << true << true << "submit"
                                 << R"(["1","3","4","5"])";
        // The stored list follows the order of choosing: 4 was there first, and Breads, id 1, is
        // added after it.
        QTest::newRow("in the order chosen") << R"(["4"])" << QStringList {} << QStringList {"Breads"} << true << true
                                             << "submit" << R"(["4","1"])";
        QTest::newRow("all off, then all")
            << "" << QStringList {"Breads", "Soups", "Curries", "Rice", "Drinks"} << QStringList {} << true << false
            << "all" << R"(["1","2","3","4","5"])";
        // A setting that is not a JSON list is treated as if nothing were stored, so all chips are
        // chosen. Merely opening and closing does not overwrite it.
        QTest::newRow("unreadable") << "soups" << QStringList {} << QStringList {} << false << true << "close"
                                    << "soups";
    }
    void shownCategories()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, off);
        QFETCH(QStringList, on);
        QFETCH(bool, allShown);
        QFETCH(bool, submitShown);
        QFETCH(QString, press);
        QFETCH(QString, storedAfter);
        const QStringList names {"Breads", "Soups", "Curries", "Rice", "Drinks"};
        // The ids are the positions plus one, so Breads is 1 and Drinks is 5. Chips come in the
        // same order, which lets the taps below find them by the index of the name.
        for (int i = 0; i < names.size(); ++i)
            CategoryFixtures::addCategory(QString::number(i + 1), names.at(i));
        if (!stored.isEmpty())
            KeyConst::saveString("show_category", stored);
        plain.emplace(CategoryDialog::open(screen.get()));
        auto *d = opened<CategoryDialog>();
        QVERIFY(d);
        QCOMPARE(d->chips().size(), 5);
        for (const QString &name : off)
            tapThroughWindow(d->chips().at(names.indexOf(name)));
        for (const QString &name : on)
            tapThroughWindow(d->chips().at(names.indexOf(name)));
        // Visibility is read after the taps, as the two buttons follow the number of chosen chips:
        // all five give submit alone, some give both, none gives "all" alone.
        QCOMPARE(d->allButton()->isVisible(), allShown);
        QCOMPARE(d->submitButton()->isVisible(), submitShown);
        PayDialogFixtures::shootDialog(d, u"categories "_qs + QString::fromLatin1(QTest::currentDataTag()));
        // "close" is not among the buttons named here, yet in that row too the dialog has to be
        // gone afterwards.
        tapChoice(press, {{"submit", d->submitButton()}, {"all", d->allButton()}});
        settle();
        QVERIFY(!topDialog());
        QCOMPARE(KeyConst::retriveString("show_category"), storedAfter);
    }

    // No categories on the terminal: a spinner and no button, only the close box.
    void noCategories()
    {
        // Nothing closes this dialog in the test, so its task is left for cleanup to finish.
        plain.emplace(CategoryDialog::open(screen.get()));
        auto *d = opened<CategoryDialog>();
        QVERIFY(d);
        QVERIFY(d->chips().isEmpty());
        QVERIFY(!d->allButton()->isVisible());
        QVERIFY(!d->submitButton()->isVisible());
    }

private:
    // The expected amounts are written out here and not read from the program, so a change to the
    // built-in slots shows up as a failure. The order counts: 16 larger amounts come first, then 1
    // to 9, which makes 25.
    static QStringList WeightHelperDefaults()
    {
        QStringList out;
        for (int a : {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 150, 200, 250, 300, 500, 2000, 1, 2, 3, 4, 5, 6, 7, 8, 9})
            out << QString::number(a) + ".00";
        return out;
    }
};

TAVIKORN_TEST_MAIN(TestSettingDialogs)
#include "tst_settingdialogs.moc"

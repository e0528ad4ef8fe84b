/*
 * Drives the coupon box on the order screen against a fake back office and checks the coupon line
 * it leaves in the order state. A widget test builds its own CouponFixture and sets replies and
 * stored settings before show(), because the screen is built from them. It then applies a code and
 * waits for the state or the request count to change before comparing. The coupon line lives in
 * state().couponItem, apart from the cart in AppConst::dishorederlist, so several checks confirm
 * that the cart stays as it was. The last test needs no screen and reads the name straight from an
 * offer text.
 */
#include "CheckoutFixture.h"
#include "CouponFixture.h"
#include "checkout/CheckoutParts.h"
#include "core/AppLocalizations.h"
#include "orderentry/Checkout.h"
#include "orderentry/CouponCode.h"
#include "ui/controls/VelkoFilledButton.h"

#include <QLabel>
#include <QToolButton>

// The coupon box: what a code sends, which answers make the coupon line and with what amount
// off, the dish with options through the detail dialog, taking the line off again, checking out
// the coupon line alone, and where the box shows.
class TestCouponBox : public QObject
{
    Q_OBJECT

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { CheckoutParts::install(); }
    // A reply such as "1@4" stands for dish 1 offered at 4; the part before the "@" is later used
    // to look the dish up. The amount off is the dish's price less the offered price.
    void applyCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("reply"); // couponReply, or "offline" / "dropped"
        QTest::addColumn<bool>("withoutTax");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("totDiscount"); // empty: no coupon line
        QTest::addColumn<QString>("totTax");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        // Nothing is sent and no spinner shows. The complaint appears as an error on the field
        // itself, so the message list stays empty.
        QTest::newRow("empty code") << ""
                                    << "1@0" << false << false << ""
                                    << "" << none;
        // An offered price of 0 takes the whole price off: 10.00 - 0 = 10.00.
        QTest::newRow("free, taxed dish") << "Tea0"
                                          << "1@0" << false << true << "10.00"
                                          << "5.0" << none;
        // 10.00 / 1.05 rounds to 9.52, so the amount off is counted from the price without tax
        // while the line keeps its 5.0 of tax.
        QTest::newRow("free, discount on the price without tax") << "Tea0"
                                                                 << "1@0" << true << true << "9.52"
                                                                 << "5.0" << none;
        // 10.00 - 4 = 6.00 off. The code is in lower case, and the request check below expects it
        // to go out exactly as typed.
        QTest::newRow("part of the price") << "tea4"
                                           << "1@4" << false << true << "6.00"
                                           << "5.0" << none;
        // 10.00 - 15 = -5.00. The amount off is not cut at zero, so the line ends up dearer than
        // the dish alone.
        QTest::newRow("above the dish's price") << "CAKE15"
                                                << "2@15" << false << true << "-5.00"
                                                << "0.0" << none;
        // Dish 2 carries no tax, so its price without tax is the same and the result stays -5.00.
        QTest::newRow("above the price, without tax") << "CAKE15"
                                                      << "2@15" << true << true << "-5.00"
                                                      << "0.0" << none;
        // A code the service or the terminal cannot take says why.
        QTest::newRow("refused") << "OLD"
                                 << "refused" << false << true << ""
                                 << "" << QStringList {"Coupon expired"};
        // With no reason in the answer the box falls back to its own text, the same one the "no
        // offer" row expects.
        QTest::newRow("refused without a reason") << "OLD"
                                                  << "refused bare" << false << true << ""
                                                  << "" << QStringList {tr_("coupon_not_applied")};
        QTest::newRow("no offer") << "X1"
                                  << "no offer" << false << true << ""
                                  << "" << QStringList {tr_("coupon_not_applied")};
        // The dish is looked up after the answer comes in, so the request counts as sent although
        // no line can be made.
        QTest::newRow("dish not in the catalog") << "X2"
                                                 << "unknown dish" << false << true << ""
                                                 << "" << QStringList {tr_("coupon_dish_missing")};
        // The network is checked before sending, so the back office sees no request, yet the
        // spinner still comes up once.
        QTest::newRow("no network") << "X3"
                                    << "offline" << false << false << ""
                                    << "" << QStringList {KeyConst::noNetMsg()};
        // Here the request does reach the back office and the answer is lost, which gives a
        // different message from having no network.
        QTest::newRow("dropped connection") << "X4"
                                            << "dropped" << false << true << ""
                                            << "" << QStringList {KeyConst::apiCatchErrorMsg()};
    }
    // A widget test: the code typed into the box, "apply" pressed, against the fake back office.
    void applyCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, reply);
        QFETCH(bool, withoutTax);
        QFETCH(bool, sent);
        QFETCH(QString, totDiscount);
        QFETCH(QString, totTax);
        QFETCH(QStringList, messages);
        CouponFixture f;
        KeyConst::saveVal("discount_price_without_tax", withoutTax);
        // The two special words change the world around the request; other texts are turned into a
        // JSON answer by couponReply.
        if (reply == u"offline")
            f.env.reachability->connected = false;
        else if (reply == u"dropped")
            f.bo.setReply("gravik_check_coupon_code", FakeBackOffice::Reply::dropped());
        else
            f.bo.setReply("gravik_check_coupon_code", FakeBackOffice::Reply::json(couponReply(reply)));
        f.show();
        QVERIFY(f.box() && f.box()->isVisible());
        // "apply" stands level with the field's box, as tall as it.
        const QWidget *fieldBox = f.box()->field()->lineEdit();
        // Climbs from the line edit to the ancestor that sits directly in the field's frame, which
        // is the visible box around the text. It relies on the line edit being somewhere inside
        // that frame.
        while (fieldBox->parentWidget() != f.box()->field()->frame())
            fieldBox = fieldBox->parentWidget();
        // Both positions are mapped into the coupon box first, since widgets with different
        // parents have y values that cannot be compared directly.
        QCOMPARE(f.box()->applyButton()->mapTo(f.box(), QPoint()).y(), fieldBox->mapTo(f.box(), QPoint()).y());
        QCOMPARE(f.box()->applyButton()->height(), fieldBox->height());
        f.typeAndApply(code);
        // The request leaves asynchronously, so rows that expect one wait for it here. Without
        // this wait the spinner check below could pass before anything had started.
        if (sent)
            QTRY_COMPARE(f.bo.requests("gravik_check_coupon_code").size(), size_t(1));
        QTRY_COMPARE(f.hook.progressDepth, 0);
        settle();
        // Counted again once things are quiet, so a second request, or one from a row that should
        // send none, is noticed.
        QCOMPARE(f.bo.requests("gravik_check_coupon_code").size(), size_t(sent ? 1 : 0));
        QCOMPARE(f.box()->field()->error(), code.isEmpty() ? tr_("empty_value") : QString());
        QCOMPARE(f.hook.messages, messages);
        // The spinner for every request asked for, also one the missing network stops.
        QCOMPARE(f.hook.progressShown, code.isEmpty() ? 0 : 1);
        // Holds for every row: even an accepted coupon must not put its dish into the cart list.
        QVERIFY(AppConst::dishorederlist.isEmpty());
        if (sent) {
            const FakeBackOffice::Request r = f.bo.requests("gravik_check_coupon_code").front();
            // Compares the whole list, so an extra field or a changed order fails as well as a
            // missing one.
            QCOMPARE(r.fieldNames(), (std::vector<std::string> {"outlet_id", "coupon_code"}));
            QCOMPARE(r.qfield("outlet_id"), u"4"_qs);
            QCOMPARE(r.qfield("coupon_code"), code);
        }
        // Rows without a coupon line end here, with the form still open for another code.
        if (totDiscount.isEmpty()) {
            QVERIFY(!f.state().couponItem);
            QVERIFY(f.box()->field()->isVisible());
            return;
        }
        QTRY_VERIFY(f.state().couponItem);
        const DishOrderPojo &line = *f.state().couponItem;
        // Takes the part before the "@", so "1@4" gives dish id "1".
        const DishPojo d = PunchFixture::dish(reply.section(u'@', 0, 0));
        QCOMPARE(line.dishid, d.dishid);
        QCOMPARE(line.qty, OptText(u"1"_qs));
        QCOMPARE(line.isnew, std::optional<bool>(true));
        // The line keeps the catalog prices untouched; the reduction is held in tot_disc alone.
        QCOMPARE(line.price, d.price);
        QCOMPARE(line.price_without_tax, d.priceWithoutTax);
        QCOMPARE(line.tot_disc, OptText(totDiscount));
        QCOMPARE(line.tot_tax, OptText(totTax));
        // The line holds the offer as text. Parsing it back compares the content, so differences
        // in spacing do not matter.
        const std::optional<Json> offer = JsonText::parse(line.offer.value_or(QString()));
        QVERIFY(offer);
        QCOMPARE(*offer, couponReply(reply)["offer_data"]);
        // The box shows the coupon's name instead of the form; the typed code stays.
        QVERIFY(!f.box()->field()->isVisible());
        QLabel *name = f.find<QLabel>(u"couponName"_qs);
        QVERIFY(name && name->isVisible());
        QCOMPARE(name->text(), u"Coupon on "_qs + reply.section(u'@', 0, 0));
        QVERIFY(name->font().bold());
        QCOMPARE(f.box()->field()->text(), code);
        saveScreenshot(&f.frame, u"coupon-line"_qs);
    }

    // Dish 3 has a modifier category, so the coupon has to pass through the detail dialog before
    // there is a line.
    void dishWithOptions_data()
    {
        QTest::addColumn<bool>("added");
        QTest::newRow("option chosen and added") << true;
        QTest::newRow("dialog closed") << false;
    }
    void dishWithOptions()
    {
        QFETCH(bool, added);
        CouponFixture f;
        f.bo.setReply("gravik_check_coupon_code", FakeBackOffice::Reply::json(couponReply(u"3@60"_qs)));
        // Without a scripted answer the dialog counts as closed, and the coupon must then leave no
        // line behind.
        if (added) {
            f.dishDetailAnswer = QVariant(u"added"_qs);
            f.placeCouponOnAdded();
        }
        f.show();
        f.typeAndApply(u"PIZZA"_qs);
        // Exactly one dialog, opened in coupon mode. A second opening would add another entry to
        // the list and fail.
        QTRY_COMPARE(f.detailCouponModes, QList<bool> {true});
        settle();
        QVERIFY(f.detailDish);
        // The reduction travels to the dialog on the dish itself: an offered price of 60 leaves
        // 40.00 off, which puts the dish at 100.
        QCOMPARE(f.detailDish->discountAmount, OptText(u"40.00"_qs));
        QCOMPARE(f.detailDish->offers, OptText(JsonText::dump(couponReply(u"3@60"_qs)["offer_data"])));
        QCOMPARE(f.detailDish->modifierCat.size(), 1);
        // Neither the cart nor its list of chosen ids may change, whether the dialog was answered
        // or closed.
        QVERIFY(AppConst::dishorederlist.isEmpty());
        QVERIFY(AppConst::selidlist.isEmpty());
        QCOMPARE(f.state().couponItem.has_value(), added);
        if (added) {
            QCOMPARE(f.state().couponItem->prenm, OptText(u"1 X Cheese"_qs));
            QCOMPARE(f.state().couponItem->varPojoList->size(), 1);
        }
    }

    // The close icon takes the coupon line off and counts again; the cart lines stay.
    void closeRemovesTheCouponLine()
    {
        CouponFixture f;
        f.bo.setReply("gravik_check_coupon_code", FakeBackOffice::Reply::json(couponReply(u"1@4"_qs)));
        f.show();
        f.punch(u"11"_qs);
        QCOMPARE(PunchFixture::cart(), QStringList {u"Juice x1"_qs});
        // Remembered before the coupon is applied, so that taking the line off can be checked to
        // bring back the same total.
        const double cartOnly = f.state().grandTotal;
        f.typeAndApply(u"TEA4"_qs);
        QTRY_VERIFY(f.state().couponItem);
        settle();
        // The offer leaves 4 to pay, so the total has to rise. A free dish could not show that the
        // coupon line is counted at all.
        QVERIFY(f.state().grandTotal > cartOnly);
        QToolButton *close = f.find<QToolButton>(u"couponClose"_qs);
        QVERIFY(close && close->isVisible());
        tapThroughWindow(close);
        settle();
        QVERIFY(!f.state().couponItem);
        QCOMPARE(f.state().grandTotal, cartOnly);
        QCOMPARE(PunchFixture::cart(), QStringList {u"Juice x1"_qs});
        QVERIFY(f.box()->field()->isVisible());
        QCOMPARE(f.box()->field()->text(), u"TEA4"_qs);
    }

    // With only the coupon line the check-out button works and the payment is the line's price
    // less its amount off.
    void couponLineAloneChecksOut_data()
    {
        QTest::addColumn<QString>("offerPrice");
        QTest::addColumn<double>("grandTotal");
        // 10.00 less 6.00 off leaves 4.0 to pay.
        QTest::newRow("part of the price") << "4" << 4.0;
        // 10.00 less 10.00 leaves nothing to pay, and the order must still reach payment.
        QTest::newRow("free") << "0" << 0.0;
    }
    void couponLineAloneChecksOut()
    {
        QFETCH(QString, offerPrice);
        QFETCH(double, grandTotal);
        CouponFixture f;
        f.bo.setReply("gravik_check_coupon_code", FakeBackOffice::Reply::json(couponReply(u"1@"_qs + offerPrice)));
        f.show();
        auto *checkOut = f.find<VelkoFilledButton>(u"checkOutButton"_qs);
        // With an empty order the button is there but has no action, which makes the later check
        // meaningful.
        QVERIFY(checkOut && !checkOut->hasAction());
        f.typeAndApply(u"TEA"_qs);
        QTRY_VERIFY(f.state().couponItem);
        settle();
        // Looked up afresh, so the test does not depend on the same button object surviving the
        // redraw.
        checkOut = f.find<VelkoFilledButton>(u"checkOutButton"_qs);
        QVERIFY(checkOut && checkOut->hasAction());

        // The dialogs are handed over to Checkout, so a plain pointer is kept to read the recorded
        // payment. It may be used only while the checkout object lives.
        auto owned = std::make_unique<ScriptedCheckoutDialogs>();
        ScriptedCheckoutDialogs *dialogs = owned.get();
        Checkout checkout(f.state(), std::move(owned));
        runTask(checkout.checkOutClick());
        QVERIFY(dialogs->paid);
        const DishOrderPojo &line = *f.state().couponItem;
        // The first comparison ties the payment to the line's own price and reduction, the second
        // pins the figure itself. Together they catch a wrong amount off that the payment merely
        // follows.
        QCOMPARE(dialogs->paid->grandTotal,
            line.price.value_or(QString()).toDouble() - line.tot_disc.value_or(QString()).toDouble());
        QCOMPARE(dialogs->paid->grandTotal, grandTotal);
    }

    // The first row has both the right brand and the right action; each other row breaks one of
    // the two, so neither condition can be dropped unnoticed.
    void boxOnlyForTheCouponFirmsTakeaway_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("shown");
        QTest::newRow("coupon firm, take-away") << "gravi174"
                                                << "takeaway" << true;
        QTest::newRow("coupon firm, dine-in") << "gravi174"
                                              << "dinein" << false;
        QTest::newRow("coupon firm, delivery") << "gravi174"
                                               << "delivery" << false;
        QTest::newRow("another brand") << "fenlo813"
                                       << "takeaway" << false;
        QTest::newRow("no brand") << ""
                                  << "takeaway" << false;
    }
    void boxOnlyForTheCouponFirmsTakeaway()
    {
        QFETCH(QString, brand);
        QFETCH(QString, action);
        QFETCH(bool, shown);
        CouponFixture f;
        KeyConst::saveString("brand_id", brand);
        f.show();
        // Assigning the action tells nobody, so the signal is sent by hand to make the screen look
        // at it again.
        f.state().action = action;
        emit f.state().changed();
        settle();
        // The box has to exist in every row, so a hidden box is told apart from one that was never
        // built.
        QVERIFY(f.box());
        QCOMPARE(f.box()->isVisible(), shown);
    }

    void couponName_data()
    {
        QTest::addColumn<QString>("offer");
        QTest::addColumn<QString>("name");
        QTest::newRow("named") << "{\"name\":\"Half off\"}"
                               << "Half off";
        QTest::newRow("without a name") << "{\"item_id\":\"1\"}"
                                        << "";
        // Text that cannot be parsed gives an empty name, the same as an offer without one.
        QTest::newRow("not JSON") << "oops"
                                  << "";
    }
    void couponName()
    {
        QFETCH(QString, offer);
        QFETCH(QString, name);
        DishOrderPojo line;
        line.offer = offer;
        QCOMPARE(CouponCode::name(line), name);
    }
};

// The moc include after this line is needed because the Q_OBJECT class is declared in a .cpp file;
// without it the class's meta-object code would be missing at link time.
TAVIKORN_TEST_MAIN(TestCouponBox)
#include "tst_couponbox.moc"

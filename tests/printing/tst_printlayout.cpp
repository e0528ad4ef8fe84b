/*
 * Checks the text that PrintFormat lays out for receipts: padding, wrapping and centring for each
 * paper width, and also the footer, the payment link and the card-terminal slip. Each row of
 * layout_data() names an operation and layout() runs it: it creates a TestEnv, stores the settings
 * of the row, builds a PrintFormat, sets the paper and compares the returned string. A new
 * operation name therefore needs a branch in layout() as well as a row. Rows meant for a picture
 * are structures and not strings, so pictureRowsFollowThePaper() checks them separately.
 */
#include "TestMain.h"
#include "core/Json.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"

#include <QStringList>

namespace {

// Spells out the padding of an expected line as a number, so that the widths can be added up:
// "Total", sp(19) and "120.00" make 5 + 19 + 6 = 30.
QString sp(int n)
{
    return QString(n, QLatin1Char(' '));
}

QString lines(const QStringList &l)
{
    return l.join(QLatin1Char('\n'));
}

// "key=value" stores a text setting; "key?=true" or "key?=false" a switch.
void applySettings(const QStringList &settings)
{
    for (const QString &s : settings) {
        // The split is at the first equals sign, so a value may contain further ones. "upi_id="
        // stores an empty text, which is not the same row as leaving the key out.
        const qsizetype eq = s.indexOf(QLatin1Char('='));
        const QString key = s.left(eq);
        const QString value = s.mid(eq + 1);
        // After the split the question mark is still the last character of the key:
        // "print_footer_text?=true" gives "print_footer_text?" and "true". It is chopped off
        // before saving, and any value other than "true" stores false.
        if (key.endsWith(QLatin1Char('?')))
            QVERIFY(KeyConst::saveVal(key.chopped(1), value == QLatin1String("true")));
        else
            QVERIFY(KeyConst::saveString(key, value));
    }
}

// 26 letters and 4 digits, exactly one line of 58 mm paper. The tests append characters to it to
// go over the edge by a known amount.
const QString kAlphabet30 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");
const QString kPoweredBy = QStringLiteral("Powered by Tavikorn");

void add(const char *name, const QString &paper, const QString &op, const QStringList &args, const QString &expected,
    const QStringList &settings = {})
{
    // The values must be streamed in the order in which layout_data() adds its columns, with
    // settings before expected. The parameter comes last only so that it can have a default.
    QTest::newRow(name) << paper << op << args << settings << expected;
}

} // namespace

class TestPrintLayout : public QObject
{
    Q_OBJECT
private slots:
    void layout_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("expected");

        // Characters per line.
        add("width before a paper size", "", "W", {}, "37");
        add("width 58mm", "58mm", "W", {}, "30");
        add("width 79mm", "79mm", "W", {}, "41");
        add("width 80mm", "80mm", "W", {}, "48");
        // A paper name that is not known gives the same 37 columns as no paper size at all.
        add("width of an unknown paper", "78mm", "W", {}, "37");
        add("divider 58mm", "58mm", "divider", {}, QString(30, '-'));
        // The divider of 80 mm paper has 34 dashes and not the 48 characters of the line, so it
        // cannot be derived from W().
        add("divider 80mm", "80mm", "divider", {}, QString(34, '-'));

        // Fixed width.
        add("setLength center", "", "setLength", QStringList {"abc", "8", "center"}, sp(3) + "abc" + sp(2));
        add("setLength right", "", "setLength", QStringList {"abc", "8", "right"}, sp(5) + "abc");
        add("setLength left", "", "setLength", QStringList {"abc", "8", "left"}, "abc" + sp(5));
        // Text longer than the width keeps its first 8 characters, even when it was to be centred.
        add("setLength cuts", "", "setLength", QStringList {"abcdefghij", "8", "center"}, "abcdefgh");
        // The width counts characters and not UTF-8 bytes: the 5 letters get 3 spaces, where
        // counting 6 bytes would give 2.
        add("setLength counts a letter with an accent once", "", "setLength", QStringList {"Crème", "8", "right"},
            sp(3) + "Crème");

        // Label and value.
        add("padLine2 58 one line", "58mm", "padLine2", QStringList {"Total", "120.00"}, "Total" + sp(19) + "120.00");
        const QString label22 = QStringLiteral("Paneer Tikka Masala XL");
        // 22 + 8 characters fill the 30 columns and leave no gap between label and value, so the
        // value moves to the next line, here with one space in front.
        add("padLine2 58 exactly 30 together", "58mm", "padLine2", QStringList {label22, "1,200.00"},
            label22 + "\n 1,200.00");
        // The same rule with an empty value: 30 + 0 fills the line, so a line feed and the single
        // space follow the label.
        add("padLine2 58 label of 30 alone", "58mm", "padLine2", QStringList {kAlphabet30, ""}, kAlphabet30 + "\n ");
        // Without a value a label over 30 characters is wrapped, and the remaining two characters
        // are centred: 14 + 2 + 14 = 30.
        add("padLine2 58 label of 32 alone", "58mm", "padLine2", QStringList {kAlphabet30 + "56", ""},
            kAlphabet30 + "\n" + sp(14) + "56" + sp(14));
        // With a value the label of 32 characters stays in one piece, although it is wider than
        // the paper, and the value follows without the leading space.
        add("padLine2 58 long label and a value is not cut", "58mm", "padLine2",
            QStringList {kAlphabet30 + "56", "9.00"}, kAlphabet30 + "56\n9.00");
        // An empty label leaves no empty line in front of a value that is too long for the paper.
        add("padLine2 58 empty label, long value", "58mm", "padLine2", QStringList {"", kAlphabet30 + "5"},
            kAlphabet30 + "5");
        add("padLine2 80 one line", "80mm", "padLine2", QStringList {"Total", "120.00"}, "Total" + sp(37) + "120.00");
        // 40 characters, so that the 8 of "1,200.00" bring the pair to exactly 48.
        const QString label40 = kAlphabet30 + "ABCDEFGHIJ";
        // Filling the line exactly would run the two together ("CommentShort 50 paise").
        add("padLine2 80 exactly 48 keeps them apart", "80mm", "padLine2", QStringList {label40, "1,200.00"},
            label40 + "\n1,200.00");
        // 31 + 18 = 49 characters, one more than a line of 80 mm paper holds.
        const QString label31 = kAlphabet30 + "5";
        const QString value18 = QStringLiteral("123,456,789,012.00");
        add("padLine2 80 value on its own line", "80mm", "padLine2", QStringList {label31, value18},
            label31 + "\n" + value18);
        const QString label50 = label40 + "KLMNOPQRST";
        // Unlike on 58 mm paper, the long label is wrapped even though there is a value: 48
        // characters, then "ST" centred as 23 + 2 + 23, then the value on a third line.
        add("padLine2 80 long label keeps its value", "80mm", "padLine2", QStringList {label50, "12.00"},
            lines({label50.left(48), sp(23) + "ST" + sp(23), "12.00"}));
        add("padLine2 never ends with a line feed", "80mm", "padLine2", QStringList {"Note\n", ""}, "Note");

        // Double-size rows.
        add("padLine3 80", "80mm", "padLine3", QStringList {"Total", "120.00"}, "Total" + sp(9) + "120.00");
        // Rows of double-size text have fewer columns: 5 + 9 + 6 = 20 on 80 mm paper and 5 + 2 + 6
        // = 13 on 58 mm paper.
        add("padLine3 58", "58mm", "padLine3", QStringList {"Total", "120.00"}, "Total" + sp(2) + "120.00");
        // 10 + 8 = 18 characters do not fit into 13 columns, so the result is a normal row of 10 +
        // 12 + 8 = 30.
        add("padLine3 58 falls back to padLine2", "58mm", "padLine3", QStringList {"Grand Tota", "1,200.00"},
            "Grand Tota" + sp(12) + "1,200.00");
        // 3 + 10 characters fill the 13 columns exactly. The value is kept whole and the row stays
        // in double size, although nothing separates label and value.
        add("padLine3 58 keeps a value wider than 8", "58mm", "padLine3", QStringList {"Due", "123456.000"},
            "Due123456.000");

        // Word wrapping (pieces joined with "|").
        add("splitTxt between words", "", "splitTxt", QStringList {"Paneer Butter Masala with Garlic Naan", "16"},
            "Paneer Butter |Masala with |Garlic Naan ");
        // Each word is followed by a space, which counts towards the width. "Veg " leaves 12
        // columns, and another space with the 11 characters of "Hyderabadi-" fills them, so the
        // long word starts on the line already begun.
        add("splitTxt long word fills the last piece", "", "splitTxt", QStringList {"Veg Hyderabadi-Dum-Biryani", "16"},
            "Veg  Hyderabadi-|Dum-Biryani ");
        // The word has 17 characters, one too many for the width. The piece that ends in the
        // hyphen gets no space behind it, because the word goes on in the next piece.
        add("splitTxt long word breaks after its hyphen", "", "splitTxt", QStringList {"996331-Margherita", "16"},
            "996331-|Margherita ");
        add("splitTxt long word without a hyphen is cut", "", "splitTxt", QStringList {"Supercalifragilistic", "16"},
            "Supercalifragili|stic ");

        // Centring.
        add("padLine4 short line unchanged", "58mm", "padLine4", QStringList {"Thank you"}, "Thank you");
        // Once the text holds a line feed, its lines are centred and padded to 30 columns, and an
        // odd spare column goes in front: "Thank you" leaves 21, which become 11 and 10.
        add("padLine4 two lines", "58mm", "padLine4", QStringList {"Thank you\nVisit again"},
            lines({sp(11) + "Thank you" + sp(10), sp(10) + "Visit again" + sp(9)}));
        // The final line feed counts as the start of one more line, which comes out as 30 spaces.
        add("padLine4 final line feed", "58mm", "padLine4", QStringList {"Thank you\n"},
            lines({sp(11) + "Thank you" + sp(10), sp(30)}));
        // The wrapped pieces keep their trailing space. The first is thus 30 wide with nothing to
        // add, and "see you again " counts as 14, which leaves 8 on either side.
        add("padLine4 long line wrapped", "58mm", "padLine4",
            QStringList {"Thank you for dining with us, see you again"},
            lines({"Thank you for dining with us, ", sp(8) + "see you again " + sp(8)}));

        // Full-width left lines.
        add("alignLeft short", "58mm", "alignLeft", QStringList {"Table 4"}, "Table 4" + sp(23));
        const QString text47 = kAlphabet30 + "ABCDEFGHIJKLMNOPQ";
        add("alignLeft 47", "58mm", "alignLeft", QStringList {text47},
            lines({kAlphabet30, "ABCDEFGHIJKLMNOPQ" + sp(13)}));
        // A text of exactly two lines must not produce an empty third one.
        add("alignLeft 60", "58mm", "alignLeft", QStringList {kAlphabet30 + kAlphabet30},
            lines({kAlphabet30, kAlphabet30}));
        // Line feeds at the start and the end are dropped here, whereas padLine4 turns a final one
        // into a blank line.
        add("alignLeft lines trimmed", "58mm", "alignLeft", QStringList {"\nA\nB\n"},
            lines({"A" + sp(29), "B" + sp(29)}));

        // Item rows.
        const QStringList dosa {"Masala Dosa", "2", "60.00", "120.00"};
        add("padLine1 80", "80mm", "padLine1", dosa,
            "Masala Dosa" + sp(17) + " 2  " + sp(3) + "60.00" + sp(2) + "120.00");
        // The name, quantity and amount columns are 16 + 5 + 9 = 30 wide. The rate is passed in
        // but left out on this paper.
        add("padLine1 58 has no rate", "58mm", "padLine1", dosa, "Masala Dosa" + sp(5) + " 2   " + sp(3) + "120.00");
        add("padLine1 79", "79mm", "padLine1", dosa,
            "Masala Dosa" + sp(9) + " 2  " + sp(3) + "60.00" + sp(2) + "120.00");
        // A long name wraps within its 16 columns, and the lines after the first carry 14 spaces
        // in place of quantity and amount, so the row keeps its full width.
        add("padLine1 58 long name", "58mm", "padLine1",
            QStringList {"Paneer Butter Masala with Garlic Naan", "12", "250.00", "3000.00"},
            lines({"Paneer Butter   " + QString(" 12  ") + "  3000.00", "Masala with     " + sp(14),
                "Garlic Naan     " + sp(14)}));
        // An amount wider than its 8 columns is cut there and the rest goes right-aligned to the
        // next line, so no digit is lost.
        add("padLine1 80 long amount", "80mm", "padLine1", QStringList {"Masala Dosa", "2", "60.00", "1,234,567.00"},
            lines({"Masala Dosa" + sp(17) + " 2  " + sp(3) + "60.00" + "1,234,56", sp(40) + sp(4) + "7.00"}));
        // The columns are 19 + 4 + 7 + 7 = 37. The rate has 8 characters, so its last zero moves
        // to the next line, at the right edge of the rate column.
        add("padLine1 37 long rate", "", "padLine1", QStringList {"Masala Dosa", "2", "12500.00", "120.00"},
            lines({"Masala Dosa" + sp(8) + " 2  " + "12500.0" + " 120.00", sp(23) + sp(6) + "0" + sp(7)}));
        // An empty rate changes the split to three columns. The row names below give their widths,
        // which add up to the whole line: 48, 37 and 41.
        const QStringList noRate {"Masala Dosa", "2", "", "120.00"};
        add("padLine1 80 empty rate 31 8 9", "80mm", "padLine1", noRate,
            "Masala Dosa" + sp(20) + " 2" + sp(6) + sp(3) + "120.00");
        add("padLine1 37 empty rate 21 8 8", "", "padLine1", noRate,
            "Masala Dosa" + sp(10) + " 2" + sp(6) + sp(2) + "120.00");
        add("padLine1 79 empty rate 24 8 9", "79mm", "padLine1", noRate,
            "Masala Dosa" + sp(13) + " 2" + sp(6) + sp(3) + "120.00");
        add("padLine1 counts é once", "80mm", "padLine1", QStringList {"Crème brûlée", "1", "90.00", "90.00"},
            "Crème brûlée" + sp(16) + " 1  " + sp(3) + "90.00" + sp(3) + "90.00");
        add("padLine1 counts an Arabic letter once", "58mm", "padLine1", QStringList {"شاورما", "3", "", "45.00"},
            "شاورما" + sp(10) + " 3   " + sp(4) + "45.00");

        // Footer: print_default_footer_text, print_footer_text, the phone switch and text.
        const QString phone = QStringLiteral("footer_phone=98450 12345");
        // The footer depends on stored settings and not on the paper, so these rows leave the
        // paper empty and fill the settings column.
        add("footer on on", "", "defFooterTxt", {}, kPoweredBy + " 98450 12345",
            QStringList {"print_default_footer_text?=true", "print_footer_text?=true", phone});
        add("footer on on, no phone", "", "defFooterTxt", {}, kPoweredBy,
            QStringList {"print_default_footer_text?=true", "print_footer_text?=true", "footer_phone="});
        add("footer on off", "", "defFooterTxt", {}, kPoweredBy,
            QStringList {"print_default_footer_text?=true", "print_footer_text?=false", phone});
        add("footer off on", "", "defFooterTxt", {}, "98450 12345",
            QStringList {"print_default_footer_text?=false", "print_footer_text?=true", phone});
        add("footer off off", "", "defFooterTxt", {}, "",
            QStringList {"print_default_footer_text?=false", "print_footer_text?=false", phone});
        // Nothing but the phone number is stored here, which shows that the footer switches count
        // as on until they are set.
        add("footer by default", "", "defFooterTxt", {}, kPoweredBy + " 98450 12345", QStringList {phone});
        add("footer phone switched off", "", "defFooterTxt", {}, kPoweredBy,
            QStringList {"print_footer_phone?=false", phone});

        // Payment link.
        add("qrTxt empty upi_id", "", "qrTxt", QStringList {"", "100.00"}, "upi://pay?pa=&pn=Cafe&am=100.00&cu=INR",
            QStringList {"upi_id=", "brandname=Cafe"});
        // An empty name, note or amount drops its field, and cu=INR goes with the amount. The pa
        // field stays even when the address is empty, as the row above shows.
        add("qrTxt nothing but the address", "", "qrTxt", QStringList {"", ""}, "upi://pay?pa=cafe@okbank",
            QStringList {"upi_id=cafe@okbank", "brandname="});
        // Unencoded, the ampersand in the note would end the tn field and add a second amount to
        // the link.
        add("qrTxt values encoded", "", "qrTxt", QStringList {"x&am=1", "250.00"},
            "upi://pay?pa=cafe@okbank&pn=A%26B%20Foods&tn=x%26am%3D1&am=250.00&cu=INR",
            QStringList {"upi_id=cafe@okbank", "brandname=A&B Foods"});
        // A bare # would start the fragment of the link and cut off the amount. Spaces become %20,
        // and é becomes its two UTF-8 bytes.
        add("qrTxt hash and plus encoded", "", "qrTxt", QStringList {"Table #4 + tip", "10"},
            "upi://pay?pa=cafe@okbank&pn=Caf%C3%A9&tn=Table%20%234%20%2B%20tip&am=10&cu=INR",
            QStringList {"upi_id=cafe@okbank", "brandname=Café"});

        // Card-terminal slip.
        const QStringList outlet {"rest_id=4"};
        // The terminal ID is taken from the rest_id setting, so it prints even when the slip has
        // no other field.
        add("tsys only type", "", "printTSYS", QStringList {R"({"type":"tsys"})"}, "Terminal ID: 4\n", outlet);
        add("tsys card number and type", "", "printTSYS",
            QStringList {R"({"type":"tsys","AccountNumber":"4111111111111111","PaymentType":"Credit"})"},
            "Terminal ID: 4\nCard Number************1111(Credit)\n", outlet);
        // Masking replaces digits before the last four and keeps other characters, so the X marks
        // here and the spaces in the next row survive.
        add("tsys masked number prints the same", "", "printTSYS",
            QStringList {R"({"AccountNumber":"XXXXXXXXXXXX1111","PaymentType":"Debit"})"},
            "Terminal ID: 4\nCard NumberXXXXXXXXXXXX1111(Debit)\n", outlet);
        // The date is read month first and printed day first, with a 24-hour clock, no seconds and
        // the PM kept. The date line and the name line are 37 characters long and stay whole,
        // although 58 mm paper has 30 columns.
        add("tsys whole slip, 37 columns on any paper", "58mm", "printTSYS",
            QStringList {R"({"type":"tsys","siteid":"887","TransactionDate":"03/05/2024 2:30:15 PM",)"
                         R"("Token":"T-91","AuthorizationCode":"A55","Cardholder":"Rahul Raghavendran Iyer",)"
                         R"("AccountNumber":"4111 1111 1111 1234","PaymentType":"Visa"})"},
            "Merch ID: 887\nTransaction Date: 05/03/2024 14:30 PM\nReference Number: T-91\nTerminal ID: 4\n"
            "Approval Code: A55\nName on Card: Rahul Raghavendran Iyer\nCard Number**** **** **** 1234(Visa)\n",
            outlet);
        add("tsys noon and midnight", "", "printTSYS", QStringList {R"({"TransactionDate":"12/31/2024 12:05:00 PM"})"},
            "Transaction Date: 31/12/2024 12:05 PM\nTerminal ID: 4\n", outlet);
        add("tsys midnight", "", "printTSYS", QStringList {R"({"TransactionDate":"12/31/2024 12:05:00 AM"})"},
            "Transaction Date: 31/12/2024 00:05 AM\nTerminal ID: 4\n", outlet);
        // A date that cannot be read stops the slip at that point: the lines before it are kept,
        // and even the terminal ID is missing.
        add("tsys unreadable date ends the slip", "", "printTSYS",
            QStringList {R"({"siteid":"887","TransactionDate":"yesterday","Token":"T"})"}, "Merch ID: 887\n", outlet);
        add("tsys value not text ends the slip", "", "printTSYS",
            QStringList {R"({"siteid":"887","Token":9,"Cardholder":"A"})"}, "Merch ID: 887\n", outlet);

        // Font-size codes of the Bluetooth printer.
        add("size medium", "", "size", QStringList {"0"}, "0 Size.medium");
        add("size boldLarge", "", "size", QStringList {"3"}, "3 Size.boldLarge");
        add("size extraLarge", "", "size", QStringList {"4"}, "4 Size.extraLarge");
    }

    void layout()
    {
        QFETCH(QString, paper);
        QFETCH(QString, op);
        QFETCH(QStringList, args);
        QFETCH(QStringList, settings);
        QFETCH(QString, expected);
        // Created anew for each row, before the settings are stored. The row "footer by default"
        // counts on the switches of earlier rows being gone.
        TestEnv env;
        applySettings(settings);
        PrintFormat pf;
        if (!paper.isEmpty())
            pf.setPaperSize(paper);
        // value() returns an empty string for an index past the end, so a row may give fewer
        // arguments than the operation takes.
        const auto arg = [&](int i) { return args.value(i); };

        QString got;
        if (op == u"W")
            got = QString::number(pf.W());
        else if (op == u"divider")
            got = pf.divider();
        else if (op == u"setLength")
            got = PrintFormat::setLength(arg(0), arg(1).toInt(), arg(2));
        else if (op == u"padLine1")
            got = pf.padLine1(arg(0), arg(1), arg(2), arg(3));
        else if (op == u"padLine2")
            got = pf.padLine2(arg(0), arg(1));
        else if (op == u"padLine3")
            got = pf.padLine3(arg(0), arg(1));
        else if (op == u"padLine4")
            got = pf.padLine4(arg(0));
        else if (op == u"alignLeft")
            got = pf.alignLeft(arg(0));
        else if (op == u"splitTxt")
            got = PrintFormat::splitTxt(arg(0), arg(1).toInt()).join(QLatin1Char('|'));
        else if (op == u"defFooterTxt")
            got = PrintFormat::defFooterTxt();
        else if (op == u"qrTxt")
            got = PrintFormat::qrTxt(arg(0), arg(1));
        else if (op == u"printTSYS")
            got = pf.printTSYS(JsonText::parse(arg(0)).value());
        else if (op == u"size") {
            const auto size = PrintFormat::Size(arg(0).toInt());
            got = QString::number(PrintSize::val(size)) + QLatin1Char(' ') + PrintSize::text(size);
        } else
            QFAIL("unknown operation");
        QCOMPARE(got, expected);

        // Every line of a padded row is exactly as wide as the line of its paper.
        if (op == u"padLine1" || op == u"alignLeft") {
            // On 79 mm paper the columns with a rate leave the last character free.
            const bool spare = op == u"padLine1" && pf.W() == PrintFormat::width79 && !arg(2).isEmpty();
            // With a rate the columns of 79 mm paper are 20 + 4 + 8 + 8 = 40, one less than its
            // 41.
            const int width = spare ? pf.W() - 1 : pf.W();
            for (const QString &line : got.split(QLatin1Char('\n')))
                QCOMPARE(line.size(), width);
        }
    }

    void pictureRowsFollowThePaper()
    {
        PrintFormat pf;
        pf.setPaperSize(QStringLiteral("58mm"));
        // 58 mm paper drops the rate in picture rows too. The shares are percentages, and both
        // sets add up to 100.
        const PrintFormat::Row narrow = pf.row2("Tea", "2", "10.00", "20.00");
        QCOMPARE(narrow.texts, QStringList({"Tea", "2", "20.00"}));
        QCOMPARE(narrow.shares, QList<int>({50, 20, 30}));
        pf.setPaperSize(QStringLiteral("80mm"));
        const PrintFormat::Row wide = pf.row2("Tea", "2", "10.00", "20.00");
        QCOMPARE(wide.texts, QStringList({"Tea", "2", "10.00", "20.00"}));
        QCOMPARE(wide.shares, QList<int>({44, 20, 18, 18}));
        QCOMPARE(wide.size, 22);
        QCOMPARE(wide.weight, 600);

        const PrintFormat::Row big = pf.row1("Total", "120.00", true, true, true);
        QCOMPARE(big.size, 35);
        QCOMPARE(big.weight, 900);
        QVERIFY(big.equalSplit);
        const PrintFormat::Row rule = pf.rowDivider();
        QCOMPARE(rule.kind, PrintFormat::Row::Kind::Divider);
        // The picture divider has 100 dashes, not the 34 that divider() gives for this paper.
        QCOMPARE(rule.texts.value(0), QString(100, '-'));
        QCOMPARE(pf.rowSpace().gap, 5);
        QCOMPARE(pf.row("Hi").align, Qt::Alignment(Qt::AlignHCenter));
    }
};

// The class with Q_OBJECT is defined in a source file, so the output of moc has to be included
// after it.
TAVIKORN_TEST_MAIN(TestPrintLayout)
#include "tst_printlayout.moc"

// The ESC/POS generator, read back by the decoder of tests/support (which parses by the command
// table, not by the generator).
#include "EscPosDecoder.h"
#include "TestMain.h"
#include "printing/EscPosGenerator.h"

#include <QPainter>

using Decoded = EscPosDecoder;
using Kind = EscPosDecoder::Kind;
using Gen = EscPosGenerator;

// Most tests build bytes with the generator and decode them again, so they check what would be
// printed rather than how it was encoded. Where the exact command matters, the bytes are compared
// with hex instead. The generator remembers the style it last sent, so the result of text()
// depends on the calls before it, and tests start from a fresh one through make(). printable(),
// bitImage() and Profile::load() are static and need no generator.
class TestEscPosGenerator : public QObject
{
    Q_OBJECT

    static Gen make(Gen::Paper paper = Gen::Paper::mm80, int spacing = 5)
    {
        // A new generator has sent nothing yet, so its first text carries every style command.
        // load() without a name gives the "default" profile.
        return Gen(paper, *Gen::Profile::load(), spacing);
    }

    // Every byte of the literal, NULs included.
    template <size_t N> static QString latin1(const char (&bytes)[N]) { return QString::fromLatin1(bytes, N - 1); }

    // fromHex skips characters that aren't hex digits, so the spaces in the literals only separate
    // commands for the reader.
    static QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

    // A new QImage has uninitialised pixels, so the fill is needed. ARGB32 keeps the alpha that
    // the transparency cases rely on.
    static QImage filled(int w, int h, QColor colour)
    {
        QImage picture(w, h, QImage::Format_ARGB32);
        picture.fill(colour);
        return picture;
    }

private slots:
    void fixedCommands()
    {
        Gen g = make();
        QCOMPARE(g.reset(), hex("1b40"));
        QCOMPARE(g.pulse(EscPos::Pin::Pin2), hex("1b7030 3330"));
        QCOMPARE(g.pulse(EscPos::Pin::Pin5), hex("1b7031 3330"));
        QCOMPARE(g.feed(3), hex("1b6403"));
        // Feeding zero lines sends nothing at all, not a feed command with a count of 0.
        QCOMPARE(g.feed(0), QByteArray());
        // The cut begins with the bytes of feed(5), which move the last printed lines on before
        // the paper is cut.
        QCOMPARE(g.cut(), hex("1b6405 1d5600"));
    }

    void profiles()
    {
        const std::optional<Gen::Profile> profile = Gen::Profile::load();
        QVERIFY(profile);
        QCOMPARE(profile->name, QStringLiteral("default"));
        QCOMPARE(profile->codePages.value(profile->latin1Table), QStringLiteral("CP1252"));
        // An unknown name gives no profile instead of falling back to the default one.
        QVERIFY(!Gen::Profile::load(QStringLiteral("TM-T88V")));
    }

    void styledText()
    {
        Gen g = make();
        const QByteArray first = g.text(QStringLiteral("Saffron House"), {true, Gen::Align::Center, 2, 2});
        // The code table once, then every style, since the printer's state is not known yet.
        QCOMPARE(first, hex("1b7410 1b4d00 1b6101 1b4501 1d2111") + "Saffron House\n");
        // Later rows send only what changes.
        QCOMPARE(g.text(QStringLiteral("Bengaluru"), {false, Gen::Align::Center, 1, 1}),
            hex("1b4500 1d2100") + "Bengaluru\n");
        // The narrower font, and back.
        QCOMPARE(g.text(QStringLiteral("Fries"), {false, Gen::Align::Center, 1, 1, true}), hex("1b4d01") + "Fries\n");
        QCOMPARE(g.text(QStringLiteral("Tea"), {false, Gen::Align::Center, 1, 1}), hex("1b4d00") + "Tea\n");

        // The "Total" bytes hold only what differs from the "Tea" row, but the decoder sees them
        // right after the first one. That works because bold, alignment and size all differ from
        // "Tea" and so are all sent, and the font is the same in both rows.
        const Decoded d = Decoded::decode(first + g.text(QStringLiteral("Total"), {true, Gen::Align::Right, 2, 1}));
        QCOMPARE(d.lines(), QStringList({"Saffron House", "Total"}));
        const QList<EscPosDecoder::Event> texts = d.all(Kind::Text);
        QCOMPARE(texts[0].style, (EscPosDecoder::Style {true, 1, 2, 2}));
        // The two Style types list the two sizes in opposite order, so the generator's 2, 1 reads
        // back as 1, 2.
        QCOMPARE(texts[1].style, (EscPosDecoder::Style {true, 2, 1, 2}));
        QCOMPARE(d.count(Kind::Unknown), 0);
    }

    void ruleSpansThePaper_data()
    {
        QTest::addColumn<Gen::Paper>("paper");
        QTest::addColumn<int>("width");
        // A character is 12 dots wide: 384 dots on 58 mm paper make 32 characters, and 576 dots on
        // 80 mm make 48.
        QTest::newRow("58 mm") << Gen::Paper::mm58 << 32;
        QTest::newRow("80 mm") << Gen::Paper::mm80 << 48;
    }

    void ruleSpansThePaper()
    {
        QFETCH(Gen::Paper, paper);
        QFETCH(int, width);
        Gen g = make(paper);
        QCOMPARE(g.charsPerLine(), width);
        QCOMPARE(Decoded::decode(g.hr()).lines(), QStringList {QString(width, u'-')});
    }

    void outsideTextCannotCommandThePrinter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("printed");
        // The control bytes go and the printable bytes behind them stay as harmless text: "p" and
        // "V" remain, and 0xfa prints as ú. The literal goes through latin1() because it holds
        // NULs, which would otherwise end the string early.
        QTest::newRow("drawer pulse and cut in a dish name")
            << latin1("Paneer\x1b\x70\x00\x19\xfa Tikka\x1d\x56\x00") << QStringLiteral("Paneerpú TikkaV");
        // The literal is split because a hex escape takes every hex digit that follows, so "\x1bd"
        // would be read as one character.
        QTest::newRow("initialise and feed") << QStringLiteral("A\x1b@B\x1b"
                                                               "d\x7f")
                                             << QStringLiteral("A@Bd");
        QTest::newRow("FS and DLE") << QStringLiteral("x\x1cp\x01\x30y\x10\x14\x01z") << QStringLiteral("xp0yz");
        // These two lie within the Latin-1 range but are control characters, so being encodable
        // isn't enough to be kept.
        QTest::newRow("C1 controls") << QStringLiteral("a\u0085b\u009bc") << QStringLiteral("abc");
        // CR is dropped and LF stays a line break, so the CR at the end leaves no extra line.
        QTest::newRow("CR LF") << QStringLiteral("12 MG Road\r\nBengaluru\r")
                               << QStringLiteral("12 MG Road\nBengaluru");
        QTest::newRow("tab kept") << QStringLiteral("GST\t18%") << QStringLiteral("GST\t18%");
        QTest::newRow("Latin-1 kept") << QStringLiteral("Crème brûlée ½") << QStringLiteral("Crème brûlée ½");
        // One "?" for each character without a Latin-1 form; the vowel sign in the last word
        // counts as one too, which makes three.
        QTest::newRow("no Latin-1 form") << QStringLiteral("₹ 120 दाल") << QStringLiteral("? 120 ???");
        // The emoji is two UTF-16 units but gives a single "?", so surrogate pairs are taken
        // together.
        QTest::newRow("outside the basic plane") << QStringLiteral("Tea 🍵!") << QStringLiteral("Tea ?!");
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + u'x' << QStringLiteral("?x");
    }

    void outsideTextCannotCommandThePrinter()
    {
        QFETCH(QString, text);
        QFETCH(QString, printed);
        QCOMPARE(Gen::printable(text), printed);

        Gen g = make();
        const Decoded d = Decoded::decode(g.text(text));
        // The same text must come out of text() as out of printable(), which shows that text()
        // filters its input itself. The style commands it adds are of none of the kinds counted
        // below.
        QCOMPARE(d.lines().join(u'\n'), printed);
        QCOMPARE(d.count(Kind::Pulse), 0);
        QCOMPARE(d.count(Kind::Cut), 0);
        QCOMPARE(d.count(Kind::Feed), 0);
        QCOMPARE(d.count(Kind::Init), 0);
        QCOMPARE(d.count(Kind::Unknown), 0);
    }

    void rowsOfColumns_data()
    {
        QTest::addColumn<Gen::Paper>("paper");
        QTest::addColumn<QList<Gen::Column>>("columns");
        QTest::addColumn<QStringList>("lines");
        const Gen::Style right {false, Gen::Align::Right, 1, 1};
        const Gen::Style centre {false, Gen::Align::Center, 1, 1};
        // Column widths are twelfths of the paper. 5 characters, 37 spaces and 6 characters fill
        // the 48 of the line.
        QTest::newRow("label and value, 80 mm")
            << Gen::Paper::mm80 << QList<Gen::Column> {{"Total", 6, {}}, {"120.00", 6, right}}
            << QStringList {"Total" + QString(37, u' ') + "120.00"};
        QTest::newRow("label and value, 58 mm")
            << Gen::Paper::mm58 << QList<Gen::Column> {{"Total", 6, {}}, {"120.00", 6, right}}
            << QStringList {"Total" + QString(21, u' ') + "120.00"};
        // The first column takes 48 / 12 = 4 characters, and 15 more spaces centre the nine
        // letters in the middle one. Padding after the last text doesn't appear in the decoded
        // line.
        QTest::newRow("centred middle") << Gen::Paper::mm80
                                        << QList<Gen::Column> {{"", 1, {}}, {"Thank you", 10, centre}, {"", 1, {}}}
                                        << QStringList {QString(19, u' ') + "Thank you"};
        // Eight twelfths of 384 dots are 256; less the gap of 5 that leaves room for 20
        // characters, exactly "Paneer Butter Masala". The rest goes to the next line without the
        // space at the break.
        QTest::newRow("a long cell goes on")
            << Gen::Paper::mm58 << QList<Gen::Column> {{"Paneer Butter Masala with Naan", 8, {}}, {"250.00", 4, right}}
            << QStringList {"Paneer Butter Masala" + QString(6, u' ') + "250.00", "with Naan"};
        // Six twelfths are 192 dots, or 187 without the gap, and a double-width character takes
        // 24, so seven fit. They fill 14 positions; with 17 spaces and the "x" the line is 32
        // wide.
        QTest::newRow("double width counts twice")
            << Gen::Paper::mm58 << QList<Gen::Column> {{"TOKEN 12", 6, {true, Gen::Align::Left, 2, 2}}, {"x", 6, right}}
            << QStringList {"TOKEN 1" + QString(17, u' ') + "x", "2"};
    }

    void rowsOfColumns()
    {
        QFETCH(Gen::Paper, paper);
        QFETCH(QList<Gen::Column>, columns);
        QFETCH(QStringList, lines);
        Gen g = make(paper);
        const std::optional<QByteArray> bytes = g.row(columns);
        QVERIFY(bytes);
        const Decoded d = Decoded::decode(*bytes);
        QCOMPARE(d.count(Kind::Unknown), 0);
        QCOMPARE(d.lines(), lines);
    }

    // The sums 11, 13 and 0 give no bytes at all; only a sum of exactly 12 is accepted.
    void rowWidthsMustMakeTwelve()
    {
        Gen g = make();
        QVERIFY(!g.row({{"a", 6, {}}, {"b", 5, {}}}));
        QVERIFY(!g.row({{"a", 13, {}}}));
        QVERIFY(!g.row({}));
        QVERIFY(g.row({{"a", 12, {}}}));
    }

    void columnGap_data()
    {
        QTest::addColumn<int>("spacing");
        QTest::addColumn<int>("lines");
        // Twelve cells of 32 dots on 58 mm paper: two characters fit beside a gap of 5, one beside 10.
        QTest::newRow("gap 5") << 5 << 1;
        // 32 dots less 10 leave 22, short of the 24 that two characters need; less 5 they leave
        // 27.
        QTest::newRow("gap 10") << 10 << 2;
    }

    void columnGap()
    {
        QFETCH(int, spacing);
        QFETCH(int, lines);
        Gen g = make(Gen::Paper::mm58, spacing);
        QList<Gen::Column> cells;
        for (int i = 0; i < 12; ++i)
            cells.append({QStringLiteral("ab"), 1, {}});
        QCOMPARE(Decoded::decode(*g.row(cells)).lines().size(), lines);
    }

    void bitImageBands()
    {
        Gen g = make();
        QImage logo = filled(250, 250, Qt::black);
        const QByteArray bytes = g.image(logo);
        const QByteArray bands = Gen::bitImage(logo, 576);
        QVERIFY(bands.startsWith(hex("1b3310")));
        QVERIFY(bands.endsWith(hex("1b32")));
        // A band is 24 rows high, so 250 rows need 11 bands. Each has a 5-byte header, 3 bytes for
        // each of the 250 columns and a line feed. The 3 bytes in front set the line spacing and
        // the 2 at the end restore the default.
        QCOMPARE(bands.size(), 3 + 11 * (5 + 3 * 250 + 1) + 2);
        // The last two bytes are the width with the low byte first: 250 is fa 00.
        QCOMPARE(bands.mid(3, 5), hex("1b2a21fa00"));
        QCOMPARE(bands.at(3 + 5 + 750), '\n');
        QVERIFY(bytes.endsWith(bands));

        const Decoded d = Decoded::decode(bytes);
        // The eleven bands come back as one picture, and their line feeds are not events of their
        // own.
        QCOMPARE(d.kinds(), QList<Kind>({Kind::LineSpacing, Kind::Picture, Kind::DefaultLineSpacing}));
        QCOMPARE(d.all(Kind::LineSpacing).first().value, 16);
        const EscPosDecoder::Picture picture = d.pictures().first();
        QCOMPARE(picture.width, 250);
        QCOMPARE(picture.bands, 11);
        // All 250 rows print; the rest of the last band is paper.
        QCOMPARE(picture.dots.pixel(249, 249), qRgb(0, 0, 0));
        // Eleven bands cover 264 rows, so row 250 exists in the decoded picture although the logo
        // ends at 249.
        QCOMPARE(picture.dots.pixel(0, 250), qRgb(255, 255, 255));
        // Centred on the paper.
        QVERIFY(bytes.startsWith(hex("1b6101")) || bytes.contains(hex("1b6101")));
    }

    // A dot prints when the colour, laid over white paper, is darker than 128. Black with alpha
    // 200 comes to 55 and prints; with alpha 100 it comes to 155 and stays white.
    void picturesTurnToDots_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("prints");
        QTest::newRow("black") << QColor(Qt::black) << true;
        QTest::newRow("just below mid-grey") << QColor(127, 127, 127) << true;
        QTest::newRow("mid-grey") << QColor(128, 128, 128) << false;
        QTest::newRow("white") << QColor(Qt::white) << false;
        QTest::newRow("transparent black") << QColor(0, 0, 0, 0) << false;
        QTest::newRow("mostly opaque black") << QColor(0, 0, 0, 200) << true;
        QTest::newRow("faint black") << QColor(0, 0, 0, 100) << false;
    }

    void picturesTurnToDots()
    {
        QFETCH(QColor, colour);
        QFETCH(bool, prints);
        const QRgb dot = prints ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        // The formats differ in byte order and in whether the colour is already multiplied by
        // alpha, and the result must not depend on either.
        for (QImage::Format format :
            {QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGBA8888}) {
            const QImage picture = filled(8, 24, colour).convertToFormat(format);
            const EscPosDecoder::Picture p = Decoded::decode(Gen::bitImage(picture, 576)).pictures().first();
            QCOMPARE(p.dots.pixel(3, 10), dot);
        }
    }

    void picturesShrinkOnlyWhenWiderThanThePaper_data()
    {
        QTest::addColumn<Gen::Paper>("paper");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("printed");
        // The limits are 576 dots on 80 mm and 384 on 58 mm. Wider pictures shrink to the limit;
        // narrower ones, like the 200, are not enlarged.
        QTest::newRow("550 on 80 mm") << Gen::Paper::mm80 << 550 << 550;
        QTest::newRow("900 on 80 mm") << Gen::Paper::mm80 << 900 << 576;
        QTest::newRow("550 on 58 mm") << Gen::Paper::mm58 << 550 << 384;
        QTest::newRow("200 on 58 mm") << Gen::Paper::mm58 << 200 << 200;
    }

    void picturesShrinkOnlyWhenWiderThanThePaper()
    {
        QFETCH(Gen::Paper, paper);
        QFETCH(int, width);
        QFETCH(int, printed);
        Gen g = make(paper);
        const QImage picture = filled(width, 48, Qt::black);
        QCOMPARE(Decoded::decode(g.image(picture)).pictures().first().width, printed);
    }

    void aPictureKeepsItsShape()
    {
        // A black square in the top left quarter of a transparent picture.
        QImage picture(48, 48, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        // The temporary painter is destroyed at the end of this statement, so the drawing is
        // finished before bitImage() reads the picture.
        QPainter(&picture).fillRect(0, 0, 24, 24, Qt::black);
        const EscPosDecoder::Picture p = Decoded::decode(Gen::bitImage(picture, 576)).pictures().first();
        QCOMPARE(p.bands, 2);
        QCOMPARE(p.dots.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(p.dots.pixel(23, 23), qRgb(0, 0, 0));
        QCOMPARE(p.dots.pixel(24, 0), qRgb(255, 255, 255));
        // Row 24 is the first row of the second band, so this also checks that the bands join at
        // the right place.
        QCOMPARE(p.dots.pixel(0, 24), qRgb(255, 255, 255));
    }

    // Not even an alignment command is sent when there is no picture.
    void nothingForAnEmptyPicture() { QCOMPARE(make().image(QImage()), QByteArray()); }
};

TAVIKORN_TEST_MAIN(TestEscPosGenerator)
#include "tst_escposgenerator.moc"

/*
 * Builds the demo receipts as bytes, text or picture. The text receipts go through an
 * EscPosGenerator, whose rows are split into twelfths of the paper's width, while createDemoText()
 * pads plain lines with PrintFormat. Its text can go on to multilineTextImage() for PNG bytes and
 * to writePicture() for a file, whose path the receipt code then takes as `picture`. The time is
 * passed in by the caller, so the same input and moment give the same text.
 */
#include "printsettings/PrinterTestPrint.h"

#include "core/AppPaths.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace {

using Align = EscPosGenerator::Align;
using Style = EscPosGenerator::Style;
using Column = EscPosGenerator::Column;

// The hour, minute and second carry no leading zeros, so the text is 16 to 19 characters long;
// demoByRow() therefore measures it instead of assuming a width.
QString demoDate(const QDateTime &now)
{
    return now.toLocalTime().toString(QStringLiteral("MM/dd/yyyy H:m:s"));
}

Style demoStyle(Align align, bool bold = false, bool twice = false)
{
    Style s;
    s.align = align;
    s.bold = bold;
    s.height = s.width = twice ? 2 : 1;
    return s;
}

Column demoCell(const QString &text, int width, Align align = Align::Left)
{
    return {text, width, demoStyle(align)};
}

QByteArray demoRow(EscPosGenerator &g, const QList<Column> &columns)
{
    // A row that the generator does not produce becomes empty bytes: that line is missing, but the
    // rest of the receipt still prints.
    return g.row(columns).value_or(QByteArray());
}

// "Order By:" and the date on one row, the date's column as wide as the date; where the two do
// not fit side by side (58 mm), each on a row of its own: neither is ever broken.
QByteArray demoByRow(EscPosGenerator &g, const QString &by, const QString &date)
{
    // Characters are turned into twelfths, rounded up so the date is not cut. With 19 characters
    // on a 48-character line, 4.75 becomes 5 and leaves 7 for the text; on a 32-character line,
    // 7.125 becomes 8 and leaves 4. The clamp keeps at least one twelfth for each side.
    const int dateTwelfths = std::clamp(int(std::ceil(double(date.size()) * 12 / g.charsPerLine())), 1, 11);
    // The characters that fit in the left column: its share of the dots, less the spacing, divided
    // by the width of one character. The integer division rounds down, so a partly fitting
    // character does not count.
    const int byRoom = (g.paperDots() * (12 - dateTwelfths) / 12 - g.spacing()) / EscPos::charDots;
    if (by.size() <= byRoom)
        return demoRow(g, {demoCell(by, 12 - dateTwelfths), demoCell(date, dateTwelfths, Align::Right)});
    return g.text(by, demoStyle(Align::Left)) + g.text(date, demoStyle(Align::Right));
}

} // namespace

namespace PrinterTestPrint {

const QList<DemoItem> &demoItems()
{
    // The totals here add up to the fixed 10.97 that the demos print: 1.98 + 3.45 + 2.99 + 2.55.
    // Each is quantity times price, as in 3 x 0.85 = 2.55, so a changed item means changing the
    // sums in the receipts too. The list is built once, and printTestBT() depends on its elements
    // keeping their addresses.
    static const QList<DemoItem> items {
        {u"ONION RINGS"_qs, u"Onion Rings"_qs, u"ONION RINGS"_qs, u"2"_qs, u"0.99"_qs, u"1.98"_qs},
        {u"PIZZA"_qs, u"PIZZA"_qs, u"પિઝા"_qs, u"1"_qs, u"3.45"_qs, u"3.45"_qs},
        {u"SPRING ROLLS"_qs, u"SPRING ROLLS"_qs, u"स्प्रिंग रोल्स"_qs, u"1"_qs, u"2.99"_qs, u"2.99"_qs},
        {u"CRUNCHY STICKS"_qs, u"CRUNCHY STICKS"_qs, u"أصابع كرانشي"_qs, u"3"_qs, u"0.85"_qs, u"2.55"_qs},
    };
    return items;
}

Outlet Outlet::read()
{
    return {KeyConst::retriveString(SettingKey::BrandName), KeyConst::retriveString(SettingKey::RestaurantName),
        KeyConst::retriveString(SettingKey::RestaurantAddress), KeyConst::retriveString(SettingKey::RestaurantPhone),
        KeyConst::retriveString(SettingKey::GstNo), KeyConst::retriveString(SettingKey::UserName)};
}

EscPosGenerator::Paper paperOf(const QString &paperSize)
{
    // Anything other than exactly "58mm", including an empty size, is treated as 80 mm paper.
    return paperSize == QLatin1String("58mm") ? EscPosGenerator::Paper::mm58 : EscPosGenerator::Paper::mm80;
}

QByteArray printDemoReceipt(EscPosGenerator &g, const Outlet &outlet, const QDateTime &now)
{
    const Style centred = demoStyle(Align::Center);
    QByteArray out = g.text(outlet.brandname, demoStyle(Align::Center, false, true)) + g.feed(1);
    out += g.text(outlet.restaurantName, centred);
    out += g.text(outlet.restaurantAddress, centred);
    out += g.text(outlet.restaurantPhone, centred);
    // An outlet without this number gets no line at all instead of a blank one.
    if (!outlet.gstno.isEmpty())
        out += g.text(outlet.gstno, centred);
    out += g.hr();
    out += demoByRow(g, QStringLiteral("Order By:") + outlet.username, demoDate(now));
    out += g.text(QStringLiteral("ORDER # 1025555555555"), centred);
    out += g.hr();
    out += demoRow(
        g, {demoCell(QStringLiteral("TOKEN # 203"), 6), demoCell(QStringLiteral("Dinein"), 6, Align::Right)});
    out += g.hr();
    // The widths 7, 1, 2 and 2 fill the twelve columns. The heading uses the same helper as the
    // items, which keeps the captions above their values.
    const auto itemRow = [&](const QString &name, const QString &qty, const QString &price, const QString &total) {
        return demoRow(g,
            {demoCell(name, 7), demoCell(qty, 1), demoCell(price, 2, Align::Right), demoCell(total, 2, Align::Right)});
    };
    out += itemRow(QStringLiteral("Item"), QStringLiteral("Qty"), QStringLiteral("Price"), QStringLiteral("Total"));
    for (const DemoItem &item : demoItems())
        out += itemRow(item.name, item.qty, item.price, item.total);
    out += g.hr();
    out += demoRow(g, {demoCell(QStringLiteral("SubTotal"), 4), demoCell(QStringLiteral("10.97"), 8, Align::Right)});
    out += demoRow(g, {demoCell(QStringLiteral("Tax"), 4), demoCell(QStringLiteral("0.00"), 8, Align::Right)});
    out += g.text(QStringLiteral("TOTAL   10.97"), demoStyle(Align::Center, false, true)) + g.feed(1);
    out += g.feed(2);
    out += g.text(QStringLiteral("Thank you!"), demoStyle(Align::Center, true));
    out += g.feed(1);
    return out;
}

QByteArray printUBDemoReceipt(
    const QString &paperSize, const Outlet &outlet, const std::optional<QString> &picture, const QDateTime &now)
{
    EscPosGenerator g(paperOf(paperSize), *EscPosGenerator::Profile::load());
    QByteArray out;
    if (picture) {
        const QImage image(*picture);
        // An image that cannot be read adds nothing, which leaves only the cut in the result.
        if (!image.isNull())
            out += g.image(image) + g.feed(2);
    } else {
        const Style centred = demoStyle(Align::Center);
        out += g.text(QStringLiteral("Order - 101"), demoStyle(Align::Center, false, true));
        out += g.text(outlet.restaurantName, centred);
        out += g.hr();
        out += demoByRow(g, QStringLiteral("Order By:"), demoDate(now));
        out += g.hr();
        out += demoRow(g, {demoCell(sampleCustomer, 6), demoCell(QStringLiteral("Dinein"), 6, Align::Right)});
        out += g.text(QStringLiteral("ONION RINGS"), centred);
        out += g.text(QStringLiteral(" -  Spicy, with ketchup"), centred);
    }
    out += g.cut();
    // The image has been decoded and turned into bytes by now, so the file is no longer needed. It
    // goes whether or not it could be read, so a second call needs a newly written picture.
    if (picture)
        QFile::remove(*picture);
    return out;
}

// The picture's text, with item names in several scripts. Its time has leading zeros, unlike
// demoDate(): five past nine and three seconds is 09:05:03 here and 9:5:3 there.
QString createDemoText(const QString &paperSize, const Outlet &outlet, const QDateTime &now)
{
    PrintFormat pf;
    pf.setPaperSize(paperSize);
    QStringList lines {pf.padLine4(outlet.brandname), pf.padLine2(outlet.restaurantName, QString()),
        pf.padLine2(outlet.restaurantAddress, QString()), pf.padLine2(outlet.restaurantPhone, QString())};
    if (!outlet.gstno.isEmpty())
        lines << pf.padLine2(outlet.gstno, QString());
    lines << pf.divider()
          << pf.padLine2(QStringLiteral("Order By:") + outlet.username,
                 now.toLocalTime().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")))
          << pf.padLine2(QStringLiteral("ORDER # 1025555555555"), QString()) << pf.divider()
          << pf.padLine2(QStringLiteral("TOKEN # 203"), QStringLiteral("Dinein")) << pf.divider()
          << pf.padLine1(
                 QStringLiteral("Item"), QStringLiteral("Qty"), QStringLiteral("Price"), QStringLiteral("Total"));
    for (const DemoItem &item : demoItems())
        lines << pf.padLine1(item.imageName, item.qty, item.price, item.total);
    lines << pf.divider() << pf.padLine2(QStringLiteral("SubTotal"), QStringLiteral("10.97"))
          << pf.padLine2(QStringLiteral("Tax"), QStringLiteral("0.00"))
          << pf.padLine2(QStringLiteral("TOTAL"), QStringLiteral("10.97"))
          // A line break of its own: two empty lines before the thanks.
          << QStringLiteral("\n") << pf.padLine4(QStringLiteral("Thank you!"));
    return lines.join(QLatin1Char('\n'));
}

QFont pictureFont()
{
    QFont font = QGuiApplication::font();
    // Set in pixels rather than points, so the text keeps its size relative to the fixed picture
    // width whatever the screen's resolution.
    font.setPixelSize(24);
    font.setWeight(QFont::Bold);
    return font;
}

QByteArray multilineTextImage(const QString &text)
{
    QString laidOut = text;
    // QTextLayout does not break lines at a newline character; the line separator is what makes it
    // start a new one.
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, pictureFont());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Fixes the base direction, so a line that begins with the Arabic item name still has its
    // columns running from left to right.
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    // Each line needs its width before its height is known, and that height places the next one. A
    // line wider than the picture wraps into further lines, so the sum in `height` covers those as
    // well.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(pictureWidth);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();

    // Rounded up so that a fractional last row is not cut off, and at least 1 because a QImage of
    // zero height is null.
    QImage picture(pictureWidth, qMax(1, int(std::ceil(height))), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The block ends the painter before the picture is saved.
        QPainter p(&picture);
        p.setPen(Qt::black);
        layout.draw(&p, QPointF(0, 0));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

std::optional<QString> writePicture(const QByteArray &png, const QDateTime &now)
{
    // Only the millisecond within the second is used: 14:05:09.042 gives 42.png. There are thus at
    // most 1000 names, and a later picture may replace an earlier one.
    const QString path = AppPaths::filePath(QString::number(now.time().msec()) + QStringLiteral(".png"));
    if (QFile::exists(path))
        QFile::remove(path);
    QFile f(path);
    // The path is returned only when the full byte count was written and flushed; the flush brings
    // out an error that buffering would hide until closing. Empty bytes, as from a failed PNG
    // encoding, count as a failure without opening the file.
    if (!png.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(png) == png.size() && f.flush())
        return path;
    // No part of a picture is left to print.
    f.close();
    QFile::remove(path);
    return std::nullopt;
}

} // namespace PrinterTestPrint

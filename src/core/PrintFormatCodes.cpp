#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/AppPaths.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"

#include <QColor>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QUrl>
#include <qrencode.h>

namespace {

// A query value of the payment link: everything but unreserved characters and the "@" of an
// address is percent-encoded, so "&", "=", "#", "+" and blanks cannot start another field.
QString upiQueryValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArrayLiteral("@")));
}

// "MM/dd/yyyy hh:mm:ss AM" as the card terminal writes it; nullopt when it cannot be read.
std::optional<QDateTime> tsysDate(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})\s+(\d{1,2}):(\d{1,2}):(\d{1,2})\s*([AaPp])[Mm]\s*$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const bool pm = m.captured(7).compare(QLatin1String("p"), Qt::CaseInsensitive) == 0;
    int hour = m.captured(4).toInt();
    // A twelve-hour clock: 12 AM is midnight and 12 PM is noon.
    if (hour == 12)
        hour = pm ? 12 : 0;
    else if (pm && hour < 12)
        hour += 12;
    const QDate date(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    const QTime time(hour, m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

QString writeQrFile(const QString &text, const QString &fileName)
{
    const QString path = AppPaths::filePath(fileName);
    return PrintFormat::writeQrPicture(text, path) ? path : QString();
}

} // namespace

QString PrintFormat::defFooterTxt()
{
    const bool powered = KeyConst::retriveVal(SettingKey::PrintDefaultFooterText);
    const bool footer = KeyConst::retriveVal(SettingKey::PrintFooterText);
    // `print_footer_phone` is the switch of the print settings; the phone text is `footer_phone`.
    const QString phone = footer && KeyConst::retriveVal(SettingKey::PrintFooterPhone)
        ? KeyConst::retriveString(SettingKey::FooterPhone).trimmed()
        : QString();
    if (!powered)
        return phone;
    const QString poweredBy = tr_("txt_powered_by");
    return phone.isEmpty() ? poweredBy : poweredBy + QLatin1Char(' ') + phone;
}

QString PrintFormat::qrTxt(const QString &note, const QString &amount)
{
    QString link = QStringLiteral("upi://pay?pa=") + upiQueryValue(KeyConst::retriveString(SettingKey::UpiId));
    const QString brand = KeyConst::retriveString(SettingKey::BrandName);
    if (!brand.isEmpty())
        link += QStringLiteral("&pn=") + upiQueryValue(brand);
    if (!note.isEmpty())
        link += QStringLiteral("&tn=") + upiQueryValue(note);
    if (!amount.isEmpty())
        link += QStringLiteral("&am=") + upiQueryValue(amount) + QStringLiteral("&cu=INR");
    return link;
}

QImage PrintFormat::qrImage(const QString &text, int pixels, const QColor &background)
{
    const QByteArray utf8 = text.toUtf8();
    QRcode *code = QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
    if (!code)
        return QImage();
    const int modules = code->width;
    // Whole pixels per module with a quiet zone of four modules inside the picture.
    const int scale = qMax(1, pixels / (modules + 8));
    const int offset = (pixels - scale * modules) / 2;
    QImage picture(pixels, pixels, QImage::Format_ARGB32);
    picture.fill(background);
    {
        QPainter p(&picture);
        for (int y = 0; y < modules; ++y)
            for (int x = 0; x < modules; ++x)
                if (code->data[y * modules + x] & 1)
                    p.fillRect(offset + x * scale, offset + y * scale, scale, scale, Qt::black);
    }
    QRcode_free(code);
    return picture;
}

bool PrintFormat::writeQrPicture(const QString &text, const QString &path)
{
    // An old picture must never print in place of one that failed.
    if (QFile::exists(path) && !QFile::remove(path))
        return false;
    const QImage picture = qrImage(text, qrPixels, Qt::transparent);
    return !picture.isNull() && picture.save(path, "PNG");
}

QString PrintFormat::generateUPIQR(const QString &note, const QString &amount)
{
    const QString link = qrTxt(note, amount);
    AppConst::printLog(QVariant(QStringLiteral("url---") + link));
    return writeQrFile(link, upiQrFile);
}

QString PrintFormat::generateTextQRCode(const QString &text)
{
    return writeQrFile(text, textQrFile);
}

QString PrintFormat::generateQRCode(const QString &time, const QString &vatAmount, const QString &invoiceAmount)
{
    const QStringList lines {
        QStringLiteral("Seller : ") + KeyConst::retriveString(SettingKey::BrandName),
        QStringLiteral("Vat Num : ") + KeyConst::retriveString(SettingKey::GstNo),
        QStringLiteral("Time : ") + time,
        QStringLiteral("VAT Amt : ") + vatAmount,
        QStringLiteral("Invoice Amt : ") + invoiceAmount,
    };
    return writeQrFile(lines.join(QLatin1Char('\n')), taxQrFile);
}

QString PrintFormat::maskCardNumber(const QString &number)
{
    qsizetype digits = 0;
    for (QChar c : number)
        digits += c.isDigit() ? 1 : 0;
    QString out = number;
    qsizetype seen = 0;
    for (QChar &c : out) {
        if (!c.isDigit())
            continue;
        if (++seen <= digits - 4)
            c = QLatin1Char('*');
    }
    return out;
}

QString PrintFormat::printTSYS(const Json &data) const
{
    // The slip keeps the default width whatever the paper of the bill.
    const PrintFormat slip(m_context);
    QString out;
    enum class Read { Absent, Text, Broken };
    QString value;
    const auto read = [&](const char *key) {
        if (!data.is_object())
            return Read::Broken;
        const auto it = data.find(key);
        if (it == data.end() || it->is_null())
            return Read::Absent;
        if (!it->is_string())
            return Read::Broken;
        value = JsonText::fromStd(it->get<std::string>());
        return value.isEmpty() ? Read::Absent : Read::Text;
    };
    const auto addLine = [&](const QString &text) { out += slip.padLine2(text, QString()) + QLatin1Char('\n'); };

    // A value that cannot be read ends the slip with the lines gathered so far.
    Read r = read("siteid");
    if (r == Read::Broken)
        return out;
    if (r == Read::Text)
        addLine(QStringLiteral("Merch ID: ") + value);

    if ((r = read("TransactionDate")) == Read::Broken)
        return out;
    if (r == Read::Text) {
        const auto when = tsysDate(value);
        if (!when)
            return out;
        addLine(QStringLiteral("Transaction Date: ")
            + QLocale::c().toString(*when, QStringLiteral("dd/MM/yyyy HH:mm AP")).toUpper());
    }

    if ((r = read("Token")) == Read::Broken)
        return out;
    if (r == Read::Text)
        addLine(QStringLiteral("Reference Number: ") + value);

    addLine(QStringLiteral("Terminal ID: ") + KeyConst::retriveString(SettingKey::RestId));

    if ((r = read("AuthorizationCode")) == Read::Broken)
        return out;
    if (r == Read::Text)
        addLine(QStringLiteral("Approval Code: ") + value);

    if ((r = read("Cardholder")) == Read::Broken)
        return out;
    if (r == Read::Text)
        addLine(QStringLiteral("Name on Card: ") + value);

    if ((r = read("AccountNumber")) == Read::Broken)
        return out;
    if (r == Read::Text)
        out += QStringLiteral("Card Number") + maskCardNumber(value);

    if ((r = read("PaymentType")) == Read::Broken)
        return out;
    if (r == Read::Text)
        out += QLatin1Char('(') + value + QStringLiteral(")\n");
    return out;
}

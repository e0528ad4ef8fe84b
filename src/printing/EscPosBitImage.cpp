/*
 * Converts a picture into ESC/POS bit-image commands, cut into bands 24 dots high. The picture is
 * narrowed and brought to a 32-bit format, a zeroed buffer of the final size gets the band headers
 * and line feeds, and then a bit is set for each dark pixel. The pixel format is chosen once per
 * picture, through the template, not once per pixel.
 */
#include "printing/EscPosGenerator.h"

namespace {

// Luma in 0..255 of one pixel's colour channels.
inline int escPosLuma(QRgb p)
{
    // The weights add up to 32, so the shift by 5 brings white back to exactly 255.
    return (qRed(p) * 11 + qGreen(p) * 16 + qBlue(p) * 5) >> 5;
}

// A dot prints where the pixel, laid over white paper, is darker than mid-grey.
template <QImage::Format F> inline bool escPosDark(QRgb p)
{
    if constexpr (F == QImage::Format_RGB32) {
        return escPosLuma(p) < 128;
    } else if constexpr (F == QImage::Format_ARGB32_Premultiplied) {
        // Premultiplied colours already carry their alpha, so only the white paper's share is
        // added: black at alpha 128 gives 127 and prints, at alpha 127 it gives 128 and does not.
        return escPosLuma(p) + 255 - qAlpha(p) < 128;
    } else {
        const int a = qAlpha(p);
        // Both sides are scaled by 255 to avoid a division.
        return escPosLuma(p) * a + 255 * (255 - a) < 128 * 255;
    }
}

template <QImage::Format F> void escPosFillBands(const QImage &src, uchar *bands, qsizetype bandBytes, int headerBytes)
{
    const int w = src.width();
    for (int y = 0; y < src.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        const int inBand = y % EscPos::bandDots;
        // Row 37 lies in band 1 at inner row 13: byte 1 of each column, bit 0x04.
        uchar *column = bands + (y / EscPos::bandDots) * bandBytes + headerBytes + inBand / 8;
        const uchar bit = uchar(0x80 >> (inBand % 8));
        for (int x = 0; x < w; ++x)
            if (escPosDark<F>(line[x]))
                column[3 * x] |= bit;
    }
}

} // namespace

QByteArray EscPosGenerator::bitImage(const QImage &picture, int maxDots)
{
    if (picture.isNull() || maxDots < 1)
        return {};
    QImage src = picture;
    if (src.width() > maxDots)
        src = src.scaledToWidth(maxDots, Qt::SmoothTransformation);
    // Read after scaling, which may change the format. The fill reads lines as QRgb, so other
    // formats must be converted.
    const QImage::Format format = src.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32
        && format != QImage::Format_ARGB32_Premultiplied)
        src = src.convertToFormat(QImage::Format_ARGB32);

    const int w = src.width();
    // Rounded up: 50 rows need 3 bands, and the last 22 rows stay white.
    const int bands = (src.height() + EscPos::bandDots - 1) / EscPos::bandDots;
    const QByteArray header = EscPos::bytes(EscPos::Command::BitImage, {EscPos::bitImage24, 0, 0});
    // For 384 dots: 5 header bytes, 1152 of columns and a line feed, 1158 in all.
    const qsizetype bandBytes = header.size() + 3 * qsizetype(w) + 1;
    const QByteArray before = EscPos::bytes(EscPos::Command::LineSpacing, {EscPos::imageLineSpacing});
    const QByteArray after = EscPos::bytes(EscPos::Command::DefaultLineSpacing);

    QByteArray out(before.size() + bands * bandBytes + after.size(), '\0');
    uchar *data = reinterpret_cast<uchar *>(out.data());
    std::copy(before.begin(), before.end(), data);
    uchar *first = data + before.size();
    for (int b = 0; b < bands; ++b) {
        uchar *band = first + b * bandBytes;
        std::copy(header.begin(), header.end(), band);
        // The width replaces the two zeros of the header, low byte first: 384 becomes 0x80, 0x01.
        band[header.size() - 2] = uchar(w & 0xFF);
        band[header.size() - 1] = uchar(w >> 8);
        band[bandBytes - 1] = EscPos::LF;
    }
    std::copy(after.begin(), after.end(), first + bands * bandBytes);

    switch (src.format()) {
    case QImage::Format_RGB32:
        escPosFillBands<QImage::Format_RGB32>(src, first, bandBytes, int(header.size()));
        break;
    case QImage::Format_ARGB32_Premultiplied:
        escPosFillBands<QImage::Format_ARGB32_Premultiplied>(src, first, bandBytes, int(header.size()));
        break;
    default:
        escPosFillBands<QImage::Format_ARGB32>(src, first, bandBytes, int(header.size()));
    }
    return out;
}

#include "core/PrintFormat.h"

namespace {

const QChar kLineFeed = QLatin1Char('\n');

// Lines are joined with line feeds; a layout never hands back a trailing one.
QString withoutFinalFeeds(QString text)
{
    while (text.endsWith(kLineFeed))
        text.chop(1);
    return text;
}

// Columns of an item row: name, quantity, rate (0: no rate column) and amount.
struct ItemWidths {
    int name, qty, rate, amount;
};

// Without a rate the name and quantity widen; 58 mm paper never prints the rate; on 79 mm the
// columns with a rate leave the last character free.
ItemWidths itemWidths(int lineWidth, bool withRate)
{
    switch (lineWidth) {
    case PrintFormat::width58:
        return {16, 5, 0, 9};
    case PrintFormat::width79:
        return withRate ? ItemWidths {20, 4, 8, 8} : ItemWidths {24, 8, 0, 9};
    case PrintFormat::width80:
        return withRate ? ItemWidths {28, 4, 8, 8} : ItemWidths {31, 8, 0, 9};
    default:
        return withRate ? ItemWidths {19, 4, 7, 7} : ItemWidths {21, 8, 0, 8};
    }
}

struct ItemColumn {
    QStringList pieces;
    int width;
    const char *align;
};

// Pieces of at most `width` characters; a piece that would end inside a hyphenated part ends
// after its last hyphen instead ("996331-" then "Margherita", not "996331-Margherit" then "a").
QStringList cutAfterHyphens(const QString &text, int width)
{
    QStringList pieces;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype length = qMin<qsizetype>(width, text.size() - at);
        const qsizetype end = at + length;
        if (end < text.size() && text.at(end - 1) != u'-' && text.at(end) != u' ') {
            const qsizetype hyphen = text.lastIndexOf(u'-', end - 1);
            if (hyphen >= at)
                length = hyphen - at + 1;
        }
        pieces << text.mid(at, length);
        at += length;
    }
    if (pieces.isEmpty())
        pieces << QString();
    return pieces;
}

} // namespace

PrintFormat::PrintFormat(QObject *context)
    : m_context(context)
{ }

void PrintFormat::setPaperSize(const QString &paperSize)
{
    if (paperSize == QLatin1String("80mm"))
        m_w = width80;
    else if (paperSize == QLatin1String("58mm"))
        m_w = width58;
    else if (paperSize == QLatin1String("79mm"))
        m_w = width79;
    else
        m_w = defaultWidth;
}

QString PrintFormat::setLength(const QString &text, int width, const QString &align)
{
    if (text.size() >= width)
        return text.left(qMax(0, width));
    const qsizetype missing = width - text.size();
    if (align == QLatin1String("center")) {
        const qsizetype left = missing - missing / 2;
        return QString(left, QLatin1Char(' ')) + text + QString(missing - left, QLatin1Char(' '));
    }
    if (align == QLatin1String("right"))
        return QString(missing, QLatin1Char(' ')) + text;
    return text + QString(missing, QLatin1Char(' '));
}

QString PrintFormat::repeat(const QString &text, int count)
{
    return count > 0 ? text.repeated(count) : QString();
}

QStringList PrintFormat::cut(const QString &text, int width)
{
    width = qMax(1, width);
    QStringList pieces;
    for (qsizetype at = 0; at < text.size(); at += width)
        pieces << text.mid(at, width);
    if (pieces.isEmpty())
        pieces << QString();
    return pieces;
}

QStringList PrintFormat::splitTxt(const QString &text, int width)
{
    const int n = qMax(1, width);
    QStringList pieces;
    for (const QString &bare : text.split(QLatin1Char(' '))) {
        const QString word = bare + QLatin1Char(' ');
        if (word.size() <= n) {
            if (pieces.isEmpty() || pieces.last().size() + word.size() > n)
                pieces << word;
            else
                pieces.last() += word;
            continue;
        }
        // A word longer than the line fills the last piece first when that has room.
        const bool joined = !pieces.isEmpty() && pieces.last().size() < n;
        const QStringList parts = cutAfterHyphens(joined ? pieces.last() + QLatin1Char(' ') + word : word, n);
        if (joined)
            pieces.removeLast();
        pieces += parts;
    }
    return pieces;
}

QStringList PrintFormat::splitTxt1(const QString &text) const
{
    return splitTxt(text, m_w);
}

QString PrintFormat::padLine2(const QString &label, const QString &value) const
{
    const qsizetype l = label.size();
    const qsizetype v = value.size();
    const auto oneLine = [&](int width) {
        if (label.isEmpty() || value.isEmpty())
            return label + value;
        return label + QString(width - l - v, QLatin1Char(' ')) + value;
    };
    const auto centredPieces = [&] {
        QStringList lines;
        for (const QString &piece : cut(label, m_w))
            lines << centred(piece);
        return lines.join(kLineFeed);
    };

    if (m_w == width58) {
        if (l + v <= width58 - 1)
            return withoutFinalFeeds(oneLine(width58));
        if (l > width58 && value.isEmpty())
            return withoutFinalFeeds(centredPieces());
        if (label.isEmpty())
            return withoutFinalFeeds(value);
        const QString shown = l + v == width58 ? QLatin1Char(' ') + value : value;
        return withoutFinalFeeds(label + kLineFeed + shown);
    }
    // A label and a value that fill the line exactly would run together: they need a blank.
    const bool fits = label.isEmpty() || value.isEmpty() ? l + v <= m_w : l + v < m_w;
    if (fits)
        return withoutFinalFeeds(oneLine(m_w));
    if (l <= m_w)
        return withoutFinalFeeds(label + kLineFeed + value);
    // A label longer than the line: its centred pieces, and the value below them so no amount is lost.
    QString out = centredPieces();
    if (!value.isEmpty())
        out += kLineFeed + value;
    return withoutFinalFeeds(out);
}

QString PrintFormat::padLine3(const QString &label, const QString &value) const
{
    if (m_w != width58)
        return withoutFinalFeeds(label + setLength(value, 15, QStringLiteral("right")));
    if (label.size() + value.size() > 14)
        return padLine2(label, value);
    // The row fits the double-size line, so a value wider than its 8 places keeps every character.
    return withoutFinalFeeds(label + setLength(value, qMax<int>(8, value.size()), QStringLiteral("right")));
}

QString PrintFormat::padLine4(const QString &text) const
{
    const bool lines = text.contains(kLineFeed);
    if (!lines && text.size() <= m_w)
        return withoutFinalFeeds(text);
    QStringList out;
    for (const QString &line : text.split(kLineFeed)) {
        if (line.size() <= m_w) {
            out << centred(line);
            continue;
        }
        for (const QString &piece : splitTxt1(line))
            out << centred(piece);
    }
    return withoutFinalFeeds(out.join(kLineFeed));
}

QString PrintFormat::alignLeft(const QString &text) const
{
    const QString left = QStringLiteral("left");
    QStringList out;
    if (text.contains(kLineFeed)) {
        for (const QString &line : text.trimmed().split(kLineFeed)) {
            if (line.size() <= m_w) {
                out << setLength(line, m_w, left);
                continue;
            }
            for (const QString &piece : cut(line, m_w))
                out << setLength(piece, m_w, left);
        }
    } else {
        for (const QString &piece : cut(text, m_w))
            out << setLength(piece, m_w, left);
    }
    return withoutFinalFeeds(out.join(kLineFeed));
}

QString PrintFormat::divider() const
{
    return repeat(QStringLiteral("-"), m_w == width58 ? width58 : 34);
}

QString PrintFormat::padLine1(const QString &name, const QString &qty, const QString &rate, const QString &amount) const
{
    const QString quantity = QLatin1Char(' ') + qty;
    const ItemWidths w = itemWidths(m_w, !rate.isEmpty());
    QList<ItemColumn> columns;
    columns << ItemColumn {name.size() <= w.name ? QStringList {name} : splitTxt(name, w.name), w.name, "left"};
    columns << ItemColumn {cut(quantity, w.qty), w.qty, "left"};
    if (w.rate > 0)
        columns << ItemColumn {cut(rate, w.rate), w.rate, "right"};
    columns << ItemColumn {cut(amount, w.amount), w.amount, "right"};

    qsizetype lines = 1;
    for (const ItemColumn &c : std::as_const(columns))
        lines = qMax(lines, c.pieces.size());
    QStringList out;
    for (qsizetype i = 0; i < lines; ++i) {
        QString line;
        for (const ItemColumn &c : std::as_const(columns))
            line += i < c.pieces.size() ? setLength(c.pieces.at(i), c.width, QLatin1String(c.align))
                                        : QString(c.width, QLatin1Char(' '));
        out << line;
    }
    return withoutFinalFeeds(out.join(kLineFeed));
}

namespace PrintSize {

int val(PrintFormat::Size size)
{
    return int(size);
}

QString text(PrintFormat::Size size)
{
    static const char *const names[] = {"medium", "bold", "boldMedium", "boldLarge", "extraLarge"};
    return QStringLiteral("Size.") + QLatin1String(names[int(size)]);
}

} // namespace PrintSize

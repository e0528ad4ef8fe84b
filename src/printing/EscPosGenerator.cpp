/*
 * Builds the byte stream for a receipt printer and remembers which style and code table the
 * printer was last given, so that a command goes out only when something changes. Text passes
 * through printable(), directly in row() and through encode() elsewhere, before it joins the
 * output, and styleChanges() adds the commands for the difference between the wanted style and the
 * remembered one. The bytes have to reach the printer in the order of the calls, because each
 * result relies on the earlier ones having arrived. Rows are laid out by dot positions worked out
 * from the paper width.
 */
#include "printing/EscPosGenerator.h"

#include <QStringList>
#include <algorithm>

// Any name other than "default" gives nullopt, so the caller has to be ready for a missing
// profile.
std::optional<EscPosGenerator::Profile> EscPosGenerator::Profile::load(const QString &name)
{
    // Font A, the code tables every ESC/POS receipt printer has.
    if (name == QLatin1String("default")) {
        Profile p;
        p.name = name;
        p.codePages = {{0, QStringLiteral("CP437")}, {2, QStringLiteral("CP850")}, {16, QStringLiteral("CP1252")},
            {19, QStringLiteral("CP858")}};
        // Table 16 is CP1252, which matches Latin-1 from 0xA0 to 0xFF, the only codes above ASCII
        // that printable() lets through.
        p.latin1Table = 16;
        return p;
    }
    return std::nullopt;
}

EscPosGenerator::EscPosGenerator(Paper paper, Profile profile, int spacing)
    : m_paper(paper)
    , m_profile(std::move(profile))
    , m_spacing(qMax(0, spacing))
{ }

int EscPosGenerator::paperDots() const
{
    return m_paper == Paper::mm58 ? EscPos::paper58Dots : EscPos::paper80Dots;
}

QByteArray EscPosGenerator::reset()
{
    // After the command the printer is at its defaults, which a default Style describes, so the
    // next text sends only what differs from that. The code table is selected again with the next
    // text.
    m_style = Style {};
    m_codeTableSet = false;
    return EscPos::bytes(EscPos::Command::Init);
}

QByteArray EscPosGenerator::styleChanges(const Style &style)
{
    QByteArray out;
    // Until a style is known all four commands are sent, whatever the wanted style is.
    const bool known = m_style.has_value();
    if (!known || m_style->fontB != style.fontB)
        out += EscPos::bytes(EscPos::Command::Font, {std::uint8_t(style.fontB ? 1 : 0)});
    if (!known || m_style->align != style.align)
        out += EscPos::bytes(EscPos::Command::Align, {std::uint8_t(style.align)});
    if (!known || m_style->bold != style.bold)
        out += EscPos::bytes(EscPos::Command::Bold, {std::uint8_t(style.bold ? 1 : 0)});
    if (!known || m_style->width != style.width || m_style->height != style.height) {
        // Size takes both factors in one byte, width less one in the high half and height less one
        // in the low: double width alone gives 0x10, both doubled 0x11.
        const int w = std::clamp(style.width, 1, 2) - 1;
        const int h = std::clamp(style.height, 1, 2) - 1;
        out += EscPos::bytes(EscPos::Command::Size, {std::uint8_t((w << 4) | h)});
    }
    m_style = style;
    return out;
}

QByteArray EscPosGenerator::codeTable()
{
    if (m_codeTableSet)
        return {};
    m_codeTableSet = true;
    return EscPos::bytes(EscPos::Command::CodeTable, {std::uint8_t(m_profile.latin1Table)});
}

QByteArray EscPosGenerator::setStyles(const Style &style)
{
    return styleChanges(style);
}

QByteArray EscPosGenerator::text(const QString &text, const Style &style)
{
    QByteArray out = codeTable();
    out += styleChanges(style);
    out += encode(text);
    out += char(EscPos::LF);
    return out;
}

// The widths are checked before any byte is built or any style remembered, so a refused row leaves
// the generator as it was. An empty list sums to 0 and is refused too.
std::optional<QByteArray> EscPosGenerator::row(const QList<Column> &columns)
{
    int total = 0;
    for (const Column &c : columns) {
        if (c.width < 1 || c.width > 12)
            return std::nullopt;
        total += c.width;
    }
    if (total != 12)
        return std::nullopt;

    struct Cell {
        int start;
        int room; // dots the text may take
        QStringList pieces;
    };
    QList<Cell> cells;
    qsizetype lines = 1;
    int twelfths = 0;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const Column &c = columns[i];
        // Each start comes from the running sum of twelfths, not from adding up rounded widths, so
        // rounding does not pile up. If the paper had 576 dots, two columns of 6 would start at 0
        // and 288.
        const int start = paperDots() * twelfths / 12;
        twelfths += c.width;
        const bool last = i == columns.size() - 1;
        const int room = paperDots() * twelfths / 12 - start - (last ? 0 : m_spacing);
        const int charWidth = EscPos::charDots * std::clamp(c.style.width, 1, 2);
        // At least one character a piece, or the loop below would never advance in a cell narrower
        // than a character.
        const int fits = qMax(1, room / charWidth);
        QString t = printable(c.text);
        // A line feed or tab inside a cell would move the print position away from its column.
        t.replace(u'\n', u' ').replace(u'\t', u' ');
        Cell cell {start, room, {}};
        // With room for 5 characters "Hello world" becomes "Hello" and "world"; the cut is by
        // count, not at words.
        for (qsizetype at = 0; at < t.size();) {
            // A continued cell does not start with the blank it was broken at.
            if (at > 0 && t[at] == u' ')
                ++at;
            if (at >= t.size())
                break;
            cell.pieces << t.mid(at, fits);
            at += fits;
        }
        lines = qMax(lines, cell.pieces.size());
        cells << cell;
    }

    QByteArray out = codeTable();
    for (qsizetype line = 0; line < lines; ++line) {
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const Cell &cell = cells[i];
            if (line >= cell.pieces.size())
                continue;
            Style style = columns[i].style;
            const int textDots = int(cell.pieces[line].size()) * EscPos::charDots * std::clamp(style.width, 1, 2);
            int pos = cell.start;
            // Alignment is done by shifting the start: 100 dots of text in a room of 288 move by
            // 188 to the right, or by 94 when centred.
            if (style.align == Align::Right)
                pos += qMax(0, cell.room - textDots);
            else if (style.align == Align::Center)
                pos += qMax(0, (cell.room - textDots) / 2);
            // Positions count from the left margin: the line itself stays left-aligned.
            style.align = Align::Left;
            out += styleChanges(style);
            // The position goes low byte first: 300 is sent as 0x2C, 0x01.
            out += EscPos::bytes(EscPos::Command::Position, {std::uint8_t(pos & 0xFF), std::uint8_t(pos >> 8)});
            out += cell.pieces[line].toLatin1();
        }
        out += char(EscPos::LF);
    }
    return out;
}

QByteArray EscPosGenerator::hr()
{
    // The default style matters here, since charsPerLine() counts characters of normal width.
    return text(QString(charsPerLine(), u'-'), Style {});
}

QByteArray EscPosGenerator::feed(int lines)
{
    QByteArray out;
    // The count is a single byte, so 300 lines go out as 255 and 45; zero or less gives no bytes.
    while (lines > 0) {
        const int n = qMin(lines, 255);
        out += EscPos::bytes(EscPos::Command::Feed, {std::uint8_t(n)});
        lines -= n;
    }
    return out;
}

QByteArray EscPosGenerator::cut()
{
    return feed(EscPos::cutFeedLines) + EscPos::bytes(EscPos::Command::Cut, {EscPos::fullCut});
}

QByteArray EscPosGenerator::pulse(EscPos::Pin pin) const
{
    const std::uint8_t m = pin == EscPos::Pin::Pin2 ? EscPos::pin2Code : EscPos::pin5Code;
    return EscPos::bytes(EscPos::Command::Pulse, {m, EscPos::pulseOn, EscPos::pulseOff});
}

QByteArray EscPosGenerator::image(const QImage &picture)
{
    QByteArray bands = bitImage(picture, paperDots());
    if (bands.isEmpty())
        return {};
    // Only the alignment changes; it is remembered, so a left-aligned text afterwards sends its
    // own Align command.
    Style centred = m_style.value_or(Style {});
    centred.align = Align::Center;
    return styleChanges(centred) + bands;
}

QString EscPosGenerator::printable(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A surrogate pair is one character and gives one "?"; a lone half ends in the last branch
        // and gives one as well.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
            out += u'?';
        } else if (c == u'\n' || c == u'\t') {
            out += QChar(c);
        } else if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            // Controls would reach the printer as commands (drawer, cut, memory writes).
            continue;
        } else if (c <= 0xFF) {
            out += QChar(c);
        } else {
            out += u'?';
        }
    }
    return out;
}

QByteArray EscPosGenerator::encode(const QString &text)
{
    return printable(text).toLatin1();
}

/*
 * Turns a printer byte stream into a list of events in one forward pass, then offers queries over
 * that list. The pass keeps a cursor, the current style, one open text line and one open picture;
 * printable bytes extend the line, and image bands extend the picture. Either is turned into an
 * event only when something that cannot belong to it arrives, or at the end of the input. Style
 * changes and positioning make no event of their own and show only in the text events.
 */
#include "EscPosDecoder.h"

#include "printing/EscPosCommands.h"

#include <QColor>

namespace {

using Command = EscPos::Command;

// State of a single pass. It holds a reference to the bytes, so they must outlive it. Each handler
// called from run() moves m_at past what it consumed, by at least one byte, which is what ends the
// loop.
class DecodeRun
{
public:
    explicit DecodeRun(const QByteArray &bytes)
        : m_bytes(bytes)
    { }

    QList<EscPosDecoder::Event> run()
    {
        while (m_at < m_bytes.size()) {
            const auto b = std::uint8_t(m_bytes[m_at]);
            if (b == EscPos::ESC || b == EscPos::GS || b == EscPos::FS || b == EscPos::DLE)
                command();
            else if (b == EscPos::LF)
                lineFeed();
            else if (b == EscPos::HT)
                character(u'\t', 1);
            else if (b < 0x20 || b == 0x7F)
                unknown(1);
            else
                character(charOf(b), 1);
        }
        // Input may stop without a last line feed, so whatever is still open is flushed here.
        endPicture();
        endLine(false);
        return m_events;
    }

private:
    using Event = EscPosDecoder::Event;
    using Kind = EscPosDecoder::Kind;

    QChar charOf(std::uint8_t b) const
    {
        // With table 16 selected, 0xE9 reads as U+00E9; under table 0 the same byte becomes the
        // replacement character.
        if (b < 0x80)
            return QChar(b);
        // The terminal selects the table whose upper half is Latin-1; anything else is unread.
        if (m_codeTable == 16 && b >= 0xA0)
            return QChar(b);
        return QChar(QChar::ReplacementCharacter);
    }

    void add(Event e) { m_events << std::move(e); }

    void simple(Kind kind, int value, qsizetype length)
    {
        Event e;
        e.kind = kind;
        e.value = value;
        e.bytes = m_bytes.mid(m_at, length);
        add(e);
        m_at += length;
    }

    void unknown(qsizetype length)
    {
        endPicture();
        simple(Kind::Unknown, 0, qMin(length, m_bytes.size() - m_at));
    }

    void character(QChar c, qsizetype length)
    {
        endPicture();
        if (!m_lineOpen) {
            m_lineOpen = true;
            // The style is taken at the line's first character; a change later in the line does
            // not alter the event, though its width still counts in m_x.
            m_lineStyle = m_style;
        }
        m_line += c;
        m_x += EscPos::charDots * m_style.width;
        m_at += length;
    }

    // With `always`, a line feed on an empty line still yields an empty Text event, as paper would
    // advance. Other callers pass false and flush only a line that was begun.
    void endLine(bool always)
    {
        if (!m_lineOpen && !always)
            return;
        Event e;
        e.kind = Kind::Text;
        e.text = m_line;
        e.style = m_lineOpen ? m_lineStyle : m_style;
        add(e);
        m_line.clear();
        m_lineOpen = false;
        m_x = 0;
    }

    void lineFeed()
    {
        // The first line feed after a band belongs to the picture and makes no event. A second one
        // closes the picture and counts as a blank line.
        if (m_picture.bands > 0 && m_bandEnded == false) {
            // The line feed that prints a band.
            m_bandEnded = true;
            ++m_at;
            return;
        }
        endPicture();
        endLine(true);
        ++m_at;
    }

    void endPicture()
    {
        if (m_picture.bands == 0)
            return;
        Event e;
        e.kind = Kind::Picture;
        e.picture = m_picture;
        e.picture.dots = QImage(m_picture.width, m_picture.bands * EscPos::bandDots, QImage::Format_RGB32);
        e.picture.dots.fill(Qt::white);
        for (int band = 0; band < m_picture.bands; ++band) {
            const QByteArray &data = m_bandData[band];
            for (int x = 0; x < m_picture.width && 3 * x + 2 < data.size(); ++x)
                for (int dot = 0; dot < EscPos::bandDots; ++dot)
                    if (std::uint8_t(data[3 * x + dot / 8]) & (0x80 >> (dot % 8)))
                        e.picture.dots.setPixel(x, band * EscPos::bandDots + dot, qRgb(0, 0, 0));
        }
        m_picture = {};
        m_bandData.clear();
        add(e);
    }

    void command()
    {
        if (m_at + 1 >= m_bytes.size()) {
            unknown(1);
            return;
        }
        const auto prefix = std::uint8_t(m_bytes[m_at]);
        const auto code = std::uint8_t(m_bytes[m_at + 1]);
        const EscPos::CommandDef *def = EscPos::find(prefix, code);
        if (!def) {
            unknown(2);
            return;
        }
        const qsizetype length = 2 + def->parameters;
        // A command cut off by the end of the input becomes one Unknown event with all the
        // remaining bytes.
        if (m_at + length > m_bytes.size()) {
            unknown(m_bytes.size() - m_at);
            return;
        }
        auto p = [&](int i) { return std::uint8_t(m_bytes[m_at + 2 + i]); };
        // These two may stand between the bands of one picture, so they leave it open; other known
        // commands end it.
        if (def->command != Command::BitImage && def->command != Command::Position)
            endPicture();
        switch (def->command) {
        case Command::Init:
            endLine(false);
            m_style = {};
            m_codeTable = 0;
            simple(Kind::Init, 0, length);
            return;
        case Command::Align:
            // The argument may be a number or its ASCII digit: 1 and '1' (49) both give 1.
            m_style.align = p(0) % 48;
            break;
        case Command::Bold:
            m_style.bold = p(0) & 1;
            break;
        case Command::Size:
            // The high nibble holds width less one, the low nibble height less one: 0x10 gives
            // width 2, height 1.
            m_style.width = ((p(0) >> 4) & 7) + 1;
            m_style.height = (p(0) & 7) + 1;
            break;
        case Command::Font:
            m_style.fontB = p(0) & 1;
            break;
        case Command::CodeTable:
            m_codeTable = p(0);
            simple(Kind::CodeTable, p(0), length);
            return;
        case Command::Feed:
            endLine(false);
            simple(Kind::Feed, p(0), length);
            return;
        case Command::Cut:
            endLine(false);
            simple(Kind::Cut, p(0), length);
            return;
        case Command::Pulse:
            simple(Kind::Pulse, (p(0) == 0 || p(0) == EscPos::pin2Code) ? 2 : 5, length);
            return;
        case Command::LineSpacing:
            simple(Kind::LineSpacing, p(0), length);
            return;
        case Command::DefaultLineSpacing:
            simple(Kind::DefaultLineSpacing, 0, length);
            return;
        case Command::Position:
            // The low byte comes first: 44, 1 means 44 + 256 = 300 dots.
            position(p(0) + 256 * p(1));
            break;
        case Command::BitImage:
            band(p(0), p(1) + 256 * p(2), length);
            return;
        }
        // Reached only by the cases that break, which make no event; the others have already moved
        // m_at.
        m_at += length;
    }

    // Fills the gap with blanks of one normal character each. If charDots were 12, going from 24
    // to 65 would add three blanks (36, 48, 60) and leave m_x at 65. A target to the left adds
    // nothing and does not move m_x back.
    void position(int dots)
    {
        if (!m_lineOpen) {
            m_lineOpen = true;
            m_lineStyle = m_style;
        }
        while (m_x + EscPos::charDots <= dots) {
            m_line += u' ';
            m_x += EscPos::charDots;
        }
        m_x = qMax(m_x, dots);
    }

    void band(std::uint8_t mode, int columns, qsizetype length)
    {
        // The image data follows the parameters and is not part of `length`, so its size is worked
        // out and checked separately.
        const qsizetype data = qsizetype(columns) * EscPos::bytesPerColumn(mode);
        if (m_at + length + data > m_bytes.size()) {
            unknown(m_bytes.size() - m_at);
            return;
        }
        endLine(false);
        // A band joins the open picture only if it has the same width and a line feed ended the
        // band before it; otherwise it starts a new picture.
        if (m_picture.bands > 0 && (m_picture.width != columns || !m_bandEnded))
            endPicture();
        m_picture.width = columns;
        ++m_picture.bands;
        m_bandData << m_bytes.mid(m_at + length, data);
        m_bandEnded = false;
        m_at += length + data;
    }

    const QByteArray &m_bytes;
    qsizetype m_at = 0;
    QList<Event> m_events;
    EscPosDecoder::Style m_style;
    EscPosDecoder::Style m_lineStyle;
    int m_codeTable = 0;
    QString m_line;
    bool m_lineOpen = false;
    int m_x = 0;
    EscPosDecoder::Picture m_picture;
    QList<QByteArray> m_bandData;
    // Whether the last band has had its line feed; it matters only while a picture is open.
    bool m_bandEnded = true;
};

} // namespace

EscPosDecoder EscPosDecoder::decode(const QByteArray &bytes)
{
    EscPosDecoder d;
    d.events = DecodeRun(bytes).run();
    return d;
}

QList<EscPosDecoder::Event> EscPosDecoder::all(Kind kind) const
{
    QList<Event> out;
    for (const Event &e : events)
        if (e.kind == kind)
            out << e;
    return out;
}

int EscPosDecoder::count(Kind kind) const
{
    return int(all(kind).size());
}

QStringList EscPosDecoder::lines() const
{
    QStringList out;
    for (const Event &e : all(Kind::Text))
        out << e.text;
    return out;
}

QList<int> EscPosDecoder::pulses() const
{
    QList<int> out;
    for (const Event &e : all(Kind::Pulse))
        out << e.value;
    return out;
}

QList<EscPosDecoder::Picture> EscPosDecoder::pictures() const
{
    QList<Picture> out;
    for (const Event &e : all(Kind::Picture))
        out << e.picture;
    return out;
}

QList<EscPosDecoder::Kind> EscPosDecoder::kinds() const
{
    QList<Kind> out;
    for (const Event &e : events)
        out << e.kind;
    return out;
}

QString EscPosDecoder::describe() const
{
    static const char *const aligns[] = {"left", "centre", "right"};
    QStringList out;
    for (const Event &e : events) {
        switch (e.kind) {
        case Kind::Text: {
            QStringList marks;
            if (e.style.bold)
                marks << QStringLiteral("bold");
            // The range check keeps the index inside the three names, since the decoded align can
            // be as high as 47. Left is the default and goes unmarked.
            if (e.style.align > 0 && e.style.align < 3)
                marks << QLatin1String(aligns[e.style.align]);
            if (e.style.width > 1 || e.style.height > 1)
                marks << QStringLiteral("%1x%2").arg(e.style.width).arg(e.style.height);
            // A bold, centred, double-width "Total" reads: Total    {bold centre 2x1}.
            out << (marks.isEmpty() ? e.text : e.text + QStringLiteral("    {") + marks.join(u' ') + u'}');
            break;
        }
        case Kind::Init:
            out << QStringLiteral("[init]");
            break;
        case Kind::Feed:
            out << QStringLiteral("[feed %1]").arg(e.value);
            break;
        case Kind::Cut:
            out << QStringLiteral("[cut]");
            break;
        case Kind::Pulse:
            out << QStringLiteral("[drawer pin %1]").arg(e.value);
            break;
        case Kind::Picture:
            out << QStringLiteral("[picture %1 x %2 dots, %3 bands]")
                       .arg(e.picture.width)
                       .arg(e.picture.bands * EscPos::bandDots)
                       .arg(e.picture.bands);
            break;
        // Settings that print nothing are left out of the description, though they stay in events.
        case Kind::LineSpacing:
        case Kind::DefaultLineSpacing:
        case Kind::CodeTable:
            break;
        case Kind::Unknown:
            out << QStringLiteral("[unknown %1]").arg(QString::fromLatin1(e.bytes.toHex(' ')));
            break;
        }
    }
    return out.join(u'\n');
}

#pragma once

#include "printing/EscPosCommands.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

// ESC/POS bytes for receipt printers: styled text, rows of columns, rules, feeds, the cut, drawer
// pulses and bit images. Text goes out in Latin-1 with its code table; every command byte comes
// from here, never from the text.
class EscPosGenerator
{
public:
    enum class Paper { mm58, mm80 };
    enum class Align { Left, Center, Right };

    struct Style {
        bool bold = false;
        Align align = Align::Left;
        int height = 1; // 1 or 2
        int width = 1; // 1 or 2
        bool fontB = false; // the narrower font (9 by 17 dots) instead of font A
        bool operator==(const Style &) const = default;
    };

    // One cell of a row: `width` twelfths of the line.
    struct Column {
        QString text;
        int width = 12;
        Style style;
    };

    // What a printer model offers; only the code tables are used.
    struct Profile {
        QString name;
        QMap<int, QString> codePages;
        int latin1Table = 0; // the table whose upper half is Latin-1

        // The built-in profiles; "default" always exists.
        static std::optional<Profile> load(const QString &name = QStringLiteral("default"));
    };

    // `spacing`: dots left free between the columns of a row.
    EscPosGenerator(Paper paper, Profile profile, int spacing = 5);

    Paper paper() const { return m_paper; }
    int spacing() const { return m_spacing; }
    int paperDots() const;
    int charsPerLine() const { return paperDots() / EscPos::charDots; }

    // The initialise command; the printer forgets its styles, so the generator does too.
    QByteArray reset();
    // Sets the styles that the following output starts from.
    QByteArray setStyles(const Style &style);
    // The text and a line feed.
    QByteArray text(const QString &text, const Style &style);
    QByteArray text(const QString &text) { return this->text(text, Style()); }
    // Columns whose widths sum to 12; a text wider than its cell goes on further lines of that
    // cell. nullopt when the widths do not sum to 12.
    std::optional<QByteArray> row(const QList<Column> &columns);
    // A full line of "-".
    QByteArray hr();
    QByteArray feed(int lines);
    // Feeds the printed part past the knife, then a full cut.
    QByteArray cut();
    QByteArray pulse(EscPos::Pin pin) const;
    // The picture centred, as bit-image bands.
    QByteArray image(const QImage &picture);

    // The picture as bit-image bands between the line spacing of images and the default:
    // thresholded at mid-grey, transparent as paper, scaled down only when wider than `maxDots`.
    static QByteArray bitImage(const QImage &picture, int maxDots);
    // Printable Latin-1: control characters but LF and HT are dropped (CR LF becomes LF), DEL
    // too, and a character without a Latin-1 form becomes "?".
    static QString printable(const QString &text);
    static QByteArray encode(const QString &text);

private:
    QByteArray styleChanges(const Style &style);
    QByteArray codeTable();

    Paper m_paper;
    Profile m_profile;
    int m_spacing;
    // What the printer is known to be set to; unknown until first set.
    std::optional<Style> m_style;
    bool m_codeTableSet = false;
};

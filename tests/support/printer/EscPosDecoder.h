#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// Reads ESC/POS output back by the terminal's command table, as a printer would take it: text
// lines with their styles, feeds, cuts, drawer pulses, pictures, and every byte that is no known
// command or printable character.
class EscPosDecoder
{
public:
    struct Style {
        bool bold = false;
        int align = 0; // 0 left, 1 centre, 2 right
        int width = 1;
        int height = 1;
        bool fontB = false;
        bool operator==(const Style &) const = default;
    };

    struct Picture {
        int width = 0; // dots
        int bands = 0; // of 24 dots
        QImage dots; // width by 24 * bands; black where a dot prints
    };

    struct Event {
        enum class Kind { Init, Text, Feed, Cut, Pulse, Picture, LineSpacing, DefaultLineSpacing, CodeTable, Unknown };
        Kind kind = Kind::Unknown;
        QString text; // Text: the line, its positions filled with blanks
        Style style; // Text: the styles the line started with
        int value = 0; // Feed lines, Pulse pin (2 or 5), LineSpacing dots, CodeTable, Cut mode
        Picture picture;
        QByteArray bytes; // the command's bytes
    };
    using Kind = Event::Kind;

    static EscPosDecoder decode(const QByteArray &bytes);

    QList<Event> events;

    QList<Event> all(Kind kind) const;
    int count(Kind kind) const;
    QStringList lines() const;
    QList<int> pulses() const;
    QList<Picture> pictures() const;
    QList<Kind> kinds() const;
    // One line per event, for people: texts as printed, commands in brackets.
    QString describe() const;
};

#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <initializer_list>

// The ESC/POS commands the terminal sends, with the number of parameter bytes each takes. The
// generator builds its output from this table and a reader of printer output can parse by it.
namespace EscPos {

inline constexpr std::uint8_t ESC = 0x1B;
inline constexpr std::uint8_t GS = 0x1D;
inline constexpr std::uint8_t FS = 0x1C;
inline constexpr std::uint8_t DLE = 0x10;
inline constexpr std::uint8_t LF = 0x0A;
inline constexpr std::uint8_t HT = 0x09;

enum class Command {
    Init, // ESC @
    Align, // ESC a n: 0 left, 1 centre, 2 right
    Bold, // ESC E n
    Size, // GS ! n: width multiplier - 1 in the high nibble, height multiplier - 1 in the low
    Font, // ESC M n: 0 font A (12 by 24 dots), 1 font B (9 by 17 dots)
    CodeTable, // ESC t n
    Feed, // ESC d n: print and feed n lines
    Cut, // GS V m
    Pulse, // ESC p m t1 t2: drawer kick on pin m, on t1, off t2 (2 ms units)
    LineSpacing, // ESC 3 n: n dots
    DefaultLineSpacing, // ESC 2
    BitImage, // ESC * m nL nH, then (nL + 256 nH) columns of bytesPerColumn(m)
    Position, // ESC $ nL nH: absolute print position in dots from the line start
};

struct CommandDef {
    Command command;
    std::uint8_t prefix;
    std::uint8_t code;
    int parameters;
};

inline constexpr std::array<CommandDef, 13> commands {{
    {Command::Init, ESC, '@', 0},
    {Command::Align, ESC, 'a', 1},
    {Command::Bold, ESC, 'E', 1},
    {Command::Size, GS, '!', 1},
    {Command::Font, ESC, 'M', 1},
    {Command::CodeTable, ESC, 't', 1},
    {Command::Feed, ESC, 'd', 1},
    {Command::Cut, GS, 'V', 1},
    {Command::Pulse, ESC, 'p', 3},
    {Command::LineSpacing, ESC, '3', 1},
    {Command::DefaultLineSpacing, ESC, '2', 0},
    {Command::BitImage, ESC, '*', 3},
    {Command::Position, ESC, '$', 2},
}};

inline constexpr const CommandDef *find(std::uint8_t prefix, std::uint8_t code)
{
    for (const CommandDef &c : commands)
        if (c.prefix == prefix && c.code == code)
            return &c;
    return nullptr;
}

inline constexpr const CommandDef &def(Command command)
{
    for (const CommandDef &c : commands)
        if (c.command == command)
            return c;
    return commands[0];
}

// The command with its parameters, which must be as many as the table says.
inline QByteArray bytes(Command command, std::initializer_list<std::uint8_t> parameters = {})
{
    const CommandDef &c = def(command);
    QByteArray out;
    out.reserve(2 + qsizetype(parameters.size()));
    out.append(char(c.prefix));
    out.append(char(c.code));
    for (std::uint8_t p : parameters)
        out.append(char(p));
    return out;
}

// Bit-image mode of 24-dot double density: three bytes a column, the top dot in the high bit.
inline constexpr std::uint8_t bitImage24 = 33;
inline constexpr int bandDots = 24;
inline constexpr int bytesPerColumn(std::uint8_t mode)
{
    return (mode == 32 || mode == 33) ? 3 : 1;
}

// Line spacing around bit images, in dots.
inline constexpr std::uint8_t imageLineSpacing = 16;

// Drawer pins and the pulse times the drawers answer to.
enum class Pin { Pin2, Pin5 };
inline constexpr std::uint8_t pin2Code = '0';
inline constexpr std::uint8_t pin5Code = '1';
inline constexpr std::uint8_t pulseOn = 0x33;
inline constexpr std::uint8_t pulseOff = 0x30;

inline constexpr std::uint8_t fullCut = 0;
inline constexpr int cutFeedLines = 5;

// Width of one character of font A in dots; paper widths in dots at 203 dpi.
inline constexpr int charDots = 12;
inline constexpr int paper58Dots = 384;
inline constexpr int paper80Dots = 576;

} // namespace EscPos

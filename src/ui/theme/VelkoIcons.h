#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// The kit's icons, drawn as vectors so they stay sharp at any size and take any colour.
class VelkoIcons
{
public:
    enum Kind {
        Close,
        RadioOn,
        RadioOff,
        CheckOn,
        CheckOff,
        AddCircle,
        AddCircleOutline,
        RemoveCircleOutline,
        Search,
        Eye,
        EyeOff,
        Lock,
        ArrowDown,
        ArrowBack, // points left; mirror it for right-to-left
        TickCircle,
        Circle,
        Calendar,
        Clock,
        Phone,
        Wifi
    };
    static QPixmap pixmap(Kind kind, const QColor &color, int size, qreal dpr = 1.0);
    static QIcon icon(Kind kind, const QColor &color, int size);
};

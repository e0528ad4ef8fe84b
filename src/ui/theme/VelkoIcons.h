#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// The kit's icons, drawn as vectors so they stay sharp at any size and take any colour.
class VelkoIcons
{
public:
    // The tick and radio marks beside a label: their size and the gap before the text.
    static constexpr int MARK_SIZE = 24;
    static constexpr int MARK_GAP = 12;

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
        Wifi,
        List,
        Grid,
        Delete, // a waste bin, filled
        Check, // a bare tick
        ShoppingBag,
        Filter, // a funnel
        CloudOff, // a cloud struck through
        Cloud, // the server's orders
        MoreCircle, // three dots cut out of a filled circle
        Viewfinder, // a barcode inside four corner marks
        Person, // a head above shoulders
        Edit, // a pencil
        Moon, // a crescent
        Language, // a globe with its meridian and parallels
        Launch, // an arrow leaving a box: opens elsewhere
        Share, // three dots joined by two lines
        Print, // a printer with its sheet
        Settings, // a toothed wheel
        Mail, // an envelope
        Document // a sheet with its corner folded and three lines of text
    };
    static QPixmap pixmap(Kind kind, const QColor &color, int size, qreal dpr = 1.0);
    static QIcon icon(Kind kind, const QColor &color, int size);
};

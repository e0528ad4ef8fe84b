/*
 * Paints each icon from lines, arcs and filled shapes into a transparent pixmap. icon() asks
 * pixmap() for two densities, and pixmap() sets up the canvas before draw() picks the shape by
 * kind. Positions in draw() are fractions of the side s, so one set of numbers serves every size.
 * Each case starts with an outline pen and no brush, and changes them itself when it needs a
 * filled shape or a bolder stroke.
 */
#include "ui/theme/VelkoIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

void draw(QPainter &p, VelkoIcons::Kind kind, const QColor &c, qreal s)
{
    // At s = 24 the stroke is 2 units wide; the bolder marks below multiply it by 1.2 to 1.6.
    const qreal w = s / 12.0; // stroke width
    QPen pen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QRectF outer(s * 0.1, s * 0.1, s * 0.8, s * 0.8);
    const QPointF m(s / 2, s / 2);
    switch (kind) {
    case VelkoIcons::Close:
        p.setPen(QPen(c, w * 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * .25, s * .25), QPointF(s * .75, s * .75));
        p.drawLine(QPointF(s * .75, s * .25), QPointF(s * .25, s * .75));
        break;
    case VelkoIcons::RadioOn:
        // A stroke lies half on each side of its path, so the ring is drawn half a stroke further
        // in. Its outer edge then meets the edge of outer, and rings and filled discs look equally
        // large.
        p.drawEllipse(outer.adjusted(w / 2, w / 2, -w / 2, -w / 2));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // At s = 24 the dot's radius is 4.8 and the ring's inner edge lies at 7.6, which leaves a
        // gap of 2.8.
        p.drawEllipse(m, s * 0.2, s * 0.2);
        break;
    case VelkoIcons::RadioOff:
    case VelkoIcons::Circle:
        p.drawEllipse(outer.adjusted(w / 2, w / 2, -w / 2, -w / 2));
        break;
    case VelkoIcons::CheckOn: {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(outer, s * .08, s * .08);
        p.setPen(QPen(Qt::white, w * 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(s * .28, s * .52);
        tick.lineTo(s * .43, s * .67);
        tick.lineTo(s * .72, s * .36);
        // drawPath fills even an open path, as if its ends were joined, so the brush is cleared to
        // leave only the stroke of the tick.
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
        break;
    }
    case VelkoIcons::CheckOff:
        p.drawRoundedRect(outer.adjusted(w / 2, w / 2, -w / 2, -w / 2), s * .08, s * .08);
        break;
    case VelkoIcons::AddCircle:
    case VelkoIcons::TickCircle: {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(outer);
        // Cut the mark out so it shows the background colour beneath.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        // Clear mode erases whatever the pen covers, so the black never shows; only the pen's
        // width and caps matter.
        p.setPen(QPen(Qt::black, w * 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (kind == VelkoIcons::AddCircle) {
            p.drawLine(QPointF(s * .5, s * .3), QPointF(s * .5, s * .7));
            p.drawLine(QPointF(s * .3, s * .5), QPointF(s * .7, s * .5));
        } else {
            QPainterPath tick;
            tick.moveTo(s * .3, s * .52);
            tick.lineTo(s * .44, s * .65);
            tick.lineTo(s * .7, s * .38);
            p.drawPath(tick);
        }
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    }
    case VelkoIcons::AddCircleOutline:
    case VelkoIcons::RemoveCircleOutline:
        p.drawEllipse(outer.adjusted(w / 2, w / 2, -w / 2, -w / 2));
        p.drawLine(QPointF(s * .3, s * .5), QPointF(s * .7, s * .5));
        // Both kinds share the ring and the horizontal bar; the vertical one turns the minus into
        // a plus.
        if (kind == VelkoIcons::AddCircleOutline)
            p.drawLine(QPointF(s * .5, s * .3), QPointF(s * .5, s * .7));
        break;
    case VelkoIcons::Search:
        p.setPen(QPen(c, w * 1.2, Qt::SolidLine, Qt::RoundCap));
        // The lens is centred at .41 s with radius .25 s, so its edge on the diagonal is near .587
        // s, and the handle starting at .6 s touches it.
        p.drawEllipse(QRectF(s * .16, s * .16, s * .5, s * .5));
        p.drawLine(QPointF(s * .6, s * .6), QPointF(s * .84, s * .84));
        break;
    case VelkoIcons::Eye:
    case VelkoIcons::EyeOff: {
        QPainterPath eye;
        eye.moveTo(s * .08, s * .5);
        // A quadratic curve passes halfway between its chord and its control point: with ends at
        // .5 and control at .1 the lid peaks at .3 s, and the lower one mirrors it at .7 s.
        eye.quadTo(s * .5, s * .1, s * .92, s * .5);
        eye.quadTo(s * .5, s * .9, s * .08, s * .5);
        p.drawPath(eye);
        // The brush is set only after the outline is drawn, so the eye stays hollow and just the
        // pupil is filled.
        p.setBrush(c);
        p.drawEllipse(m, s * .12, s * .12);
        if (kind == VelkoIcons::EyeOff)
            p.drawLine(QPointF(s * .15, s * .15), QPointF(s * .85, s * .85));
        break;
    }
    case VelkoIcons::Lock:
        // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock, so this is
        // the upper half of the ellipse. It ends at mid-height, .12 + .22 = .34 s, where the two
        // straight sides take over.
        p.drawArc(QRectF(s * .3, s * .12, s * .4, s * .44), 0, 180 * 16);
        p.drawLine(QPointF(s * .3, s * .34), QPointF(s * .3, s * .45));
        p.drawLine(QPointF(s * .7, s * .34), QPointF(s * .7, s * .45));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(s * .2, s * .45, s * .6, s * .42), s * .06, s * .06);
        break;
    case VelkoIcons::ArrowDown: {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        QPolygonF tri;
        tri << QPointF(s * .28, s * .4) << QPointF(s * .72, s * .4) << QPointF(s * .5, s * .64);
        p.drawPolygon(tri);
        break;
    }
    case VelkoIcons::ArrowBack:
        p.setPen(QPen(c, w * 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(s * .22, s * .5), QPointF(s * .8, s * .5));
        p.drawPolyline(QPolygonF {QPointF(s * .48, s * .22), QPointF(s * .2, s * .5), QPointF(s * .48, s * .78)});
        break;
    case VelkoIcons::Calendar:
        p.drawRoundedRect(QRectF(s * .15, s * .22, s * .7, s * .62), s * .06, s * .06);
        p.drawLine(QPointF(s * .15, s * .4), QPointF(s * .85, s * .4));
        p.drawLine(QPointF(s * .33, s * .12), QPointF(s * .33, s * .28));
        p.drawLine(QPointF(s * .67, s * .12), QPointF(s * .67, s * .28));
        break;
    case VelkoIcons::Clock:
        p.drawEllipse(outer.adjusted(w / 2, w / 2, -w / 2, -w / 2));
        // The longer hand points to twelve and the shorter one roughly to four.
        p.drawLine(m, QPointF(s * .5, s * .28));
        p.drawLine(m, QPointF(s * .66, s * .6));
        break;
    case VelkoIcons::Phone: {
        QPainterPath ph;
        ph.moveTo(s * .3, s * .15);
        ph.lineTo(s * .42, s * .35);
        ph.lineTo(s * .35, s * .45);
        ph.quadTo(s * .45, s * .6, s * .58, s * .67);
        ph.lineTo(s * .67, s * .6);
        ph.lineTo(s * .85, s * .72);
        ph.quadTo(s * .75, s * .92, s * .6, s * .85);
        ph.quadTo(s * .25, s * .65, s * .15, s * .35);
        ph.quadTo(s * .12, s * .2, s * .3, s * .15);
        // The path ends where it began, so it is already closed. The outline pen stays on, which
        // makes the handset half a stroke fatter than its path and rounds its corners.
        p.setBrush(c);
        p.drawPath(ph);
        break;
    }
    case VelkoIcons::Wifi:
        p.setPen(QPen(c, w * 1.3, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 3; ++i) {
            // The radii are .14, .28 and .42 of s around one centre at (.5, .72). Each arc spans
            // 45 to 135 degrees, a quarter circle facing up.
            const qreal r = s * (0.14 + 0.14 * i);
            p.drawArc(QRectF(s * .5 - r, s * .72 - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QPointF(s * .5, s * .74), s * .06, s * .06);
        break;
    case VelkoIcons::List:
        p.setPen(QPen(c, w * 1.2, Qt::SolidLine, Qt::RoundCap));
        for (const qreal y : {0.28, 0.5, 0.72}) {
            // With a round cap a point is painted as a disc as wide as the pen, here a tenth of s,
            // which makes the bullet.
            p.drawPoint(QPointF(s * .18, s * y));
            p.drawLine(QPointF(s * .34, s * y), QPointF(s * .84, s * y));
        }
        break;
    case VelkoIcons::Grid:
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // Tiles are .3 s wide and start at .16 and .54, so the gap between them is .08 s and the
        // margins are equal.
        for (const qreal x : {0.16, 0.54})
            for (const qreal y : {0.16, 0.54})
                p.drawRoundedRect(QRectF(s * x, s * y, s * .3, s * .3), s * .04, s * .04);
        break;
    case VelkoIcons::Delete:
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // The body starts at .32 s and the lid ends at .28 s; that gap is what separates them, as
        // both have the same colour. The handle overlaps the lid so that they join.
        p.drawRoundedRect(QRectF(s * .26, s * .32, s * .48, s * .52), s * .06, s * .06);
        p.drawRect(QRectF(s * .2, s * .2, s * .6, s * .08));
        p.drawRect(QRectF(s * .4, s * .14, s * .2, s * .08));
        break;
    case VelkoIcons::Check: {
        p.setPen(QPen(c, w * 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(s * .2, s * .52);
        tick.lineTo(s * .4, s * .72);
        tick.lineTo(s * .8, s * .3);
        p.drawPath(tick);
        break;
    }
    case VelkoIcons::ShoppingBag:
        // The handle's ends lie at .29 s, just above the bag's top at .3 s, and its stroke width
        // closes the gap.
        p.drawArc(QRectF(s * .36, s * .12, s * .28, s * .34), 0, 180 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(s * .18, s * .3, s * .64, s * .56), s * .08, s * .08);
        break;
    case VelkoIcons::Filter: {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        QPolygonF funnel;
        // The spout's right side reaches .84 s and its left side only .74 s, which gives the
        // slanted lower end.
        funnel << QPointF(s * .14, s * .2) << QPointF(s * .86, s * .2) << QPointF(s * .58, s * .52)
               << QPointF(s * .58, s * .84) << QPointF(s * .42, s * .74) << QPointF(s * .42, s * .52);
        p.drawPolygon(funnel);
        break;
    }
    case VelkoIcons::Cloud:
    case VelkoIcons::CloudOff: {
        QPainterPath cloud;
        cloud.moveTo(s * .28, s * .72);
        // Unlike drawArc, arcTo takes whole degrees, and a negative sweep runs clockwise. The
        // three arcs form the left, top and right bulges; arcTo links each to the one before with
        // a straight line, and closing the path draws the flat base at .72 s.
        cloud.arcTo(QRectF(s * .1, s * .42, s * .3, s * .3), 270, -180);
        cloud.arcTo(QRectF(s * .26, s * .22, s * .4, s * .4), 160, -150);
        cloud.arcTo(QRectF(s * .6, s * .44, s * .28, s * .28), 90, -180);
        cloud.closeSubpath();
        p.drawPath(cloud);
        if (kind == VelkoIcons::CloudOff)
            p.drawLine(QPointF(s * .14, s * .14), QPointF(s * .86, s * .86));
        break;
    }
    case VelkoIcons::MoreCircle:
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // This disc fills the whole square, unlike the other circles, which keep a margin of a
        // tenth.
        p.drawEllipse(QRectF(0, 0, s, s));
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        for (const qreal x : {0.28, 0.5, 0.72})
            p.drawEllipse(QPointF(s * x, s * .5), s * .07, s * .07);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    case VelkoIcons::Viewfinder: {
        p.setPen(QPen(c, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        const qreal a = s * .1, b = s * .9, k = s * .22;
        // Each pair holds a corner coordinate and a signed arm length, so that the arms point
        // inwards. At s = 100 the pairs are (10, 22) and (90, -22): the far arms run from 90 back
        // to 68.
        for (const auto &[x, dx] : {std::pair {a, k}, std::pair {b, -k}})
            for (const auto &[y, dy] : {std::pair {a, k}, std::pair {b, -k}}) {
                p.drawLine(QPointF(x, y), QPointF(x + dx, y));
                p.drawLine(QPointF(x, y), QPointF(x, y + dy));
            }
        for (const qreal x : {0.3, 0.42, 0.5, 0.62, 0.7})
            p.drawLine(QPointF(s * x, s * .32), QPointF(s * x, s * .68));
        break;
    }
    case VelkoIcons::Person:
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QPointF(s * .5, s * .32), s * .18, s * .18);
        // The chord keeps the upper half of an ellipse centred at .88 s, so the shoulders rise to
        // .58 s and end in a flat base inside the square.
        p.drawChord(QRectF(s * .16, s * .58, s * .68, s * .6), 0, 180 * 16);
        break;
    case VelkoIcons::Edit: {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        QPolygonF pencil;
        pencil << QPointF(s * .14, s * .86) << QPointF(s * .2, s * .64) << QPointF(s * .64, s * .2)
               << QPointF(s * .8, s * .36) << QPointF(s * .36, s * .8);
        p.drawPolygon(pencil);
        // The pencil's end piece is a separate shape, shifted by .06 s up and right, so a thin gap
        // sets it off from the shaft.
        p.drawPolygon(QPolygonF {
            QPointF(s * .7, s * .14), QPointF(s * .76, s * .08), QPointF(s * .92, s * .24), QPointF(s * .86, s * .3)});
        break;
    }
    case VelkoIcons::Moon:
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QRectF(s * .14, s * .14, s * .72, s * .72));
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        // The erased disc sits higher and further right than the painted one, which leaves a
        // crescent open to the upper right.
        p.drawEllipse(QRectF(s * .36, s * .04, s * .62, s * .62));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    case VelkoIcons::Language:
        p.drawEllipse(QRectF(s * .12, s * .12, s * .76, s * .76));
        p.drawEllipse(QRectF(s * .34, s * .12, s * .32, s * .76));
        p.drawLine(QPointF(s * .12, s * .5), QPointF(s * .88, s * .5));
        // The globe's half-width at this height is about .33 s. The line stops at .3 s and its
        // round cap covers the rest without sticking out.
        p.drawLine(QPointF(s * .2, s * .32), QPointF(s * .8, s * .32));
        p.drawLine(QPointF(s * .2, s * .68), QPointF(s * .8, s * .68));
        break;
    case VelkoIcons::Launch: {
        QPainterPath box;
        box.moveTo(s * .46, s * .18);
        box.lineTo(s * .18, s * .18);
        box.lineTo(s * .18, s * .82);
        box.lineTo(s * .82, s * .82);
        box.lineTo(s * .82, s * .54);
        // The path is left open at the upper right, where the arrow passes through.
        p.drawPath(box);
        p.drawLine(QPointF(s * .44, s * .56), QPointF(s * .84, s * .16));
        p.drawLine(QPointF(s * .6, s * .16), QPointF(s * .84, s * .16));
        p.drawLine(QPointF(s * .84, s * .16), QPointF(s * .84, s * .4));
        break;
    }
    case VelkoIcons::Share:
        p.drawLine(QPointF(s * .3, s * .5), QPointF(s * .72, s * .24));
        p.drawLine(QPointF(s * .3, s * .5), QPointF(s * .72, s * .76));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        for (const QPointF &dot : {QPointF(s * .28, s * .5), QPointF(s * .72, s * .24), QPointF(s * .72, s * .76)})
            p.drawEllipse(dot, s * .12, s * .12);
        break;
    case VelkoIcons::Print:
        p.drawRect(QRectF(s * .3, s * .14, s * .4, s * .2));
        p.drawRoundedRect(QRectF(s * .12, s * .34, s * .76, s * .34), s * .05, s * .05);
        // The brush comes after the first two outlines, so only the sheet coming out below is
        // filled.
        p.setBrush(c);
        p.drawRect(QRectF(s * .3, s * .56, s * .4, s * .3));
        break;
    case VelkoIcons::Settings: {
        p.setPen(QPen(c, w * 1.6, Qt::SolidLine, Qt::FlatCap));
        for (int tooth = 0; tooth < 8; ++tooth) {
            // Eight teeth stand 45 degrees apart. They start at .26 s, inside the stroke of the
            // ring drawn next at .24 s, so no gap shows between them.
            const qreal a = tooth * std::numbers::pi / 4;
            p.drawLine(m + QPointF(std::cos(a), std::sin(a)) * s * .26, m + QPointF(std::cos(a), std::sin(a)) * s * .4);
        }
        // The rings go back to the normal stroke; the wide flat pen was only for the teeth.
        p.setPen(pen);
        p.drawEllipse(m, s * .24, s * .24);
        p.drawEllipse(m, s * .09, s * .09);
        break;
    }
    case VelkoIcons::Mail:
        p.drawRoundedRect(QRectF(s * .12, s * .24, s * .76, s * .52), s * .05, s * .05);
        p.drawPolyline(QPolygonF {QPointF(s * .14, s * .28), QPointF(s * .5, s * .54), QPointF(s * .86, s * .28)});
        break;
    case VelkoIcons::Document:
        // drawPolygon joins the last point to the first, while the polyline after it stays open
        // and adds only the two edges of the fold.
        p.drawPolygon(QPolygonF {QPointF(s * .22, s * .1), QPointF(s * .6, s * .1), QPointF(s * .78, s * .28),
            QPointF(s * .78, s * .9), QPointF(s * .22, s * .9)});
        p.drawPolyline(QPolygonF {QPointF(s * .6, s * .1), QPointF(s * .6, s * .28), QPointF(s * .78, s * .28)});
        for (const qreal y : {.46, .6, .74})
            p.drawLine(QPointF(s * .34, s * y), QPointF(s * .66, s * y));
        break;
    }
}

} // namespace

QPixmap VelkoIcons::pixmap(Kind kind, const QColor &color, int size, qreal dpr)
{
    // The pixmap has size times dpr real pixels, but once the ratio is set the painter still works
    // in size units: 24 at ratio 2 gives 48 by 48 pixels, drawn with s = 24.
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    // A new pixmap has undefined content. Filling it with transparency also gives it the alpha
    // channel that the cut-out marks depend on.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, kind, color, size);
    return pm;
}

QIcon VelkoIcons::icon(Kind kind, const QColor &color, int size)
{
    QIcon icon;
    icon.addPixmap(pixmap(kind, color, size, 1.0));
    // The second pixmap holds twice the pixels for the same logical size, so QIcon can serve dense
    // screens without scaling up.
    icon.addPixmap(pixmap(kind, color, size, 2.0));
    return icon;
}

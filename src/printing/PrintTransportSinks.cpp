/*
 * Turns the layout's primitives into image rows or printer commands. In image mode text(), row()
 * and rule() append to m_imageRows, and finishBill() later has these rendered and sent as one
 * picture before the feed and the cut. Otherwise printerGenerator() supplies the encoder and
 * send() delivers its bytes; when it returns null, the primitive is dropped without an error.
 */
#include "core/AppConst.h"
#include "printing/NetworkPrinterClient.h"
#include "printing/PrintTransport.h"

namespace {

Qt::Alignment sinkAlignment(EscPosGenerator::Align align)
{
    switch (align) {
    case EscPosGenerator::Align::Left:
        return Qt::AlignLeading;
    case EscPosGenerator::Align::Right:
        return Qt::AlignTrailing;
    case EscPosGenerator::Align::Center:
        break;
    }
    // Outside the switch, so a value that matches no case is centred too.
    return Qt::AlignHCenter;
}

bool sinkIsBig(const EscPosGenerator::Style &style)
{
    return style.height > 1 || style.width > 1;
}

} // namespace

void PrintTransport::text(const QString &text, const Style &style)
{
    if (m_imageMode) {
        m_imageRows << m_format.row(text, sinkIsBig(style), style.bold, sinkAlignment(style.align));
        return;
    }
    if (EscPosGenerator *g = printerGenerator())
        send(g->text(text, style));
}

bool PrintTransport::row(const QList<Column> &columns)
{
    // Checked before any sink is chosen, so a bad row fails even without a printer: 6 + 6 passes,
    // 7 + 4 gives 11 and is refused.
    int twelfths = 0;
    for (const Column &c : columns)
        twelfths += c.width;
    if (twelfths != 12 || columns.isEmpty())
        return false;
    if (m_imageMode) {
        const Style &first = columns.first().style;
        // The last argument is true for equal halves such as 6 and 6, false for 8 and 4. The first
        // column's style counts for the whole row.
        if (columns.size() == 2) {
            m_imageRows << m_format.row1(
                columns[0].text, columns[1].text, sinkIsBig(first), first.bold, columns[0].width == columns[1].width);
            return true;
        }
        // The empty text only yields a row with the right size and weight; columns of 6, 2 and 4
        // then add three texts and the shares 6, 2 and 4.
        PrintFormat::Row r = m_format.row(QString(), sinkIsBig(first), first.bold, Qt::AlignLeading);
        r.kind = PrintFormat::Row::Kind::Item;
        r.texts.clear();
        for (const Column &c : columns) {
            r.texts << c.text;
            r.shares << c.width;
        }
        m_imageRows << r;
        return true;
    }
    EscPosGenerator *g = printerGenerator();
    // True although nothing is sent: false is kept for columns that cannot be laid out.
    if (!g)
        return true;
    const std::optional<QByteArray> bytes = g->row(columns);
    if (!bytes)
        return false;
    send(*bytes);
    return true;
}

void PrintTransport::rule()
{
    if (m_imageMode) {
        m_imageRows << m_format.rowDivider();
        return;
    }
    if (EscPosGenerator *g = printerGenerator())
        send(g->hr());
}

void PrintTransport::addImageRow(const PrintFormat::Row &row)
{
    if (m_imageMode)
        m_imageRows << row;
}

void PrintTransport::feed(int lines)
{
    if (EscPosGenerator *g = printerGenerator())
        send(g->feed(lines));
}

void PrintTransport::cut()
{
    if (EscPosGenerator *g = printerGenerator())
        send(g->cut());
}

void PrintTransport::image(const QImage &picture)
{
    if (EscPosGenerator *g = printerGenerator())
        send(g->image(picture));
}

void PrintTransport::pulse(EscPos::Pin pin)
{
    if (EscPosGenerator *g = printerGenerator())
        send(g->pulse(pin));
}

void PrintTransport::stylePreset(const Style &style)
{
    if (EscPosGenerator *g = printerGenerator())
        send(g->setStyles(style));
}

void PrintTransport::reset()
{
    if (EscPosGenerator *g = printerGenerator())
        send(g->reset());
}

void PrintTransport::openDrawer()
{
    if (m_network && m_network->isOpen()) {
        pulse(EscPos::Pin::Pin2);
    } else if (m_generator) {
        pulse(EscPos::Pin::Pin5);
        pulse(EscPos::Pin::Pin2);
    }
}

QCoro::Task<void> PrintTransport::printRendered(ImageRenderer render)
{
    if (!render)
        co_return;
    QPointer<PrintTransport> self(this);
    const std::optional<QString> file = co_await render(m_paperSize, m_imageRows);
    if (!self || !file)
        co_return;
    // A file that cannot be loaded gives a null image; this is logged, and finishBill() still goes
    // on to feed and cut.
    const QImage picture(*file);
    if (picture.isNull())
        AppConst::printLogString(QStringLiteral("image-mode picture not read: ") + *file);
    else
        image(picture);
}

QCoro::Task<void> PrintTransport::finishBill(ImageRenderer render, bool withPulse)
{
    QPointer<PrintTransport> self(this);
    if (m_imageMode && render) {
        co_await printRendered(std::move(render));
        if (!self)
            co_return;
    }
    if (printerGenerator()) {
        feed(1);
        cut();
    }
    // Comes after the cut; with no printer open, openDrawer() sends nothing.
    if (withPulse)
        openDrawer();
}

/*
 * Turns a list of receipt rows into a fixed-size white widget and, on request, into an image of
 * it. build() stacks the rows in one column through addRow(), which picks the widgets and the
 * width rule by the row's kind, and then fixes the box to the given width and the height the
 * column needs there. capture() takes the image's size from the box, so the width given to build()
 * carries through to the picture.
 */
#include "printing/ReceiptPicture.h"

#include "printing/ReceiptText.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

using Row = PrintFormat::Row;

QFont receiptFont(const Row &row)
{
    QFont f(ColorHelper::fontFamily());
    f.setPixelSize(row.size);
    f.setWeight(QFont::Weight(row.weight));
    return f;
}

// A cell whose width comes from its share of the row, not from its text.
ReceiptText *sharedCell(const QString &text, const QFont &font, Qt::Alignment align)
{
    auto *cell = new ReceiptText(text, font, align, false);
    // Ignored drops the text's own width from the layout, leaving the stretch factors to divide
    // the row. The new policy replaces the one set by ReceiptText, so height for width is switched
    // on again.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    cell->setSizePolicy(policy);
    return cell;
}

QHBoxLayout *bareRow()
{
    auto *l = new QHBoxLayout;
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    return l;
}

void addRow(QVBoxLayout *column, const Row &row)
{
    const QFont font = receiptFont(row);
    switch (row.kind) {
    case Row::Kind::Text:
        column->addWidget(new ReceiptText(row.texts.value(0), font, row.align, false));
        break;
    case Row::Kind::Divider: {
        auto *rule = new ReceiptText(row.texts.value(0), font, row.align, true);
        rule->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        column->addWidget(rule);
        break;
    }
    case Row::Kind::Pair: {
        QHBoxLayout *line = bareRow();
        line->addWidget(sharedCell(row.texts.value(0), font, Qt::AlignLeading), 1, Qt::AlignTop);
        const QString value = row.texts.value(1);
        // Without a value the label gets the whole row. With equalSplit both cells have stretch 1,
        // so 200 pixels give 100 each; otherwise the value keeps its natural width and the label
        // wraps in what is left.
        if (!value.isEmpty()) {
            if (row.equalSplit)
                line->addWidget(sharedCell(value, font, Qt::AlignTrailing), 1, Qt::AlignTop);
            else
                line->addWidget(new ReceiptText(value, font, Qt::AlignTrailing, false), 0, Qt::AlignTop);
        }
        column->addLayout(line);
        break;
    }
    case Row::Kind::Item: {
        QHBoxLayout *line = bareRow();
        for (qsizetype i = 0; i < row.texts.size(); ++i) {
            const Qt::Alignment align = i == 0 ? Qt::AlignLeading : i == 1 ? Qt::AlignHCenter : Qt::AlignTrailing;
            // A text without a share counts as 1: shares of 2 and 1 for three texts on 200 pixels
            // give 100, 50 and 50.
            line->addWidget(sharedCell(row.texts.at(i), font, align), row.shares.value(i, 1), Qt::AlignTop);
        }
        column->addLayout(line);
        break;
    }
    case Row::Kind::Space:
        column->addSpacing(row.gap);
        break;
    case Row::Kind::Picture: {
        auto *picture = new QLabel;
        picture->setFixedSize(row.pictureSize);
        const QPixmap pixmap(row.file);
        if (!pixmap.isNull())
            picture->setPixmap(pixmap.scaled(row.pictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        column->addWidget(picture, 0, Qt::AlignHCenter);
        break;
    }
    }
}

} // namespace

namespace ReceiptPicture {

int widthFor(const QString &paperSize)
{
    return paperSize == QLatin1String("58mm") ? 200 : 550;
}

QWidget *build(const QList<PrintFormat::Row> &rows, int width, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("receiptPicture"));
    // White paper whatever the theme: the picture prints as it is shown.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, Qt::white);
    box->setPalette(palette);
    box->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const Row &row : rows)
        addRow(column, row);
    // Wrapped texts grow taller on narrower paper, so the height is asked for this width; the
    // plain size hint would count them unwrapped. An empty list gives 0, raised to 1 because an
    // image without height would be null.
    const int height
        = column->hasHeightForWidth() ? column->totalHeightForWidth(width) : column->totalSizeHint().height();
    box->setFixedSize(width, qMax(1, height));
    return box;
}

QImage capture(QWidget *box)
{
    // The box may never have been shown, so its cells are put in place before they are drawn.
    if (QLayout *l = box->layout())
        l->activate();
    QImage picture(box->size(), QImage::Format_ARGB32);
    picture.setDevicePixelRatio(1);
    picture.fill(Qt::white);
    box->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

} // namespace ReceiptPicture

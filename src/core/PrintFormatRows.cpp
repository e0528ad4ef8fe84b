/*
 * Builds the row records of a printout, one method per kind of row. Those that carry text start
 * from row(), which sets size, weight and alignment, and then overwrite its Text kind, so the kind
 * has to be set after that call. Space and picture rows start from a blank Row instead.
 */
#include "core/PrintFormat.h"

PrintFormat::Row PrintFormat::row(const QString &text, bool isBig, bool isBold, Qt::Alignment ta) const
{
    Row r;
    r.kind = Row::Kind::Text;
    r.texts = {text};
    r.size = isBig ? bigSize : normalSize;
    r.weight = isBold ? boldWeight : normalWeight;
    r.align = ta;
    return r;
}

PrintFormat::Row PrintFormat::row1(
    const QString &label, const QString &value, bool isBig, bool isBold, bool equalSplit) const
{
    Row r = row(label, isBig, isBold, Qt::AlignLeading);
    r.kind = Row::Kind::Pair;
    // row() left the label as the only text, so the value becomes the second.
    r.texts << value;
    r.equalSplit = equalSplit;
    return r;
}

PrintFormat::Row PrintFormat::row2(
    const QString &name, const QString &qty, const QString &rate, const QString &amount) const
{
    Row r = row(name);
    r.kind = Row::Kind::Item;
    // Shares match texts by position and add up to 100: 50+20+30 without the rate, 44+20+18+18
    // with it.
    if (isNarrow()) {
        r.texts = {name, qty, amount};
        r.shares = {50, 20, 30};
    } else {
        r.texts = {name, qty, rate, amount};
        r.shares = {44, 20, 18, 18};
    }
    return r;
}

PrintFormat::Row PrintFormat::rowSpace() const
{
    Row r;
    r.kind = Row::Kind::Space;
    r.gap = 5;
    return r;
}

PrintFormat::Row PrintFormat::rowDivider() const
{
    Row r = row(repeat(QStringLiteral("-"), 100), true, true, Qt::AlignLeading);
    r.kind = Row::Kind::Divider;
    return r;
}

PrintFormat::Row PrintFormat::rowPicture(const QString &file, QSize size) const
{
    Row r;
    r.kind = Row::Kind::Picture;
    r.file = file;
    r.pictureSize = size;
    return r;
}

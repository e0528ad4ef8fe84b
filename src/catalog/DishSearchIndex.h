#pragma once

#include <QList>
#include <QString>
#include <optional>

// The dish search kept in memory: a LIKE over four columns reads every row of a large catalog on
// each keystroke, while one pass over the folded texts of all dishes takes a fraction of that.
// It answers exactly what `LIKE '%text%'` on the name, batch, barcode and product number would,
// and rebuilds itself when the stored catalog changes.
class DishSearchIndex
{
public:
    // Row ids (column id, ascending) of the dishes any of whose four columns contains the text,
    // ASCII letters in either case. None when the text holds what LIKE reads as a pattern or a
    // control character: the caller asks the database then.
    static std::optional<QList<qint64>> find(const QString &text);
    // The catalog's writers call this around their writes.
    static void invalidate();
};

#pragma once

#include <Qt>

class QLabel;
class QString;

namespace PlainLabel {
// A word-wrapped label named `name` whose text is never read as markup (names, notes and numbers
// come from the service or the user).
QLabel *make(
    const QString &name, const QString &text, int size = 18, bool bold = false, Qt::Alignment align = Qt::AlignLeading);
} // namespace PlainLabel

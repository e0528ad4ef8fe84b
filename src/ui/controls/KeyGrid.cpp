/*
 * Edits an entry by twelve keys and lays them out in three columns. Taps and typed characters meet
 * in press(), which may refuse them, takes the new text from pressed() and reports it; Backspace
 * changes the text directly. Sizes start from the width: the cell ratio gives a row height, and
 * heightForWidth() adds up the rows within its limits.
 */
#include "ui/controls/KeyGrid.h"

#include "core/UiHook.h"
#include "ui/controls/KeyPadKey.h"
#include "ui/theme/ColorHelper.h"

namespace {
constexpr int kKeyGridColumns = 3;
}

KeyGrid::KeyGrid(OnChange onChange, const QString &text, Rows rows, QWidget *parent)
    : KeyRows(parent)
    , m_onChange(std::move(onChange))
    , m_text(text)
    , m_rows(rows)
{
    // Preferred lets a parent stretch the grid for its rows to share; Fixed holds it to the height
    // it asks for.
    QSizePolicy policy(QSizePolicy::Expanding, rows == Fill ? QSizePolicy::Preferred : QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (const QString &label : keys()) {
        auto *k = new KeyPadKey(label, ColorHelper::theme().primary, true, false, this);
        connect(k, &QAbstractButton::clicked, this, [this, label] { press(label); });
        m_keys.append(k);
    }
}

const QStringList &KeyGrid::keys()
{
    static const QStringList list {"7", "8", "9", "4", "5", "6", "1", "2", "3", "C", "0", "."};
    return list;
}

QString KeyGrid::pressed(const QString &text, const QString &label)
{
    if (label == u"C")
        return QString();
    if (label == u"." && text.contains(u'.'))
        return text;
    return text + label;
}

void KeyGrid::press(const QString &label)
{
    // "C" skips the check, so an entry can always be emptied. The text read has the label simply
    // appended: a second point after "1.5" is read as "1.5.", before pressed() could drop it.
    if (m_amount && label != u"C") {
        const AmountInput::Reading reading = m_amount->read(m_text + label);
        if (reading.refused()) {
            UiHook::current().showMessage(reading.message);
            return;
        }
    }
    m_text = pressed(m_text, label);
    // The callback may replace this grid; it is called last.
    if (m_onChange)
        m_onChange(m_text);
}

bool KeyGrid::typeKey(int key, const QString &text)
{
    // Shortening the text is not checked against the amount. On an empty entry nothing is removed,
    // yet the callback still runs.
    if (key == Qt::Key_Backspace) {
        m_text.chop(1);
        if (m_onChange)
            m_onChange(m_text);
        return true;
    }
    // "C" is a label too, so without this test a typed capital C would empty the entry.
    if (text.size() != 1 || text == u"C" || !keys().contains(text))
        return false;
    press(text);
    return true;
}

KeyPadKey *KeyGrid::key(const QString &label) const
{
    for (KeyPadKey *k : m_keys)
        if (k->text() == label)
            return k;
    return nullptr;
}

void KeyGrid::setCellRatio(double ratio)
{
    // rowHeightFor() divides by the ratio, so zero or less is ignored.
    if (ratio <= 0 || ratio == m_ratio)
        return;
    m_ratio = ratio;
    updateGeometry();
    place();
}

int KeyGrid::rowCount() const
{
    // Rounds up, so that a part-filled row counts: 12 keys give 14 / 3 = 4 rows.
    return int((m_keys.size() + kKeyGridColumns - 1) / kKeyGridColumns);
}

int KeyGrid::rowHeightFor(int width) const
{
    // The one-pixel lines between columns come off first: a width of 290 gives cells of 96 and, at
    // a ratio of 1.5, rows of 64 unless the minimum is higher.
    const double cell = (width - (kKeyGridColumns - 1)) / double(kKeyGridColumns);
    return qMax(KeyPadKey::MIN_HEIGHT, int(cell / m_ratio));
}

int KeyGrid::heightForWidth(int width) const
{
    // A parent short of room caps the grid with its maximum height; the rows still take a finger.
    const int rows = rowCount();
    // Four rows of 64 and the three lines between them make 259.
    const int natural = rows * rowHeightFor(width) + (rows - 1);
    // The minimum is applied last, so it wins over a smaller maximum height.
    return qMax(minimumSizeHint().height(), qMin(natural, maximumHeight()));
}

QSize KeyGrid::sizeHint() const
{
    const int w = kKeyGridColumns * 96;
    return QSize(w, heightForWidth(w));
}

QSize KeyGrid::minimumSizeHint() const
{
    const int rows = rowCount();
    return QSize(kKeyGridColumns * KeyPadKey::MIN_HEIGHT, rows * KeyPadKey::MIN_HEIGHT + rows - 1);
}

void KeyGrid::place()
{
    QList<QList<KeyPadKey *>> rows;
    for (int i = 0; i < m_keys.size(); i += kKeyGridColumns)
        rows.append(m_keys.mid(i, kKeyGridColumns));
    // By ratio, the rows keep their own height even in a taller grid, which leaves the rest free
    // below them.
    const int h = m_rows == Fill ? height() : heightForWidth(width());
    KeyPadKey::placeRows(rows, QSize(width(), h));
}

QRect KeyGrid::linesRect() const
{
    // QRect::bottom() is the last pixel inside, hence the + 1.
    const int used = m_keys.isEmpty() ? 0 : m_keys.last()->geometry().bottom() + 1;
    return QRect(0, 0, width(), used);
}

#include "ui/controls/VelkoKeyPad1.h"

#include "core/AppLocalizations.h"
#include "core/UiHook.h"
#include "ui/controls/KeyGrid.h"
#include "ui/controls/KeyPadKey.h"
#include "ui/theme/ColorHelper.h"

VelkoKeyPad1::VelkoKeyPad1(
    OnChange onChange, const QString &text, bool hideDot, std::optional<QColor> btnBg, QWidget *parent)
    : KeyRows(parent)
    , m_onChange(std::move(onChange))
    , m_text(text)
    , m_hideDot(hideDot)
    , m_btnBg(btnBg)
{
    setLayoutDirection(Qt::LeftToRight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    build();
}

void VelkoKeyPad1::build()
{
    if (m_hideDot)
        m_keys.removeOne(QStringLiteral("."));
    if (!m_btnBg)
        m_btnBg = ColorHelper::theme().primary;
    m_backLabel = tr_("btn_back");
    m_rows.append(QList<KeyPadKey *> {btnUI(QStringLiteral("C")), btnUI(m_backLabel, true)});
    for (qsizetype i = 0; i < m_keys.size(); i += 3) {
        QList<KeyPadKey *> row;
        for (const QString &label : m_keys.mid(i, 3))
            row.append(btnUI(label));
        m_rows.append(row);
    }
}

KeyPadKey *VelkoKeyPad1::btnUI(const QString &label, bool icon)
{
    auto *k = new KeyPadKey(label, *m_btnBg, false, icon, this);
    connect(k, &QAbstractButton::clicked, this, [this, label] { clickFun(label); });
    return k;
}

QString VelkoKeyPad1::pressed(const QString &text, const QString &label, const QString &backLabel)
{
    // Clear and the point come first, as on the twelve-key pads; then back.
    if (label != u"C" && label != u"." && label == backLabel)
        return text.size() <= 1 ? QString() : text.chopped(1);
    return KeyGrid::pressed(text, label);
}

void VelkoKeyPad1::clickFun(const QString &label)
{
    const QString next = pressed(m_text, label, m_backLabel);
    if (m_amount) {
        const AmountInput::Reading reading = m_amount->read(next);
        if (reading.refused()) {
            UiHook::current().showMessage(reading.message);
            return;
        }
    }
    m_text = next;
    if (m_onChange)
        m_onChange(m_text);
}

KeyPadKey *VelkoKeyPad1::key(const QString &label) const
{
    for (const QList<KeyPadKey *> &row : m_rows)
        for (KeyPadKey *k : row)
            if (k->text() == label)
                return k;
    return nullptr;
}

QSize VelkoKeyPad1::sizeHint() const
{
    return QSize(3 * 96, int(m_rows.size()) * 64);
}

QSize VelkoKeyPad1::minimumSizeHint() const
{
    return QSize(3 * KeyPadKey::MIN_HEIGHT, int(m_rows.size()) * KeyPadKey::MIN_HEIGHT);
}

void VelkoKeyPad1::place()
{
    KeyPadKey::placeRows(m_rows, size());
}

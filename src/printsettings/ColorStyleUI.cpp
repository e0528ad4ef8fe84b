/*
 * Shows two radio rows for the tile colour style and closes with the new style once the other row
 * is tapped. The constructor marks the row that equals the given style, and choose() stores the
 * change before finishing, so the setting is already saved when open() returns.
 */
#include "printsettings/ColorStyleUI.h"

#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/controls/velkoAppBar.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

#include <QVBoxLayout>

namespace {
// These texts are the stored setting values as well as the keys for row(), so changing one would
// stop saved settings from matching a row.
const QString MULTI = QStringLiteral("multi");
const QString SINGLE = QStringLiteral("singlecolor");
} // namespace

ColorStyleUI::ColorStyleUI(const QString &style, QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_style(style)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 16);
    l->setSpacing(4);
    l->addWidget(velkoAppBar::velkoAP(tr_("colorstyle"), context));
    m_multi = new VelkoRadio(m_style == MULTI, tr_("multi_clr"), 18, [this] { choose(MULTI); });
    m_single = new VelkoRadio(m_style == SINGLE, tr_("single_clr"), 18, [this] { choose(SINGLE); });
    for (VelkoRadio *r : {m_multi, m_single}) {
        r->setMinimumHeight(52);
        l->addWidget(r);
    }
}

QCoro::Task<std::optional<QString>> ColorStyleUI::open(QWidget *context, const QString &style)
{
    co_return velkoAlert::asText(co_await velkoAlert::openBottomSheetDialog(context, new ColorStyleUI(style, context)));
}

VelkoRadio *ColorStyleUI::row(const QString &style) const
{
    // Any other style gives nullptr; likewise, a sheet opened with an unknown style has neither
    // row marked.
    return style == MULTI ? m_multi : style == SINGLE ? m_single : nullptr;
}

void ColorStyleUI::choose(const QString &style)
{
    // Tapping the current row neither saves nor closes. With "multi" current, only a tap on the
    // "singlecolor" row goes on.
    if (style == m_style)
        return;
    m_style = style;
    KeyConst::saveString(SettingKey::ColorStyle, style);
    VelkoDialog::finish(this, style);
}

/*
 * Ties text controllers to strings held elsewhere, storing plain pointers to both: typing writes
 * to the string, and show() copies the strings back.
 */
#include "ui/fields/BoundTexts.h"

#include "ui/fields/VelkoTextController.h"

VelkoTextField *BoundTexts::field(const QString &label, VelkoTextField::Options opt, QString *into)
{
    auto *ctrl = new VelkoTextController(*into, m_owner);
    // The connection keeps the raw pointer, so the string must stay at its address for as long as
    // the owner and controller live.
    QObject::connect(ctrl, &VelkoTextController::textChanged, m_owner, [into](const QString &text) { *into = text; });
    add(ctrl, into);
    opt.ctrl = ctrl;
    return new VelkoTextField(label, std::move(opt));
}

void BoundTexts::add(VelkoTextController *ctrl, QString *from)
{
    m_bound.append({ctrl, from});
}

void BoundTexts::show(Show which) const
{
    for (const auto &[ctrl, from] : m_bound)
        if (which == Show::All || ctrl->text() != *from)
            ctrl->setText(*from);
}

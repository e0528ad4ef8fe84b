#include "ui/fields/VelkoForm.h"

#include "ui/fields/VelkoFormField.h"

#include <QScrollArea>

namespace {

// The scroll area the form is shown in, if any.
QScrollArea *enclosingScroll(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *s = qobject_cast<QScrollArea *>(p))
            return s;
    return nullptr;
}

} // namespace

bool VelkoForm::validate()
{
    bool ok = true;
    QWidget *first = nullptr;
    int firstY = 0;
    for (QWidget *w : findChildren<QWidget *>()) {
        auto *f = dynamic_cast<VelkoFormField *>(w);
        if (!f || f->validate())
            continue;
        ok = false;
        const int y = w->mapTo(this, QPoint(0, 0)).y();
        if (!first || y < firstY) {
            first = w;
            firstY = y;
        }
    }
    // A refusal whose message stands below the fold looks like a button that does nothing.
    if (first)
        if (QScrollArea *scroll = enclosingScroll(this))
            scroll->ensureWidgetVisible(first, 0, 0);
    return ok;
}

void VelkoForm::save()
{
    for (QWidget *w : findChildren<QWidget *>())
        if (auto *f = dynamic_cast<VelkoFormField *>(w))
            f->save();
}

bool VelkoForm::submit(QWidget *screen)
{
    if (!validate())
        return false;
    if (QWidget *f = screen->focusWidget())
        f->clearFocus();
    save();
    return true;
}

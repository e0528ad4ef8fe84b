#include "ui/fields/VelkoForm.h"

#include "ui/fields/VelkoFormField.h"

bool VelkoForm::validate()
{
    bool ok = true;
    for (QWidget *w : findChildren<QWidget *>())
        if (auto *f = dynamic_cast<VelkoFormField *>(w))
            ok = f->validate() && ok;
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

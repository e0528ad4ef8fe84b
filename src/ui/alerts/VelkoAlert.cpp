/*
 * Builds ready-made alerts and opens them through velkoAlert::openAlertDialog. The functions
 * ending in Part only make the widget, and their counterparts put it in a dialog.
 * customAlertDialog leaves closing to the actions it is given; yesNo supplies actions that finish
 * with a bool, while customAlert has a single button that pops the dialog without a value.
 */
#include "ui/alerts/VelkoAlert.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoGRAYButton.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"
#include "ui/theme/ColorHelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

SnackBar VelkoAlert::showToast(const QString &text)
{
    return SnackBar {text};
}

QWidget *VelkoAlert::customAlertDialogPart(
    const QString &title, const QString &message, Action yes, Action no, QWidget *context)
{
    // Made without a parent, so the caller owns the part until it hands it on.
    auto *part = new QWidget;
    AlertParts::fitWidth(part, context);
    auto *l = new QVBoxLayout(part);
    l->setContentsMargins(24, 24, 24, 20);
    l->setSpacing(16);
    if (!title.isEmpty())
        l->addWidget(AlertParts::title(title));
    l->addWidget(AlertParts::message(message));
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    // Each click checks that the part still exists before passing it to an action. An empty action
    // makes its button do nothing, and the dialog stays open.
    QPointer<QWidget> self(part);
    // These constants only give names to the buttons' positional arguments.
    const int bottomMargin = 0;
    const bool corner = true;
    const bool tall = true;
    QWidget *noContent = nullptr;
    row->addWidget(new VelkoGRAYButton(
        tr_("txt_no"),
        [self, no] {
            if (self && no)
                no(self);
        },
        bottomMargin, corner));
    row->addWidget(new VelkoButton(
        tr_("txt_yes"),
        [self, yes] {
            if (self && yes)
                yes(self);
        },
        bottomMargin, noContent, corner, tall));
    l->addLayout(row);
    return part;
}

QCoro::Task<std::optional<QVariant>> VelkoAlert::customAlertDialog(
    const QString &title, const QString &message, Action yes, Action no, QWidget *context)
{
    // This is a plain function that returns the inner task. The part is built before it returns,
    // so title and message need not live until the dialog closes.
    return velkoAlert::openAlertDialog(
        context, customAlertDialogPart(title, message, std::move(yes), std::move(no), context));
}

QCoro::Task<bool> VelkoAlert::yesNo(const QString &title, const QString &message, QWidget *context)
{
    const Action yes = [](QWidget *part) { VelkoDialog::finish(part, true); };
    const Action no = [](QWidget *part) { VelkoDialog::finish(part, false); };
    const std::optional<QVariant> answer = co_await customAlertDialog(title, message, yes, no, context);
    // A dialog that ends without a value counts as no.
    co_return answer && answer->toBool();
}

QWidget *VelkoAlert::customAlertPart(const QString &title, const QString &message, QWidget *context)
{
    auto *part = new QWidget;
    AlertParts::fitWidth(part, context);
    auto *l = new QVBoxLayout(part);
    l->setContentsMargins(24, 24, 16, 8);
    l->setSpacing(16);
    if (!title.isEmpty())
        l->addWidget(AlertParts::title(title));
    l->addWidget(AlertParts::message(message));
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    QPushButton *ok = AlertParts::textButton(tr_("ok"), ColorHelper::color(ColorHelper::BASECLR));
    // The part is also the receiver, so the connection ends with it and the captured pointer is
    // not used after its destruction.
    QObject::connect(ok, &QPushButton::clicked, part, [part] { VelkoDialog::pop(part); });
    row->addWidget(ok);
    l->addLayout(row);
    return part;
}

QCoro::Task<void> VelkoAlert::customAlert(const QString &title, const QString &message, QWidget *context)
{
    // The dialog's result is dropped; callers only learn that it has ended.
    co_await velkoAlert::openAlertDialog(context, customAlertPart(title, message, context));
}

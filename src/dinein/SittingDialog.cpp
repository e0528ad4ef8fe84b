/*
 * Asks for a sitting label and an optional customer name and phone, and returns the three as a
 * map. Each field carries a saver that copies its text into a member; submitClick first lets the
 * form submit and only then reads those members. open turns the dialog's answer into an optional
 * map for the awaiting caller.
 */
#include "dinein/SittingDialog.h"

#include "core/AppLocalizations.h"
#include "ui/alerts/AlertParts.h"
#include "ui/controls/FitScrollArea.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoForm.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"
#include "ui/host/velkoAlert.h"

#include <QLineEdit>
#include <QVBoxLayout>

SittingDialog::SittingDialog(QWidget *context, QWidget *parent)
    : QWidget(parent)
    , m_form(new VelkoForm)
{
    setObjectName(QStringLiteral("sittingDialog"));
    AlertParts::fitWidth(this, context);
    auto *outer = AlertParts::barColumn(this, tr_("sitting_details"), context);
    auto *scroll = new FitScrollArea;
    outer->addWidget(scroll, 1);
    auto *body = new QVBoxLayout(m_form);
    body->setContentsMargins(20, 20, 20, 20);
    body->setSpacing(12);

    // The options come by value, so setting maxLine leaves the caller's copy alone. The name
    // becomes the object name that field() searches for, and Return in a field submits just like
    // the button.
    auto add = [&](const char *name, const QString &label, VelkoTextField::Options opt) {
        opt.maxLine = 1;
        auto *f = new VelkoTextField(label, opt);
        f->setObjectName(QLatin1String(name));
        if (QLineEdit *line = f->lineEdit())
            connect(line, &QLineEdit::returnPressed, this, &SittingDialog::submitClick);
        body->addWidget(f);
    };
    VelkoTextField::Options sitting;
    sitting.autofocus = true;
    // The returned text is the error and nullopt means valid. Name and phone get no validator
    // here, which keeps them optional.
    sitting.validatorFun = [](const QString &t) -> std::optional<QString> {
        if (t.isEmpty())
            return tr_("empty_sitting");
        return std::nullopt;
    };
    sitting.savelVal = [this](const QString &t) { m_sitting = t; };
    // The label is this fixed word in every language.
    add("sitting", QStringLiteral("Sitting"), sitting);
    VelkoTextField::Options name;
    name.savelVal = [this](const QString &t) { m_name = t; };
    add("name", tr_("customer_name_optional"), name);
    VelkoTextField::Options phone;
    phone.textInputType = Qt::ImhDialableCharactersOnly;
    phone.savelVal = [this](const QString &t) { m_phone = t; };
    add("phone", tr_("customer_phone_optional"), phone);
    auto *submit = new VelkoButton(tr_("btn_submit"), [this] { submitClick(); });
    submit->setObjectName(QStringLiteral("submit"));
    body->addWidget(submit);
    scroll->setWidget(m_form);
}

VelkoTextField *SittingDialog::field(const char *name) const
{
    // Null when no field has that name.
    return findChild<VelkoTextField *>(QLatin1String(name));
}

void SittingDialog::submitClick()
{
    // When the form refuses, the dialog stays open with what was typed.
    if (!m_form->submit(this))
        return;
    VelkoDialog::finish(this,
        QVariantMap {{QStringLiteral("name"), m_name}, {QStringLiteral("phone"), m_phone},
            {QStringLiteral("sitting"), m_sitting}});
}

QCoro::Task<std::optional<QVariantMap>> SittingDialog::open(QWidget *context)
{
    const std::optional<QVariant> answer = co_await velkoAlert::openAlertDialog(context, new SittingDialog(context));
    // The type is checked because toMap() on another type would give an empty map, which a caller
    // could take for an answer.
    if (!answer || answer->typeId() != QMetaType::QVariantMap)
        co_return std::nullopt;
    co_return answer->toMap();
}

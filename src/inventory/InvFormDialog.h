#pragma once

#include "inventory/InvLineDialog.h"
#include "ui/fields/VelkoTextField.h"

#include <QVBoxLayout>
#include <QVariant>
#include <map>

// A line dialog over its form model (StockDialogModel, ReceipeDialogModel): the fields it shows
// by the model's `Field`, their texts into the model on confirm, the model's checks and line.
template <class Model, class Line> class InvFormDialog : public InvLineDialog
{
public:
    using Field = typename Model::Field;
    using Outcome = InvLineOutcome<Line>;

    const Model &model() const { return m_model; }
    // The field shown for `field`, or nullptr where the mode hides it (the unit choice: unitRadios()).
    VelkoTextField *field(Field field) const
    {
        const auto it = m_fields.find(field);
        return it == m_fields.end() ? nullptr : it->second;
    }
    using InvLineDialog::unitRadios;

protected:
    InvFormDialog(Model model, bool edit, QString deleteText, QWidget *context, QWidget *parent)
        : InvLineDialog(edit, std::move(deleteText), context, parent)
        , m_model(std::move(model))
    { }

    // `shown` is the field of `field`, next in the form.
    void addField(Field field, VelkoTextField *shown)
    {
        m_fields[field] = shown;
        body()->addWidget(shown);
    }

    void collect() override
    {
        // A hidden field keeps the text the model opened with.
        m_model.quantity = field(Field::Quantity)->text();
        if (VelkoTextField *price = field(Field::Price))
            m_model.price = price->acceptedText();
        if (VelkoTextField *comment = field(Field::Comment))
            m_model.comment = comment->text();
    }
    Problems problems() const override
    {
        const auto e = m_model.check();
        return {e.quantity, e.comment};
    }
    QVariant line() const override { return QVariant::fromValue(m_model.line()); }

    Model m_model;

private:
    std::map<Field, VelkoTextField *> m_fields;
};

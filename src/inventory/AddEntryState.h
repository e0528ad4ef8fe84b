#pragma once

#include "inventory/EntryPickChoice.h"
#include "inventory/EntryState.h"

// The confirmation of the add screens before their lines are posted, by the state of the
// supplier list and the pick.
namespace AddEntryConfirm {

struct Ask {
    QString messageKey;
    QString noLabelKey; // "txt_no", or "no_complete" when "no" posts without a supplier
    bool withNote = false;
};
enum class Act { Nothing, PostPlain, PostWithSupplier, LoadSuppliers };

// `plainMessageKey` is the screen's question; `noteWhenNotLoaded` whether a pick made before the
// list went unloaded still offers the note.
Ask ask(const EntryPickChoice &suppliers, const QString &plainMessageKey, bool noteWhenNotLoaded);
// What the answer to `asked` leads to; nothing for a tap outside.
Act act(const EntryPickChoice &suppliers, const Ask &asked, const std::optional<EntryAnswer> &answer);
// The keys after the lines of a purchase from the picked supplier: `purchase_date` (today),
// `notes`, `shipping_address`, `supplier_id`, `status` "3".
Json supplierTail(const EntryPickChoice &suppliers, const QString &note);

} // namespace AddEntryConfirm

// An add screen: the entry pattern with a supplier. Done asks first; the lines go as plain added
// stock, or as a closed purchase order from the picked supplier.
template <typename Form> class AddEntryState : public EntryState<Form>
{
public:
    using Base = EntryState<Form>;
    using Post = EntryStateBase::Post;

    struct AddSetup {
        typename Base::FormSetup form; // its post is the plain one
        Post withSupplier;
        QString messageKey;
        bool noteWhenNotLoaded = true;
        bool forgetSuppliers = true; // after a success the supplier list is read again
    };

    explicit AddEntryState(AddSetup setup, QObject *parent = nullptr);

    EntryPickChoice &suppliers() { return m_suppliers; }
    const EntryPickChoice &suppliers() const { return m_suppliers; }

protected:
    QCoro::Task<void> sendStep() override;
    void loaded() override;
    void resetAfterSuccess() override;

private:
    Post m_withSupplier;
    QString m_messageKey;
    bool m_noteWhenNotLoaded;
    bool m_forgetSuppliers;
    EntryPickChoice m_suppliers;
};

extern template class AddEntryState<StockEntryForm>;
extern template class AddEntryState<RecipeEntryForm>;

// The add recipe stock screen's state (route "AddRecipeStock").
class AddRecipeState : public AddEntryState<RecipeEntryForm>
{
public:
    explicit AddRecipeState(QObject *parent = nullptr);
};

/*
 * Asks for the quantity, unit and batch of one transfer line and hands back the line or its
 * delete. The model holds the values: collect() copies the typed quantity into it, and problems()
 * and line() read only from it, so collect() has to come first. getInfo() reads the batches once
 * the dialog is built, and showBatch() adds their field late. open() turns the closing result into
 * a LineAnswer, and BatchDialog::pick() maps a tapped row back to its batch.
 */
#include "inventory/TransferStockDialog.h"

#include "core/AppLocalizations.h"
#include "inventory/InvPickList.h"
#include "itemmaster/cuisineDishAPI.h"
#include "ui/controls/FitScrollArea.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/velkoAlert.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

TransferStockDialog::TransferStockDialog(ItemPojo item, bool edit, QWidget *context, QWidget *parent)
    : InvLineDialog(edit, QStringLiteral("deleteStock"), context, parent)
    , m_model(std::move(item), edit)
{
    setObjectName(QStringLiteral("transferStockDialog"));
    addTitleBar(m_model.title());
    QVBoxLayout *b = body();
    m_quantity = quantityField(m_model.quantity);
    b->addWidget(m_quantity);
    if (m_model.showsUnits())
        b->addWidget(unitChoiceOf(m_model));
    // Has to stay the last item of the body: showBatch() inserts at count() - 1, which is this
    // stretch's place, so the batch field lands above it.
    b->addStretch(1);
    // Started and not awaited: the dialog can show while the batches load.
    getInfo();
}

QCoro::Task<void> TransferStockDialog::getInfo()
{
    // An item to which batches do not apply needs no request and is ready at once.
    if (!m_model.batchesApply()) {
        m_ready = true;
        co_return;
    }
    QPointer<TransferStockDialog> self(this);
    const Json reply = co_await cuisineDishAPI::getBatches(m_model.item().itemId, this);
    if (!self)
        co_return;
    m_model.setBatches(reply);
    showBatch();
    // Set only after the batches are in the model and their field is up.
    m_ready = true;
}

void TransferStockDialog::showBatch()
{
    if (!m_model.showsBatch())
        return;
    // Built on the first call that has a batch to show; later ones, as after a pick, change only
    // the text.
    if (!m_batch) {
        VelkoTextField::Options o;
        o.hintTxt = tr_("batch_no");
        o.maxLine = 1;
        o.isReadOnly = true;
        o.suffixIcon = VelkoIcons::ArrowDown;
        o.onClick = [this] { pickBatch(); };
        m_batch = new VelkoTextField(tr_("batch_no"), std::move(o));
        m_batch->setObjectName(QStringLiteral("batch_no"));
        m_batch->editor()->setCursor(Qt::PointingHandCursor);
        // Under the quantity and the units, over the stretch.
        body()->insertWidget(body()->count() - 1, m_batch);
        // The scroll area asks for its content's height only when asked again: the card grows.
        if (auto *area = findChild<FitScrollArea *>())
            area->updateGeometry();
    }
    m_batch->setText(m_model.chosenBatchText());
}

QCoro::Task<void> TransferStockDialog::pickBatch()
{
    QPointer<TransferStockDialog> self(this);
    const std::optional<Json> picked = co_await BatchDialog::pick(this, m_model.batches(), m_model.batchSuffix());
    if (!self || !picked)
        co_return;
    m_model.chooseBatch(*picked);
    showBatch();
}

void TransferStockDialog::collect()
{
    m_model.quantity = m_quantity->text();
}

TransferStockDialog::Problems TransferStockDialog::problems() const
{
    return {m_model.quantityProblem(), QString()};
}

QVariant TransferStockDialog::line() const
{
    return QVariant::fromValue(m_model.line());
}

QCoro::Task<std::optional<TransferState::LineAnswer>> TransferStockDialog::open(
    QWidget *context, ItemPojo item, bool edit)
{
    if (!context)
        co_return std::nullopt;
    auto *part = new TransferStockDialog(std::move(item), edit, context);
    const std::optional<QVariant> result = co_await velkoAlert::openAlertDialog(context, part);
    // The same word the constructor gives InvLineDialog; change the two together, or a delete is
    // not recognised.
    const std::optional<InvLineOutcome<ItemPojo>> outcome = InvLineOutcome<ItemPojo>::of(result, u"deleteStock");
    if (!outcome)
        co_return std::nullopt;
    co_return TransferState::LineAnswer {outcome->line, outcome->isDelete()};
}

QCoro::Task<std::optional<Json>> BatchDialog::pick(QWidget *context, QList<Json> batches, QString suffix)
{
    // The picker shows a text made of members: each row carries its batch's position.
    Json rows = Json::array();
    // Going by position tells two batches with the same text apart: a tap on the second row gives
    // "at" 1 and so batches.at(1).
    for (qsizetype i = 0; i < batches.size(); ++i)
        rows.push_back(
            {{"shown", JsonText::toStd(TransferStockDialogModel::batchText(batches.at(i), suffix))}, {"at", i}});
    const std::optional<Json> picked = co_await InvPickList::pick(context, tr_("btn_select"), rows, "shown");
    // The type is checked first because get() throws on a value that is not a number.
    if (!picked || !picked->contains("at") || !picked->at("at").is_number_integer())
        co_return std::nullopt;
    const qsizetype at = picked->at("at").get<qsizetype>();
    if (at < 0 || at >= batches.size())
        co_return std::nullopt;
    co_return batches.at(at);
}

#include "inventory/EntryState.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "core/api_service.h"

#include <QDebug>
#include <QPointer>

EntryStateBase::EntryStateBase(Setup setup, QObject *parent)
    : QObject(parent)
    , m_setup(std::move(setup))
{ }

EntryStateBase::Body EntryStateBase::body() const
{
    if (!m_reply)
        return Body::Busy;
    if (api_service::isNoNetwork(*m_reply))
        return Body::NoNetwork;
    if (api_service::isFailure(*m_reply))
        return Body::Failed;
    return m_texts.isEmpty() ? Body::Empty : Body::Entry;
}

void EntryStateBase::load()
{
    m_reply.reset();
    emit changed();
    getData();
}

void EntryStateBase::reload()
{
    getData();
}

QCoro::Task<void> EntryStateBase::getData()
{
    const int generation = ++m_generation;
    m_reading = true;
    QPointer<EntryStateBase> self(this);
    const Json reply = co_await fetch();
    // A later read owns the screen now.
    if (!self || generation != m_generation)
        co_return;
    m_reading = false;
    fill(reply);
    m_reply = reply.is_object() ? reply : Json::object();
    // The stock was read again: what an unsure post did is now on the screen.
    // Beside the lines stands what it read, to check against before sending again.
    if (reply.is_array()) {
        if (m_guard.mustReload())
            m_showStock = true;
        m_guard.reloaded();
    }
    m_texts = searchTexts();
    if (m_showStock)
        retextLines();
    // Said by catalogueChanged, after which the view makes its rows again anyway.
    m_shown = matches();
    emit catalogueChanged();
    emit changed();
    loaded();
}

void EntryStateBase::setSearch(const QString &text)
{
    if (text == m_search)
        return;
    m_search = text;
    refilter();
}

QList<bool> EntryStateBase::matches() const
{
    const QString needle = m_search.toLower();
    QList<bool> shown;
    shown.reserve(m_texts.size());
    for (const QStringList &texts : std::as_const(m_texts)) {
        bool match = needle.isEmpty();
        for (qsizetype i = 0; !match && i < texts.size(); ++i)
            match = texts.at(i).contains(needle);
        shown.append(match);
    }
    return shown;
}

void EntryStateBase::refilter()
{
    QList<bool> shown = matches();
    if (shown == m_shown)
        return;
    m_shown = std::move(shown);
    emit searched();
}

QCoro::Task<void> EntryStateBase::done()
{
    if (m_sending)
        co_return;
    if (lineCount() == 0) {
        ApiResponse::showMsg(tr_("txt_fill_data"));
        co_return;
    }
    if (!m_guard.canSend()) {
        // The last post may have been applied: the stock is read again before anything is sent.
        ApiResponse::showMsg(tr_(StockWriteOutcome::unknownMessageKey().toLatin1().constData()));
        if (!m_reading)
            reload();
        co_return;
    }
    m_sending = true;
    QPointer<EntryStateBase> self(this);
    co_await sendStep();
    if (self)
        m_sending = false;
}

QCoro::Task<void> EntryStateBase::sendStep()
{
    co_await post(m_setup.post);
}

Json EntryStateBase::postBody(const Json &tail) const
{
    Json b = Json::object();
    b["restaurant_id"] = JsonText::toStd(KeyConst::retriveString(SettingKey::RestId));
    if (m_setup.restUniqueId)
        b["rest_unique_id"] = JsonText::toStd(KeyConst::retriveString(SettingKey::RestUniqId));
    b[m_setup.listKey] = linesJson();
    if (tail.is_object())
        for (auto it = tail.begin(); it != tail.end(); ++it)
            b[it.key()] = it.value();
    return b;
}

QCoro::Task<StockWriteOutcome::Result> EntryStateBase::post(Post post, Json tail)
{
    using Result = StockWriteOutcome::Result;
    if (!post.send)
        co_return Result::NotSent;
    const Json sent = postBody(tail);
    QPointer<EntryStateBase> self(this);
    const Json reply = co_await post.send(sent, this);
    const Result result = StockWriteOutcome::of(reply, post.doneWhen);
    if (!self)
        co_return result;
    m_guard.sent(result);
    if (result == Result::Done) {
        m_showStock = false;
        if (!post.successKey.isEmpty())
            ApiResponse::showMsg(tr_(post.successKey.toLatin1().constData()));
        clearLines();
        resetAfterSuccess();
        emit changed();
        if (post.reload)
            reload();
    } else if (result == Result::Unknown) {
        // The lines stay; nothing is sent again until the stock has been read.
        ApiResponse::showMsg(tr_(StockWriteOutcome::unknownMessageKey().toLatin1().constData()));
        reload();
    } else if (result == Result::Refused) {
        // The service says why ("Not enough stock of Sugar"); the lines stay to be mended.
        const QString why = StockWriteOutcome::refusalMessage(reply);
        if (!why.isEmpty())
            ApiResponse::showMsg(why);
    }
    co_return result;
}

template <typename Form>
EntryState<Form>::EntryState(FormSetup setup, QObject *parent)
    : EntryStateBase(std::move(setup.setup), parent)
    , m_lineJson(setup.lineJson)
{ }

template <typename Form> QString EntryState<Form>::total() const
{
    QString sum = JsonText::number(0);
    for (const Line &line : m_lines)
        sum = EntryMerge::sumQuantity(sum, Form::quantity(line));
    return sum;
}

template <typename Form> void EntryState<Form>::fill(const Json &reply)
{
    if (Form::emptiesOnAnyReply || reply.is_array())
        m_catalogue.clear();
    if (!reply.is_array())
        return;
    for (const Json &element : reply) {
        QString error;
        std::optional<Entry> entry = Form::read(element, &error);
        if (!entry) {
            qWarning().noquote() << "stock entry: left out:" << error;
            continue;
        }
        m_catalogue.append(std::move(*entry));
    }
}

template <typename Form> QList<QStringList> EntryState<Form>::searchTexts() const
{
    QList<QStringList> texts;
    texts.reserve(m_catalogue.size());
    for (const Entry &entry : m_catalogue)
        texts.append(Form::searchTexts(entry));
    return texts;
}

template <typename Form> Json EntryState<Form>::linesJson() const
{
    Json list = Json::array();
    for (const Line &line : m_lines)
        list.push_back(m_lineJson ? (line.*m_lineJson)() : Json::object());
    return list;
}

template <typename Form> void EntryState<Form>::clearLines()
{
    m_lines.clear();
    m_lineIds.clear();
    linesEdited();
}

template <typename Form> QCoro::Task<void> EntryState<Form>::tapItem(Line item)
{
    if (!lineDialog)
        co_return;
    QPointer<EntryStateBase> self(this);
    const std::optional<Outcome> outcome = co_await lineDialog(std::move(item), false, setup().mode);
    if (!self || !outcome || !outcome->line)
        co_return;
    punch(*outcome->line);
}

template <typename Form> QCoro::Task<void> EntryState<Form>::tapLine(int index)
{
    if (!lineDialog || index < 0 || index >= m_lines.size())
        co_return;
    const int id = m_lineIds.at(index);
    QPointer<EntryStateBase> self(this);
    const std::optional<Outcome> outcome = co_await lineDialog(m_lines.at(index), true, setup().mode);
    if (!self || !outcome)
        co_return;
    // The line may have moved, or gone with a post, while the dialog was open.
    const int at = int(m_lineIds.indexOf(id));
    if (at < 0)
        co_return;
    if (outcome->isDelete())
        removeLine(at);
    else
        replaceLine(at, *outcome->line);
}

template <typename Form> void EntryState<Form>::punch(const Line &line)
{
    for (Line &chosen : m_lines) {
        if (Form::merge(chosen, line)) {
            linesEdited();
            return;
        }
    }
    m_lines.append(line);
    m_lineIds.append(m_nextLineId++);
    linesEdited();
}

template <typename Form> void EntryState<Form>::replaceLine(int index, const Line &line)
{
    if (index < 0 || index >= m_lines.size())
        return;
    m_lines[index] = line;
    linesEdited();
}

template <typename Form> void EntryState<Form>::removeLine(int index)
{
    if (index < 0 || index >= m_lines.size())
        return;
    m_lines.removeAt(index);
    m_lineIds.removeAt(index);
    linesEdited();
}

template <typename Form> void EntryState<Form>::linesEdited()
{
    QList<EntryLineTexts> rows;
    rows.reserve(m_lines.size());
    for (const Line &line : m_lines) {
        EntryLineTexts texts = Form::texts(line);
        if (showsStock())
            texts.stock = Form::stockOf(m_catalogue, line);
        rows.append(std::move(texts));
    }
    linesModel().setRows(std::move(rows));
    emit linesChanged();
}

template class EntryState<StockEntryForm>;
template class EntryState<RecipeEntryForm>;

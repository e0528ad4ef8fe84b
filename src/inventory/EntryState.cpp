/*
 * Keeps the state behind a stock entry screen: a catalogue read from the service, a search over
 * it, and the lines chosen to be posted. A read passes through getData, which fills the form's
 * catalogue, lets the write guard compare the new stock with an unsure post, and then signals the
 * view. A post goes from done through sendStep to post, and its result decides whether the lines
 * are cleared, kept, or held until a fresh read settles them. The base class owns reads, guard and
 * flags, while the template owns catalogue and lines and reaches the form through static calls.
 * The coroutines hold a QPointer across waits, since the screen may close meanwhile.
 */
#include "inventory/EntryState.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "core/api_service.h"

#include <QDebug>
#include <QPointer>
#include <algorithm>

EntryStateBase::EntryStateBase(Setup setup, QObject *parent)
    : QObject(parent)
    , m_setup(std::move(setup))
{ }

EntryStateBase::Body EntryStateBase::body() const
{
    // The order matters: a failed reply can leave an earlier catalogue and its texts in place, so
    // the failure pages must be chosen before m_texts is looked at.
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
    // Dropping the reply is what turns body() to Busy; reload() leaves it, so the old page stays
    // up during the read.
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
    // Each read takes the next number. If read 1 is still out when read 2 starts, the answer to 1
    // finds m_generation at 2 and is dropped, and m_reading stays true until 2 answers.
    const int generation = ++m_generation;
    m_reading = true;
    QPointer<EntryStateBase> self(this);
    const Json reply = co_await fetch();
    // A later read owns the screen now.
    if (!self || generation != m_generation)
        co_return;
    m_reading = false;
    fill(reply);
    // fill has already taken an array into the catalogue, so an empty object is enough to mark
    // that a reply came. An object is kept whole because body() asks it about network and failure.
    m_reply = reply.is_object() ? reply : Json::object();
    // The stock was read again: it tells what an unsure post did. Unless that was all applied,
    // beside the lines stands what it read, to check against before sending again.
    std::optional<StockWriteOutcome::Settled> told;
    // Only an array counts as stock read; after another reply the guard is not told and the doubt
    // stays. This must follow fill, because stockNow looks in the new catalogue.
    if (reply.is_array())
        told = m_guard.reloaded([this](const QString &id) { return stockNow(id); });
    m_texts = searchTexts();
    if (told)
        settled(*told);
    else if (m_showStock)
        retextLines();
    // Said by catalogueChanged, after which the view makes its rows again anyway.
    m_shown = matches();
    emit catalogueChanged();
    emit changed();
    loaded();
}

void EntryStateBase::settled(StockWriteOutcome::Settled told)
{
    StockWriteOutcome::say(tr_(qPrintable(StockWriteOutcome::settledMessageKey(told))));
    if (told == StockWriteOutcome::Settled::Saved) {
        // Cleared before the lines are dropped, since dropping them rebuilds the row texts and
        // those read this flag.
        m_showStock = false;
        dropSentLines();
        resetAfterSuccess();
        return;
    }
    m_showStock = true;
    retextLines();
}

StockWriteOutcome::Effect EntryStateBase::effect() const
{
    using Effect = StockWriteOutcome::Effect;
    if (m_setup.mode == u"add")
        return Effect::Adds;
    if (m_setup.mode == u"minus")
        return Effect::Lowers;
    if (m_setup.mode == u"reconcile")
        return Effect::Sets;
    // Any other mode, such as "request", ends here.
    return Effect::Asks;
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
    // Only the needle is lowered, so the form's texts have to be lower-case to match: "Sug"
    // becomes "sug" and is found in "brown sugar", not in "Sugar". An empty needle shows all
    // entries. The result has one flag per entry, in catalogue order.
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
    // A keystroke that leaves the same entries shown sends no signal, so the view is not sent back
    // to the top.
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
        // A read already under way is left to finish; starting another would make its answer be
        // dropped.
        if (!m_reading)
            reload();
        co_return;
    }
    // Set before the first wait, so a second tap while the question or the post is open returns at
    // the top. Each way out with the object alive has to clear it again.
    m_sending = true;
    QPointer<EntryStateBase> self(this);
    if (m_guard.mustConfirm()) {
        // The stock could not tell whether the last post went: only a yes sends these again.
        bool yes = false;
        // With no dialog set, the answer stays no and nothing is sent.
        if (dialogs.resend)
            yes = co_await dialogs.resend(m_guard.confirmQuestion());
        if (!self)
            co_return;
        if (!yes) {
            m_sending = false;
            co_return;
        }
        m_guard.confirmed();
    }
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
    // The tail is written last, so a key it shares with the outlet or the lines replaces that
    // value.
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
    // Body and sent lines are both taken before the wait, so edits made while the post is out
    // change neither.
    const Json sent = postBody(tail);
    // What each line's item held before, to tell later what a post of unknown fate did. A read
    // still under way may answer with the stock before an earlier write: then it is not known.
    QList<StockWriteOutcome::Line> lines = markSent();
    if (m_reading)
        for (StockWriteOutcome::Line &line : lines)
            line.before.clear();
    QPointer<EntryStateBase> self(this);
    const Json reply = co_await post.send(sent, this);
    const Result result = StockWriteOutcome::of(reply, post.doneWhen);
    if (!self)
        co_return result;
    // The guard must know the result before any reload below, because the answer to that read is
    // judged against these lines.
    m_guard.sent(result, effect(), std::move(lines));
    if (result == Result::Done) {
        m_showStock = false;
        if (!post.successKey.isEmpty())
            StockWriteOutcome::say(tr_(post.successKey.toLatin1().constData()));
        clearLines();
        resetAfterSuccess();
        emit changed();
        if (post.reload)
            reload();
    } else if (result == Result::Unknown) {
        // The lines stay; nothing is sent again until the stock has been read.
        ApiResponse::showMsg(tr_(StockWriteOutcome::unknownMessageKey().toLatin1().constData()));
        // The new read number also discards a read begun before the post, so the guard judges by
        // stock asked for afterwards.
        reload();
    } else if (result == Result::Refused) {
        // The service says why ("Not enough stock of Sugar"); the lines stay to be mended.
        const QString why = StockWriteOutcome::refusalMessage(reply);
        if (!why.isEmpty())
            StockWriteOutcome::say(why);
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
    // Forms with emptiesOnAnyReply lose their catalogue on a failed read too; the others keep the
    // last one. Elements that cannot be read are skipped, so a catalogue index may differ from the
    // index in the reply.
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
    // Without a line shape, each line still goes as an empty object, so the count of lines holds.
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

template <typename Form> QList<StockWriteOutcome::Line> EntryState<Form>::markSent()
{
    QList<StockWriteOutcome::Line> out;
    m_sent.clear();
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines.at(i);
        // The dumped body is kept beside the number so that dropSentLines can tell an untouched
        // line from one edited since.
        m_sent.append({m_lineIds.at(i), (m_lineJson ? (line.*m_lineJson)() : Json::object()).dump()});
        out.append(Form::writeLine(m_catalogue, line));
    }
    return out;
}

template <typename Form> void EntryState<Form>::dropSentLines()
{
    for (const auto &[id, body] : std::as_const(m_sent)) {
        const int at = int(m_lineIds.indexOf(id));
        // A line edited since it went is the user's new line.
        if (at >= 0 && (m_lineJson ? (m_lines.at(at).*m_lineJson)() : Json::object()).dump() == body) {
            m_lines.removeAt(at);
            m_lineIds.removeAt(at);
        }
    }
    m_sent.clear();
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
    // The number is taken before the dialog opens, because the index may point at another line by
    // the time it answers.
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
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        Line &chosen = m_lines[i];
        // Until the stock tells what an unsure post did, a line it sent takes nothing more: if
        // it went, it goes from the list and the new part must stay.
        const int id = m_lineIds.at(i);
        // m_sent stays filled after a refused post as well, so being in it is not enough; the
        // guard must also be waiting for a read. While it waits, a punch for a sent line's item
        // starts a new line, and a later punch can join that one.
        const bool sentUnsure = writeGuard().mustReload()
            && std::any_of(m_sent.begin(), m_sent.end(), [id](const auto &sent) { return sent.first == id; });
        if (!sentUnsure && Form::merge(chosen, line)) {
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
    // The line keeps its number, so an edit of a sent line is still found later and compared with
    // what was sent.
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
    // Changes to the lines end here: the rows are built afresh and the model is set before the
    // signal, so listeners see the new rows.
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

// The member bodies are in this file and the header declares these two as extern, so another form
// needs its own instantiation here to link.
template class EntryState<StockEntryForm>;
template class EntryState<RecipeEntryForm>;

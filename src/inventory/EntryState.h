#pragma once

#include "core/Json.h"
#include "inventory/EntryForms.h"
#include "inventory/InvLineOutcome.h"
#include "inventory/InvLinesModel.h"
#include "inventory/StockWriteOutcome.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <utility>

// The answer of the confirmation before a post (AddInvDialog): "yes" or "no", and the note.
struct EntryAnswer {
    QString btn;
    QString note;
};

// What the stock entry screens share, whatever their lines: the catalogue read and the body it
// gives, the search, the done step and the post of the chosen lines. The lines themselves are
// EntryState's, one form of line for each.
class EntryStateBase : public QObject
{
    Q_OBJECT
public:
    // The first three are the pages of ReplyPages; Entry is the two panes, Empty a body with
    // nothing in it (an empty catalogue: no search field, no done button).
    enum class Body { Busy, NoNetwork, Failed, Entry, Empty };

    // Where a post goes and what its reply must say.
    struct Post {
        std::function<QCoro::Task<Json>(Json body, QObject *ctx)> send;
        StockWriteOutcome::DoneWhen doneWhen = StockWriteOutcome::DoneWhen::Status200;
        QString successKey; // the snackbar on success; "" shows none
        bool reload = true; // after success the catalogue is read again, else the screen only rebuilds
    };

    // What one screen states about itself; the rest is the pattern's.
    struct Setup {
        QString mode; // the line dialog's mode: "add", "minus", "reconcile", "request"
        bool totalRow = false; // the "total_qty" row under the lines
        const char *listKey = "stock_update"; // the body's key of the lines
        bool restUniqueId = true; // the body's outlet keys: restaurant_id, then rest_unique_id
        Post post; // where done posts unless the screen's send step picks another
    };

    // The dialogs a state opens; the view fills them, tests assign lambdas. Unset ones answer nothing.
    struct Dialogs {
        std::function<QCoro::Task<std::optional<EntryAnswer>>(QString message, QString noLabel, bool withNote)> confirm;
        // Before the lines of a write whose fate could not be told go again: true for "yes".
        std::function<QCoro::Task<bool>(QString question)> resend;
    };
    Dialogs dialogs;

    const Setup &setup() const { return m_setup; }

    Body body() const;
    bool hasReply() const { return m_reply.has_value(); }
    // The first read and the no-network panel's retry: the spinner until the reply.
    void load();
    // A read after a post: the layout stays until the reply.
    void reload();
    bool reading() const { return m_reading; }

    const QString &searchText() const { return m_search; }
    // Every keystroke: the shown catalogue entries follow the text.
    void setSearch(const QString &text);
    // Per catalogue entry, whether the search shows it.
    const QList<bool> &shown() const { return m_shown; }
    bool isShown(int entry) const { return entry >= 0 && entry < m_shown.size() && m_shown.at(entry); }

    InvLinesModel &linesModel() { return m_linesModel; }
    virtual int lineCount() const = 0;
    // The sum of the lines' quantities as the total row shows it ("0.0" with none).
    virtual QString total() const = 0;

    // The done button: "txt_fill_data" without lines, else the screen's send step.
    QCoro::Task<void> done();
    // Builds the body of the chosen lines and posts it: the outlet keys, the lines under the list
    // key, then `tail` in its order. On success the lines go (and what resetAfterSuccess drops);
    // on any other answer they stay.
    QCoro::Task<StockWriteOutcome::Result> post(Post post, Json tail = Json::object());
    // The body post() sends (also for tests).
    Json postBody(const Json &tail) const;
    const StockWriteOutcome &writeGuard() const { return m_guard; }
    // From the read after a write of unknown fate until the next done one: each line shows its
    // item's stock as read.
    bool showsStock() const { return m_showStock; }
    // How this screen's writes move the stock, by its mode.
    StockWriteOutcome::Effect effect() const;

signals:
    // The body, the layout or the app bar changed.
    void changed();
    // A new catalogue arrived: the view makes its rows again.
    void catalogueChanged();
    // The search showed other entries: the view shows and hides rows, and goes back to the top.
    void searched();
    // The chosen lines changed (the model has already been told).
    void linesChanged();

protected:
    explicit EntryStateBase(Setup setup, QObject *parent = nullptr);

    // The screen's send step, run by done() with lines and nothing unsure pending: the post of the
    // setup's endpoint unless a screen asks first.
    virtual QCoro::Task<void> sendStep();
    // After each catalogue reply (the add screens load the supplier list quietly).
    virtual void loaded() { }
    // After a successful post, beside the lines (the add screens drop the supplier).
    virtual void resetAfterSuccess() { }

    // The form's parts.
    virtual QCoro::Task<Json> fetch() = 0;
    virtual void fill(const Json &reply) = 0;
    virtual QList<QStringList> searchTexts() const = 0;
    virtual Json linesJson() const = 0;
    virtual void clearLines() = 0;
    // The line rows again (the stock beside them follows the catalogue).
    virtual void retextLines() = 0;
    // The lines of a post as the stock tells of them; the form keeps which lines went.
    virtual QList<StockWriteOutcome::Line> markSent() = 0;
    // The write of unknown fate went through: the lines it sent go, unless edited since.
    virtual void dropSentLines() = 0;
    // An item's stock figure in the catalogue as read ("" when it is not there).
    virtual QString stockNow(const QString &itemId) const = 0;

    // The search over the texts of each entry, again.
    void refilter();

private:
    // Per entry, whether the search text is in one of its texts.
    QList<bool> matches() const;
    QCoro::Task<void> getData();
    // What the stock read after a write of unknown fate told of it.
    void settled(StockWriteOutcome::Settled settled);

    Setup m_setup;
    std::optional<Json> m_reply;
    QString m_search;
    QList<QStringList> m_texts;
    QList<bool> m_shown;
    InvLinesModel m_linesModel;
    StockWriteOutcome m_guard;
    bool m_reading = false;
    bool m_sending = false;
    bool m_showStock = false;
    int m_generation = 0;
};

// The entry screens of one form of line (StockEntryForm, RecipeEntryForm): the catalogue, the
// line dialog's answers merged into the chosen lines, edits and deletes.
template <typename Form> class EntryState : public EntryStateBase
{
public:
    using Line = typename Form::Line;
    using Entry = typename Form::Entry;
    using Outcome = InvLineOutcome<Line>;

    struct FormSetup {
        Setup setup;
        Json (Line::*lineJson)() const = nullptr; // the line shape of the post
    };

    // The line dialog: the item (a new line) or the chosen line (an edit), the edit flag, the mode.
    std::function<QCoro::Task<std::optional<Outcome>>(Line item, bool edit, QString mode)> lineDialog;

    explicit EntryState(FormSetup setup, QObject *parent = nullptr);

    const QList<Entry> &catalogue() const { return m_catalogue; }
    const QList<Line> &lines() const { return m_lines; }
    int lineCount() const override { return int(m_lines.size()); }
    QString total() const override;

    // A tap on a catalogue item: the dialog on it as a new line, its line merged.
    QCoro::Task<void> tapItem(Line item);
    // A tap on a chosen line: the dialog on it as an edit; its answer replaces the line in place
    // (no merge) or deletes it.
    QCoro::Task<void> tapLine(int index);
    // A new line joins the first line of the same key, else goes at the end.
    void punch(const Line &line);
    // The line at `index` replaced, or removed.
    void replaceLine(int index, const Line &line);
    void removeLine(int index);

protected:
    QCoro::Task<Json> fetch() override { return Form::fetch(); }
    void fill(const Json &reply) override;
    QList<QStringList> searchTexts() const override;
    Json linesJson() const override;
    void clearLines() override;
    void retextLines() override { linesEdited(); }
    QList<StockWriteOutcome::Line> markSent() override;
    void dropSentLines() override;
    QString stockNow(const QString &itemId) const override { return Form::stockFigure(m_catalogue, itemId); }

private:
    void linesEdited();

    Json (Line::*m_lineJson)() const;
    QList<Entry> m_catalogue;
    QList<Line> m_lines;
    // Each line's number, so that an edit lands on its own line whatever came meanwhile.
    QList<int> m_lineIds;
    int m_nextLineId = 0;
    // The lines the last post sent, by number, with the body line each was sent as.
    QList<std::pair<int, std::string>> m_sent;
};

extern template class EntryState<StockEntryForm>;
extern template class EntryState<RecipeEntryForm>;
using StockEntryState = EntryState<StockEntryForm>;
using RecipeEntryState = EntryState<RecipeEntryForm>;

#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringView>

// The searched texts of a list's rows in one block: each row's number and token, each ended by a
// character no typed search holds, so a keystroke is one pass over a few bytes a row instead of
// a visit to every row's record.
class OrderSearchKeys
{
public:
    void clear();
    void reserve(qsizetype rows, qsizetype characters);
    // The next row's texts; an absent one is empty.
    void add(QStringView number, QStringView token);
    qsizetype rows() const { return m_starts.size(); }
    // The rows, in order, whose number or token holds `text` (case counts); every row for an
    // empty text.
    QList<int> matching(const QString &text) const;

private:
    QString m_text;
    QList<qsizetype> m_starts; // where each row's texts start in m_text
    QList<qsizetype> m_tokens; // where each row's token starts
};

// A list of orders that a search by order number narrows: a new text picks the shown rows again.
class OrderSearchModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    // Keeps the rows whose number, or token when it has one, holds `text` (case counts).
    void setSearch(const QString &text);

protected:
    // Picks the shown rows for m_search; called inside a reset of the model.
    virtual void refilter() = 0;

    QString m_search;
};

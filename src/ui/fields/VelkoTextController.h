#pragma once

#include <QObject>
#include <QString>

// The text of a field, shared between the field and the code that reads or writes it.
class VelkoTextController : public QObject
{
    Q_OBJECT
public:
    explicit VelkoTextController(const QString &text = {}, QObject *parent = nullptr)
        : QObject(parent)
        , m_text(text)
    { }
    QString text() const { return m_text; }
    void setText(const QString &text)
    {
        if (text == m_text)
            return;
        m_text = text;
        emit textChanged(m_text);
    }
    void clear() { setText(QString()); }
signals:
    void textChanged(const QString &text);

private:
    QString m_text;
};

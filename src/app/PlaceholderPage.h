#pragma once

#include <QVariant>
#include <QWidget>

class QLabel;

// Stands in for a screen that is not built yet: its route name as the title and a note.
// Keeps the argument the screen would have received.
class PlaceholderPage : public QWidget
{
    Q_OBJECT
public:
    PlaceholderPage(const QString &routeName, const QVariant &argument, QWidget *parent = nullptr);

    QString routeName() const { return m_routeName; }
    QVariant argument() const { return m_argument; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QString m_routeName;
    QVariant m_argument;
    QLabel *m_note;
};

#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>

class Navigator;
class QLabel;
class QToolButton;

// Stands in for a screen that is not built yet: its route name as the title and a note.
// Keeps the argument the screen would have received. With a navigator it has a way back: the
// back arrow, Escape and the system back keys.
class PlaceholderPage : public QWidget
{
    Q_OBJECT
public:
    PlaceholderPage(
        const QString &routeName, const QVariant &argument, Navigator *navigator = nullptr, QWidget *parent = nullptr);

    QString routeName() const { return m_routeName; }
    QVariant argument() const { return m_argument; }
    QToolButton *backButton() const { return m_back; }
    // Returns to the page below; nothing when there is none.
    void back();

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void retranslate();

    QString m_routeName;
    QVariant m_argument;
    QPointer<Navigator> m_navigator;
    QToolButton *m_back = nullptr;
    QLabel *m_note;
};

#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

class Navigator;

// A list and the detail of its chosen entry. In portrait (a window not wider than high) the list
// stands alone and a tap opens the detail as a route of its own; in landscape the list takes
// three tenths of the width and the detail pane the rest, and each tap empties the pane and
// shows a detail made anew a moment later (`reselectDelayMs` unless the list sets its own).
class ListDetailFrame : public QWidget
{
    Q_OBJECT
public:
    static constexpr int reselectDelayMs = 5;

    // What a tap on an entry shows.
    struct Detail {
        QString route; // portrait: the detail's route and its argument
        QVariant argument;
        std::function<QWidget *()> pane; // landscape: builds the pane's detail
    };

    // Takes `list` over.
    explicit ListDetailFrame(QWidget *list, QWidget *parent = nullptr);

    void setReselectDelay(int ms) { m_reselectDelayMs = ms; }
    bool isLandscape() const;
    void open(Navigator *navigator, Detail detail);
    // The pane's detail; null before the first tap, between a tap and its detail, and in portrait.
    QWidget *detail() const { return m_detail; }
    // Empties the pane, a detail on its way included: the list no longer shows what it held.
    void clearDetail();

signals:
    // The portrait detail route closed with `result` (null when it gave none).
    void routeClosed(const QVariant &result);
    void orientationChanged(bool landscape);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutBody();
    QCoro::Task<void> select(std::function<QWidget *()> make);
    QCoro::Task<void> openRoute(Navigator *navigator, QString route, QVariant argument);

    QWidget *m_divider;
    QWidget *m_pane;
    QPointer<QWidget> m_detail;
    int m_tap = 0;
    int m_reselectDelayMs = reselectDelayMs;
    bool m_landscape = false;
};

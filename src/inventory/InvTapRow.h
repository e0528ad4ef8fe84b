#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

// A row of the inventory lists that takes a tap (or Space and Enter once focused) and hands it on;
// what the tap does is the screen's. A row with a border colour draws its frame in it.
class InvTapRow : public QWidget
{
    Q_OBJECT
public:
    InvTapRow(std::function<void()> onTap, std::optional<QColor> border, QWidget *parent = nullptr);

    // An 18-point text of a row, wrapping at any width, so that the row's stretch factors alone
    // share out the width.
    static QLabel *rowLabel(const QString &text, const QString &name, Qt::Alignment align = Qt::AlignLeading);
    // The least height the row can take: one line of that text between its margins.
    int leastHeight() const;

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    std::function<void()> m_onTap;
    std::optional<QColor> m_border;
};

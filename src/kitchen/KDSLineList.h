#pragma once

#include "kitchen/KDSCard.h"

#include <QHash>
#include <QList>
#include <QPushButton>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <functional>

// The lines of one kitchen card as one widget: each line's quantity and dish, its modifiers and its
// comment drawn as plain text, a divider under each line and the line's button beside it. A card of
// many lines then costs one widget and its buttons, not labels, layouts and a divider a line.
class KDSLineList : public QWidget
{
    Q_OBJECT
public:
    static constexpr int BUTTON_HEIGHT = 48;

    // Makes the button of a line that has one, inside the list it is given.
    using MakeButton = std::function<QPushButton *(int line, QWidget *list)>;

    // Made inside its parent, so that no part of it is styled twice.
    KDSLineList(const QList<KDSCard::Line> &lines, const MakeButton &makeButton, QWidget *parent);

    // The texts the lines show, line after line, as drawn.
    QStringList texts() const;
    const QList<QPushButton *> &buttons() const { return m_buttons; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    struct Row {
        QRect title;
        QRect modifiers;
        QRect comment;
        QRect button;
        int bottom = 0; // where its divider is drawn
    };
    // The rows laid out for `width`, kept until the width, the fonts or the direction change.
    const QList<Row> &rowsFor(int width) const;
    void placeButtons();

    QList<KDSCard::Line> m_lines;
    QList<QPushButton *> m_buttons;
    QFont m_lineFont;
    QFont m_commentFont;
    // A button's size by its label: a card's buttons share a few labels.
    mutable QHash<QString, QSize> m_buttonSizes;
    mutable QList<Row> m_rows;
    mutable int m_rowsWidth = -1;
    mutable int m_height = 0;
};

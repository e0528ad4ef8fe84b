#pragma once

#include <QScrollArea>

// A scroll area that asks for its whole content's height, so a dialog grows with its fields up
// to the window and scrolls only beyond that.
class FitScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit FitScrollArea(QWidget *parent = nullptr);
    QSize sizeHint() const override;
};

#pragma once

#include <QScrollArea>

// A scroll area that asks for its whole content's height, so a dialog grows with its fields up
// to the window and scrolls only beyond that. Content whose height follows from its width (rows
// of chips that wrap, wrapped text) is measured at the width it will be given, not at the width
// it would like: measured in one long row it would leave the fields below it out of sight.
class FitScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit FitScrollArea(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
};

#pragma once

class QScrollArea;
class QWidget;

namespace VerticalScroll {
// A frameless scroll area that takes `content` over and fits it to its width, scrolling it up and
// down only.
QScrollArea *over(QWidget *content);
} // namespace VerticalScroll

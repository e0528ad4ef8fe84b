#pragma once

class QScrollArea;
class QWidget;

// Frameless scroll areas that take `content` over and fit it to their width.
namespace ScrollAreas {
QScrollArea *plain(QWidget *content);
// Scrolls up and down only.
QScrollArea *upDown(QWidget *content);
} // namespace ScrollAreas

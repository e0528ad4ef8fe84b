#pragma once

#include <QString>

class QLabel;
class QWidget;
class QPushButton;
class QColor;
class QSizeF;
class QVBoxLayout;

// Pieces shared by the alert dialogs: title and message texts and flat text buttons.
namespace AlertParts {

QLabel *title(const QString &text);
QLabel *message(const QString &text);
QPushButton *textButton(const QString &text, const QColor &color);
// A dialog card's width: between the least and the most dialog width of the context's screen.
void fitWidth(QWidget *part, QWidget *context, double leastFactorOfScreen = 0.0);
// The same for a screen of the given size.
void fitWidth(QWidget *part, const QSizeF &screen, double leastFactorOfScreen = 0.0);
// The column of a dialog card under a velkoAppBar::velkoAP1 title bar: the card fitted as by
// fitWidth, its parts without spacing, `bottom` pixels under the last.
QVBoxLayout *titledColumn(
    QWidget *card, const QString &title, QWidget *context, double leastFactorOfScreen, int bottom);
// The column of a dialog card under a velkoAppBar::velkoAP title bar, without margins or spacing.
QVBoxLayout *barColumn(QWidget *card, const QString &title, QWidget *context);
// Exactly between the least and the most dialog width of the context's screen (within its edges).
void fitBoxWidth(QWidget *part, QWidget *context);

} // namespace AlertParts

#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

// The colours and typeface of one theme, as the controls read them.
struct VelkoTheme {
    bool dark = false;
    QColor primary; // app bar of plain dialogs, unchecked chips
    QColor pageBg; // scaffold background
    QColor dialogBg; // card of a dialog
    QColor card; // tinted boxes
    QColor divider;
    QColor hint;
    QColor text; // body and title text
    QColor icon;
    QColor secondary; // the busy spinner
    QColor splash;
    QColor cartArea; // the cart side of order entry
    QString fontFamily;

    // Window, text and highlight roles for widgets that follow the palette.
    QPalette palette() const;
    // The dimmed layer behind the dialogs.
    QColor barrier() const;
};

#pragma once

#include <QPointer>

class QWidget;
class VelkoDialog;

// The one busy spinner: a modal overlay that a tap cannot dismiss, counted so that overlapping
// requests share it. Each show raises the count; each hide lowers it (never below 0) and, at 0,
// closes the overlay itself and nothing else. Every request ends within the HTTP layer's time-out,
// so the overlay always closes by itself.
class VelkoProgress
{
public:
    static void showProgress(QWidget *context);
    static void hideProgress(QWidget *context);

    static bool isBusy() { return count() > 0; }
    static int count();
    // The overlay while it is up, else nullptr.
    static VelkoDialog *overlay();
};

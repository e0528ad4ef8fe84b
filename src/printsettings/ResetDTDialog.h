/*
 * Declares the dialog that takes the number; open() builds and shows one, and the accessors give
 * out the controls it built.
 */
#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

class ScreenWatch;
class VelkoButton;
class VelkoButtonRed;
class VelkoTextField;

// Restarts the day's display tokens from a typed number.
class ResetDTDialog : public QWidget
{
    Q_OBJECT
public:
    explicit ResetDTDialog(QWidget *context = nullptr, QWidget *parent = nullptr);
    static QCoro::Task<void> open(QWidget *context);

    VelkoTextField *field() const { return m_field; }
    VelkoButton *saveButton() const { return m_save; }
    VelkoButtonRed *closeButton() const { return m_close; }

private:
    void save();
    void fitScreen(QSize screen);

    ScreenWatch *m_watch;
    // Set in the constructor body, after m_watch exists, so the callback given to the watch must
    // not rely on them.
    VelkoTextField *m_field = nullptr;
    VelkoButton *m_save = nullptr;
    VelkoButtonRed *m_close = nullptr;
};

#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

class ScreenWatch;
class VelkoButton;
class VelkoGRAYButton;
class VelkoTextField;

// A free note for a cart line. Submit hands back the text as it stands, also an empty one (which
// clears the note); close, the title bar and a tap outside hand back nothing.
class NoteDialog : public QWidget
{
    Q_OBJECT
public:
    static constexpr int LEAST_LINES = 5;
    static constexpr int MOST_LINES = 7;

    NoteDialog(const QString &note, QWidget *context = nullptr, QWidget *parent = nullptr);
    static QCoro::Task<std::optional<QString>> open(QWidget *context, const QString &note);

    VelkoTextField *field() const { return m_field; }
    VelkoGRAYButton *closeButton() const { return m_close; }
    VelkoButton *submitButton() const { return m_submit; }

private:
    void fitScreen(QSize screen);
    void fitLines();

    ScreenWatch *m_watch;
    VelkoTextField *m_field;
    VelkoGRAYButton *m_close;
    VelkoButton *m_submit;
};

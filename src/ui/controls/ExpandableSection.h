#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

// A heading that opens and closes the part under it. A closed section only hides its body: the
// children keep their state (a scroll position, a typed text) for the next opening.
class ExpandableSection : public QWidget
{
    Q_OBJECT
public:
    struct Look {
        int titleSize = 18;
        bool tintWhileOpen = false; // title and arrow in the main colour while open
        bool dividers = true; // a line under the heading while open and under the section
    };

    ExpandableSection(const QString &title, bool open, Look look, QWidget *parent = nullptr);
    explicit ExpandableSection(const QString &title, bool open = true, QWidget *parent = nullptr)
        : ExpandableSection(title, open, Look {}, parent)
    { }

    bool isOpen() const { return m_open; }
    void setOpen(bool open);
    // The tappable heading, and where the children go.
    QWidget *header() const { return m_header; }
    QLabel *titleLabel() const { return m_title; }
    QWidget *body() const { return m_body; }
    QVBoxLayout *bodyLayout() const { return m_bodyLayout; }

signals:
    void openChanged(bool open);

private:
    void restyle();

    Look m_look;
    bool m_open;
    QWidget *m_header;
    QLabel *m_title;
    QLabel *m_arrow;
    QWidget *m_headLine = nullptr;
    QWidget *m_body;
    QVBoxLayout *m_bodyLayout;
};

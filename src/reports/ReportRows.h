#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// One figure of a report: the label taking the free width, the value at the end. Rows stacked
// in one column keep their values in one column at the end.
class Report_Item : public QWidget
{
    Q_OBJECT
public:
    Report_Item(const QString &label, const QString &value, bool margin = false, QWidget *parent = nullptr);
    QLabel *label() const { return m_label; }
    QLabel *value() const { return m_value; }

private:
    QLabel *m_label;
    QLabel *m_value;
};

// One dish of a report: the name, on a second line its sub-line when that holds more than
// blanks, and the value at the end.
class Report_Dish : public QWidget
{
    Q_OBJECT
public:
    Report_Dish(const QString &name, const QString &value, const QString &subLine, QWidget *parent = nullptr);
    QLabel *name() const { return m_name; }
    QLabel *value() const { return m_value; }
    // The name and, when shown, the sub-line under it.
    static QString nameText(const QString &name, const QString &subLine);

private:
    QLabel *m_name;
    QLabel *m_value;
};

// A section title of a report: the label in bold, and its figure at the end when one is given.
class Report_Title : public QWidget
{
    Q_OBJECT
public:
    explicit Report_Title(const QString &label, const QString &value = {}, QWidget *parent = nullptr);
    QLabel *label() const { return m_label; }
    QLabel *value() const { return m_value; }

private:
    QLabel *m_label;
    QLabel *m_value = nullptr;
};

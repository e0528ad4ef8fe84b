#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

class VelkoRadio;

// The order screen's tile colours, "multi" or "singlecolor", in a bottom sheet: the other row's
// tap stores it and closes with it.
class ColorStyleUI : public QWidget
{
    Q_OBJECT
public:
    explicit ColorStyleUI(const QString &style, QWidget *context = nullptr, QWidget *parent = nullptr);
    static QCoro::Task<std::optional<QString>> open(QWidget *context, const QString &style);

    VelkoRadio *row(const QString &style) const;

private:
    void choose(const QString &style);

    QString m_style;
    VelkoRadio *m_multi = nullptr;
    VelkoRadio *m_single = nullptr;
};

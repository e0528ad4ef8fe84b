#pragma once

#include <QWidget>
#include <functional>

class QBoxLayout;
class VelkoRadio;

// The item-pricing choice of the category and tax forms: under its heading, "include" (the prices
// hold the tax, "1") and "exclude" ("0") side by side. In landscape the radios stand beside the
// heading.
class PricingChoice : public QWidget
{
public:
    // `choose` takes "1" or "0" as a radio is tapped.
    explicit PricingChoice(std::function<void(const QString &)> choose, QWidget *parent = nullptr);

    VelkoRadio *include() const { return m_include; }
    VelkoRadio *exclude() const { return m_exclude; }
    // Marks the radio of `pricing` ("1" or "0"; neither for anything else).
    void mark(const QString &pricing);
    void turn(bool portrait);

private:
    QBoxLayout *m_row;
    VelkoRadio *m_include;
    VelkoRadio *m_exclude;
};

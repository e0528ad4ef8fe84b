#pragma once

#include <QHash>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class ClockTimer;
class DishOptions;
class QVBoxLayout;

// A dish's modifier groups, each a heading over its options as wrapped chips. Taps go to the
// host, which holds the rules; the panel itself only refuses to take back a chosen "Single"
// option and, 5 ms after a group is laid out with nothing chosen, chooses its first option
// where DishOptions says so. It does not scroll: the host's page does.
class PreUI : public QWidget
{
    Q_OBJECT
public:
    static constexpr int AUTOMATIC_CHOICE_MS = 5;

    // The option's id and its group's maximum (0: no limit).
    using OnSelect = std::function<void(const QString &preid, int maximum)>;

    // Reads `options` at every layout, so they must outlive the panel; `currency` ends in a blank.
    PreUI(const DishOptions &options, const QString &currency, OnSelect onSelect, QWidget *parent = nullptr);
    ~PreUI() override;

    // Lays every group out again from the options as they stand.
    void refresh();
    // The chip of the option as last laid out, or nullptr.
    QWidget *chip(const QString &preid) const { return m_chips.value(preid); }

private:
    void scheduleAutomaticChoice(int group);
    void chooseAutomatically(int group);

    const DishOptions &m_options;
    QString m_currency;
    OnSelect m_onSelect;
    QVBoxLayout *m_root;
    QWidget *m_body = nullptr;
    QHash<QString, QWidget *> m_chips;
    // One per group: a choice already waiting is not asked for again.
    std::vector<std::unique_ptr<ClockTimer>> m_pending;
};

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ClockTimer;

// Lists pushed to every device in a fixed order, a gap apart, each list at most once a gap. Asked
// while a list still waits, that list goes out once, when it was due first (it is read when it
// goes, so it carries every change asked for until then); asked again after a list went, it goes
// again a gap after it went. The first list of an ask that comes after a quiet gap goes at once.
class ListPushes
{
public:
    // send(i) pushes list i (0 .. count-1).
    ListPushes(int count, int gapMs, std::function<void(int)> send);
    ~ListPushes();

    void ask();
    // Nothing waits any more, and the next ask starts afresh.
    void reset();

private:
    void sendDue();

    int m_gapMs;
    std::function<void(int)> m_send;
    std::vector<std::optional<qint64>> m_due;
    std::vector<std::optional<qint64>> m_sent;
    std::unique_ptr<ClockTimer> m_timer;
};

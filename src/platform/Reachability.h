#pragma once

#include <QList>
#include <memory>

// Kinds of link the operating system reports as up.
enum class LinkKind { Ethernet, WiFi, Mobile, Bluetooth, Vpn, Other };

// Where the links come from: the system's network information, or a fake in tests.
class LinkSource
{
public:
    virtual ~LinkSource();
    virtual QList<LinkKind> activeLinks() const = 0;
};

// Whether the terminal has a network at all. No host is probed.
class Reachability
{
public:
    virtual ~Reachability();
    virtual bool isConnected() const = 0;
};

class DesktopReachability : public Reachability
{
public:
    // Without a source, the system's links are read.
    explicit DesktopReachability(std::unique_ptr<LinkSource> source = nullptr);
    bool isConnected() const override;

    // Only Ethernet, Wi-Fi and mobile links count; a VPN-only or Bluetooth link is no network.
    static bool counts(LinkKind kind);

private:
    std::unique_ptr<LinkSource> m_source;
};

#pragma once

#include <QUrl>

// Opens addresses with the operating system: http, https, tel and mailto only.
class UrlOpener
{
public:
    virtual ~UrlOpener();
    virtual bool open(const QUrl &url) = 0;
    static bool allowed(const QUrl &url);
};

class DesktopUrlOpener : public UrlOpener
{
public:
    bool open(const QUrl &url) override;
};

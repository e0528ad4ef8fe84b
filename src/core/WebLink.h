#pragma once

#include <QUrl>

// An address from the service that may go to the operating system: an http or https address with
// a host, nothing else (no file:, no custom schemes).
namespace WebLink {

bool openable(const QUrl &url);

} // namespace WebLink

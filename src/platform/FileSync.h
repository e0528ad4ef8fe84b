#pragma once

#include <QString>

namespace FileSync {

// What was written to the file so far reaches the disk (an fsync of its inode: every write that
// ended before the call is covered, by whichever handle it was made). Blocks: call it off the event
// loop. False, with why in `error`, when the file cannot be opened or the sync fails.
bool sync(const QString &path, QString &error);

} // namespace FileSync

#pragma once

#include <QString>

// A message for a snackbar host: the text, and the message it makes out of date, if any; the host
// decides how long it stays.
struct SnackBar {
    QString text;
    QString replaces = {};
};

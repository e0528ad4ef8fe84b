#pragma once

#include <QString>

// A message for a snackbar host: only the text; the host decides how long it stays.
struct SnackBar {
    QString text;
};

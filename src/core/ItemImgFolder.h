#pragma once

#include <QString>

// The dish pictures kept in the support folder, one file per picture, named after the last
// "/"-segment of the picture's address. The download fills it; the menu tiles read it.
namespace ItemImgFolder {

// The folder itself (not created here).
QString dir();
// The file name for a picture address: its last "/"-segment, or empty when that segment could
// name something outside the folder.
QString fileName(const QString &address);
// The full path of the address's file, only when its cleaned form lies inside the folder; else empty.
QString filePath(const QString &address);

} // namespace ItemImgFolder

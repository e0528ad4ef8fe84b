#pragma once

#include <QString>

// Where the terminal keeps its files: the application-support directory.
namespace AppPaths {

// Application and organisation names that fix the support directory; set before any path is read.
void applyIdentity();

// The application-support directory (created when missing). Tests point it at a temporary folder.
QString dataDir();
void setDataDirOverride(const QString &dir);

QString filePath(const QString &name);

} // namespace AppPaths

// Packs a folder into a new ZIP archive: every file and sub-folder under its path relative to the
// folder, each folder's entry before its contents, names marked UTF-8.
#pragma once

#include <QObject>
#include <QString>

struct zip;

class cZipHelper : public QObject
{
    Q_OBJECT
public:
    cZipHelper() = delete;

    // Builds OutputFile, which must not exist yet, from InputDir. Returns the error text of the first
    // problem, empty on success.
    static QString ZipDirectory(const QString& InputDir, const QString& OutputFile);

private:
    // Adds everything below Current, named relative to Base; recursive. The error text or empty.
    static QString SpiderDirectory(const QString& Base, const QString& Current, zip* Archive);
};

// Folder copy and comparison.
#include "FileIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

int cFileIO::CopyDirectory(const QString& Source, const QString& Destination, int Verify)
{
    const QDir source(Source);
    if (!source.exists())
        return 0;
    if (!QDir(Destination).exists())
        QDir().mkpath(Destination);
    const QStringList files = source.entryList(QDir::Files, QDir::Unsorted);
    for (const QString& name : files) {
        // QFile::copy refuses an existing target, so nothing already there is overwritten.
        if (!QFile::copy(Source + "/" + name, Destination + "/" + name))
            return 0;
    }
    if (Verify == 0)
        return 1;
    return CompareDirectories(Source, Destination, Verify == 2) ? 1 : 0;
}

bool cFileIO::CompareDirectories(const QString& A, const QString& B, bool CompareContents)
{
    const QDir::Filters filter = QDir::AllEntries; // "." and ".." included, hidden entries not
    const QFileInfoList listA = QDir(A).entryInfoList(filter, QDir::Name);
    const QFileInfoList listB = QDir(B).entryInfoList(filter, QDir::Name);
    if (listA.size() != listB.size())
        return false;
    for (qsizetype i = 0; i < listA.size(); ++i) {
        const QFileInfo& a = listA.at(i);
        const QFileInfo& b = listB.at(i);
        if (a.fileName() != b.fileName())
            return false;
        if (CompareContents && a.isFile() && b.isFile()) {
            if (a.size() != b.size() || !CompareFiles(a.filePath(), b.filePath()))
                return false;
        }
    }
    return true;
}

bool cFileIO::CompareFiles(const QString& A, const QString& B)
{
    QFile a(A);
    QFile b(B);
    if (a.size() != b.size() || !a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kChunk = 64 * 1024;
    while (!a.atEnd()) {
        if (a.read(kChunk) != b.read(kChunk))
            return false;
    }
    return true;
}

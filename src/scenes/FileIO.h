// The application's one way to the disk; so far the copy and comparison of plain-file folders.
#pragma once

#include <QString>

class cFileIO
{
public:
    // Copies the plain files of Source into Destination (made when missing), never overwriting.
    // Verify 0: no check; 1: the two folders list the same names; 2: and the files match byte for byte.
    // 1 success, 0 failure.
    static int CopyDirectory(const QString& Source, const QString& Destination, int Verify);
    // Both folders list the same names (hidden entries left out); with CompareContents, files at the
    // same position also hold the same bytes. Sub-folders are compared by name only.
    static bool CompareDirectories(const QString& A, const QString& B, bool CompareContents);
    static bool CompareFiles(const QString& A, const QString& B);
};

// Every entry below a folder as bytes, for the tests of saves that must leave a folder exactly as it was.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

using tSnapshot = QMap<QString, QByteArray>;

// Every entry below Folder, hidden ones included: a file's bytes, "<folder>" for a folder.
inline tSnapshot Snapshot(const QString& Folder)
{
    tSnapshot entries;
    QDirIterator it(Folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        entries.insert(QDir(Folder).relativeFilePath(path), it.fileInfo().isDir() || !file.open(QIODevice::ReadOnly)
                                                                ? QByteArray("<folder>")
                                                                : file.readAll());
    }
    return entries;
}

// The names of the entries two snapshots differ in, each with how: for a test's message.
inline QString Differences(const tSnapshot& before, const tSnapshot& after)
{
    QStringList lines;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!after.contains(it.key()))
            lines << it.key() + QStringLiteral(" missing");
        else if (after.value(it.key()) != it.value())
            lines << it.key() + QStringLiteral(" changed");
    }
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key()))
            lines << it.key() + QStringLiteral(" added");
    return lines.join(QLatin1Char('\n'));
}

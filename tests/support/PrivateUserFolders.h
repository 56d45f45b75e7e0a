// The folders a test program's settings, shows and caches go to: a throw-away home of its own, made
// before anything asks where they are, so no run reads what an earlier one left or writes into the
// person's own data. A fixture that moves HOME and turns QStandardPaths' test mode on still wins.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <QTemporaryDir>

namespace kxtest {

class PrivateUserFolders
{
public:
    PrivateUserFolders()
    {
        if (!mHome.isValid())
            qFatal("no temporary folder for the test's home: %s", qPrintable(mHome.errorString()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(mHome.filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(mHome.filePath(QStringLiteral("data"))));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(mHome.filePath(QStringLiteral("cache"))));
        // Owner-only like the temporary home itself; keeps a GUI application quiet on test listing.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(mHome.path()));
    }

    QString FilePath(const QString& name) const { return mHome.filePath(name); }

private:
    QTemporaryDir mHome;
};

} // namespace kxtest

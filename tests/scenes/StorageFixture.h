// Real folders for the file-storage tests: a temporary folder that is also the process's home (so the
// test-mode data location lies inside it) and its temporary location, and the desktop's URL opener
// captured instead of started.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

// Receives every "file" URL the desktop would open.
class cUrlCatcher : public QObject
{
    Q_OBJECT
public:
    cUrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~cUrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QList<QUrl> mUrls;

public slots:
    void Open(const QUrl& url) { mUrls.append(url); }
};

class StorageFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        mHome = qgetenv("HOME");
        mTemp = qgetenv("TMPDIR");
        QDir().mkpath(mDir.filePath("home"));
        QDir().mkpath(mDir.filePath("tmp"));
        qputenv("HOME", QFile::encodeName(mDir.filePath("home")));
        qputenv("TMPDIR", QFile::encodeName(mDir.filePath("tmp")));
        QStandardPaths::setTestModeEnabled(true);
    }
    void TearDown() override
    {
        QStandardPaths::setTestModeEnabled(false);
        Restore("HOME", mHome);
        Restore("TMPDIR", mTemp);
    }

    QString Path(const QString& relative) const { return mDir.filePath(relative); }

    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Every entry of a folder, hidden ones included, sorted.
    static QStringList Entries(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }

    QTemporaryDir mDir;

private:
    static void Restore(const char* name, const QByteArray& value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QByteArray mHome;
    QByteArray mTemp;
};

// What the two-copies tests share: a copy (this program run again in one of its roles, or the
// application itself) with the lines it tells, and a fixture of a temporary home and working folder that
// the copies of one test share.
#pragma once

#include "DataFolderLock.h"
#include "FileIO.h"
#include "FileStorageFormat.h"
#include "LocalSettingsFormat.h"
#include "PrivateNetwork.h"
#include "RunApplication.h"
#include "ShowManager.h"
#include "TwoCopies.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <memory>

// Texts in a failure's message as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace TwoCopies {

// Generous: a copy builds the console system and its managers first, on a loaded machine.
inline constexpr int kReadyMs = 60000;
// How long two copies run side by side at most, when what they are to show has not come sooner.
inline constexpr int kSideBySideMs = 30000;
inline constexpr int kFinishMs = 60000;

inline QString ApplicationName()
{
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(LocalSettingsFormat::kApplicationName),
                                       QString::fromUtf8(LocalSettingsFormat::kVersionText));
}

inline QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// What a folder holds besides the files a save writes.
inline QStringList Leftovers(const QString& folder)
{
    static const QRegularExpression dataFile(QString::fromLatin1(FileStorageFormat::kDataFilePattern));
    QStringList leftovers;
    for (const QString& name : Entries(folder))
        if (!dataFile.match(name).hasMatch())
            leftovers << name;
    return leftovers;
}

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// One copy: this program run again in one of its roles, or the application itself.
class cCopy
{
public:
    // Modifier (when given) runs in the child before the program starts, as setting its user does.
    cCopy(const QString& program, const QProcessEnvironment& environment, const std::function<void()>& modifier = {})
    {
        mProcess.setProcessEnvironment(environment);
        if (modifier)
            mProcess.setChildProcessModifier(modifier);
        mProcess.start(program, {});
    }
    ~cCopy()
    {
        if (mProcess.state() != QProcess::NotRunning) {
            ::kill(pid_t(mProcess.processId()), SIGCONT);
            mProcess.kill();
            mProcess.waitForFinished(kFinishMs);
        }
    }

    qint64 Pid() const { return mProcess.processId(); }
    QProcess& Process() { return mProcess; }

    // The "@@ " lines so far, without the prefix.
    QStringList Lines()
    {
        Drain();
        return mLines;
    }
    int Count(const QString& start)
    {
        return int(Lines().filter(QRegularExpression("^" + QRegularExpression::escape(start))).size());
    }
    // The number at the end of the last line that starts with Start; 0 when there is none.
    int Last(const QString& start)
    {
        const QStringList lines = Lines().filter(QRegularExpression("^" + QRegularExpression::escape(start)));
        return lines.isEmpty() ? 0 : lines.constLast().section(QLatin1Char(' '), -1).toInt();
    }
    bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
    {
        return QTest::qWaitFor(
                   [&] {
                       Drain();
                       return condition() || mProcess.state() == QProcess::NotRunning;
                   },
                   timeoutMs) &&
               condition();
    }
    bool WaitForLine(const QString& line, int timeoutMs)
    {
        return WaitFor([&] { return mLines.contains(line); }, timeoutMs);
    }
    // Normal end within the time; the lines and what it wrote to standard error are then all in.
    bool Finish(int timeoutMs)
    {
        const bool finished = mProcess.waitForFinished(timeoutMs);
        Drain();
        return finished;
    }
    QString Errors()
    {
        Drain();
        return QString::fromLocal8Bit(mErrors);
    }
    // Whether the process is stopped (a signal, not its end).
    bool IsStopped() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(mProcess.processId()));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray text = stat.readAll();
        return text.mid(text.lastIndexOf(')') + 2, 1) == "T";
    }

private:
    void Drain()
    {
        mProcess.waitForReadyRead(10);
        mOutput += mProcess.readAllStandardOutput();
        mErrors += mProcess.readAllStandardError();
        for (qsizetype end = mOutput.indexOf('\n'); end >= 0; end = mOutput.indexOf('\n')) {
            const QString line = QString::fromLocal8Bit(mOutput.left(end));
            mOutput.remove(0, end + 1);
            if (line.startsWith(QLatin1String(TwoCopies::kLinePrefix)))
                mLines << line.mid(qsizetype(std::strlen(TwoCopies::kLinePrefix)));
        }
    }

    QProcess mProcess;
    QByteArray mOutput;
    QByteArray mErrors;
    QStringList mLines;
};

// The tests' fixture: a home and a working folder of their own, shared by the copies each test starts.
class TwoCopiesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mHome.isValid());
        for (const char* folder : {"data", "config", "cache", "tmp"})
            ASSERT_TRUE(QDir().mkpath(mHome.filePath(QLatin1String(folder))));
        mWorking = mHome.filePath(QStringLiteral("Work"));
        ASSERT_TRUE(cFileIO::CreateValidWorkingDirectory(mWorking));
        mShows = mWorking + QStringLiteral("/KXP-SHW");
    }

    // The shared home, offscreen, for the application or (Role) this program as a copy, with Extra (pairs
    // of a variable and its value) besides.
    QProcessEnvironment Environment(const QString& Role = {}, const QString& Tag = {},
                                    const QList<QPair<const char*, QString>>& Extra = {}) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), mHome.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), mHome.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), mHome.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), mHome.filePath(QStringLiteral("cache")));
        // Owner-only like the temporary home itself.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), mHome.path());
        environment.insert(QStringLiteral("TMPDIR"), mHome.filePath(QStringLiteral("tmp")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.remove(QString::fromLatin1(TwoCopies::kRoleVariable));
        if (!Role.isEmpty()) {
            environment.insert(QString::fromLatin1(TwoCopies::kRoleVariable), Role);
            environment.insert(QString::fromLatin1(TwoCopies::kWorkingVariable), mWorking);
            environment.insert(QString::fromLatin1(TwoCopies::kTagVariable), Tag);
        }
        for (const auto& [variable, value] : Extra)
            environment.insert(QString::fromLatin1(variable), value);
        return environment;
    }
    std::unique_ptr<cCopy> Start(const QString& Role, const QString& Tag = {},
                                 const QList<QPair<const char*, QString>>& Extra = {}) const
    {
        return std::make_unique<cCopy>(QCoreApplication::applicationFilePath(), Environment(Role, Tag, Extra));
    }
    void Touch(const char* name) const { WriteFile(mHome.filePath(QLatin1String(name)), {}); }
    // A copy saving in a loop and, beside it, a copy in Role, until the second's last Counter line has
    // reached AtLeast and the first has saved 20 times, or the time is up; both are then stopped.
    void SaveBeside(const QString& Role, const QString& Counter, int AtLeast, std::unique_ptr<cCopy>& Saver,
                    std::unique_ptr<cCopy>& Other) const
    {
        Saver = Start(QStringLiteral("SaveInALoop"));
        ASSERT_TRUE(Saver->WaitForLine(QStringLiteral("ready"), kReadyMs)) << Saver->Errors().toStdString();
        Other = Start(Role);
        ASSERT_TRUE(Other->WaitForLine(QStringLiteral("ready"), kReadyMs)) << Other->Errors().toStdString();
        Other->WaitFor([&] { return Other->Last(Counter) >= AtLeast && Saver->Count("saved ") >= 20; }, kSideBySideMs);
        Touch(TwoCopies::kStopFile);
        ASSERT_TRUE(Saver->Finish(kFinishMs));
        ASSERT_TRUE(Other->Finish(kFinishMs));
    }

    QString DataFolder() const { return mHome.filePath(QStringLiteral("data/Morvane/") + ApplicationName()); }
    QString CurrentShow() const
    {
        return DataFolder() + QLatin1Char('/') + QLatin1String(FileStorageFormat::kCurrentShowFolder);
    }
    QString Show(int number) const { return mShows + QLatin1Char('/') + cShowManager::ShowFolderName(number); }

    QTemporaryDir mHome;
    QString mWorking;
    QString mShows;
};

} // namespace TwoCopies

// The console simulator as a separate process of a test, with its standard input and output held by the
// test: commands written to it, its output lines waited for.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

class RunningSimulator
{
public:
    static constexpr int kStartMs = 15000;

    explicit RunningSimulator(const QStringList& arguments)
    {
        mProcess.setProgram(QStringLiteral(KX_CONSOLE_SIM));
        mProcess.setArguments(arguments);
        mProcess.start();
    }
    ~RunningSimulator()
    {
        if (mProcess.state() == QProcess::NotRunning)
            return;
        Command("quit");
        if (!mProcess.waitForFinished(kStartMs))
            mProcess.kill();
        mProcess.waitForFinished();
    }
    RunningSimulator(const RunningSimulator&) = delete;
    RunningSimulator& operator=(const RunningSimulator&) = delete;

    // Waits for an output line that starts with `head`; answers it, or an empty text.
    QString WaitForLine(const QString& head, int timeoutMs = kStartMs)
    {
        QString found;
        const bool ended = QTest::qWaitFor(
            [&] {
                mOutput += QString::fromLocal8Bit(mProcess.readAllStandardOutput());
                qsizetype end = 0;
                while ((end = mOutput.indexOf(QLatin1Char('\n'))) >= 0) {
                    const QString line = mOutput.left(end);
                    mOutput.remove(0, end + 1);
                    mLines << line;
                    if (line.startsWith(head)) {
                        found = line;
                        return true;
                    }
                }
                return mProcess.state() == QProcess::NotRunning;
            },
            timeoutMs);
        return ended ? found : QString();
    }
    void Command(const QString& line) { mProcess.write((line + QLatin1Char('\n')).toLocal8Bit()); }
    QString Log() const { return mLines.join(QLatin1Char('\n')); }

private:
    QProcess mProcess;
    QString mOutput;
    QStringList mLines;
};

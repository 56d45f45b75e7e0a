// Log capture through the Qt message handler.
#include "LogCapture.h"

#include <QRegularExpression>

namespace {
// Puts a handler in place of the current Qt message handler and collects each line under a mutex
// until the capture is destroyed. The handler is a plain function, so it finds its object through
// this one pointer, which allows one capture at a time.
LogCapture* gActive = nullptr;
}

LogCapture::LogCapture()
{
    gActive = this;
    mPrevious = qInstallMessageHandler(&LogCapture::Handler);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(mPrevious);
    gActive = nullptr;
}

void LogCapture::Handler(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (!gActive)
        return;
    QMutexLocker lock(&gActive->mMutex);
    gActive->mLines.append(message);
}

QStringList LogCapture::Lines() const
{
    QMutexLocker lock(&mMutex);
    return mLines;
}

QString LogCapture::TextOf(const QString& line)
{
    static const QRegularExpression prefix(QStringLiteral("^\\x1b\\[[0-9;]*m[A-Z]+: "));
    static const QRegularExpression suffix(QStringLiteral("\\t\\(file:///.*\\) \\x1b\\[0m$"));
    QString text = line;
    text.remove(prefix);
    text.remove(suffix);
    return text;
}

QStringList LogCapture::Texts() const
{
    QStringList texts;
    for (const QString& line : Lines())
        texts.append(TextOf(line));
    return texts;
}

// Counts lines whose whole text equals the given one; a part of a line does not match.
int LogCapture::Count(const QString& text) const
{
    return static_cast<int>(Texts().count(text));
}

void LogCapture::Clear()
{
    QMutexLocker lock(&mMutex);
    mLines.clear();
}

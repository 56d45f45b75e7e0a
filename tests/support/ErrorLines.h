// Every line a run writes at warning level or above but the one warning the tests allow, and every
// console-logger error, for the tests of whole runs of the application that read the log as a person does.
#pragma once

#include "WarningAllowance.h"

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtMessageHandler>

// Collected from construction to destruction, from every thread.
class ErrorLines
{
public:
    ErrorLines() { sPrevious = qInstallMessageHandler(&ErrorLines::Handle); }
    ~ErrorLines() { qInstallMessageHandler(sPrevious); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;

    QStringList Lines() const
    {
        QMutexLocker lock(&sMutex);
        return sLines;
    }

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        static const QString errorPrefix = QStringLiteral("\33[0;31mERROR: ");
        if (type != QtDebugMsg && type != QtInfoMsg) {
            if (!WarningAllowance::IsAllowed(type, message)) {
                QMutexLocker lock(&sMutex);
                sLines << message;
            }
        } else if (message.startsWith(errorPrefix)) {
            QMutexLocker lock(&sMutex);
            sLines << message.mid(errorPrefix.size()).section(QLatin1Char('\t'), 0, 0);
        }
        if (sPrevious)
            sPrevious(type, context, message);
    }

    static inline QMutex sMutex;
    static inline QStringList sLines;
    static inline QtMessageHandler sPrevious = nullptr;
};

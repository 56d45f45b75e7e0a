// Captures the lines the console logger writes, for asserting exact texts.
#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QtMessageHandler>

class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList Lines() const;
    // The message texts without level prefix and source suffix.
    QStringList Texts() const;
    int Count(const QString& text) const;
    bool Contains(const QString& text) const { return Count(text) > 0; }
    void Clear();

    // Strips "\33[..m<LEVEL>: " and "\t(file:///...) \33[0m".
    static QString TextOf(const QString& line);

private:
    static void Handler(QtMsgType, const QMessageLogContext&, const QString& message);

    mutable QMutex mMutex;
    QStringList mLines;
    QtMessageHandler mPrevious = nullptr;
};

// The process-wide application object: owns the worker threads and reports user-visible errors.
#pragma once

#include "ActionTickParent.h"

#include <QObject>
#include <QString>

class cApplication : public QObject, public cActionTickParent
{
    Q_OBJECT
public:
    static cApplication* Instance();
    static void ReleaseInstance();

    // Any code on any thread may report an error; the main window shows it as an alert.
    static void ErrorMessage(const QString& title, const QString& text);

    void OnActionTick() override {}

    QString mApplicationName;

signals:
    void errorMessage(QString titleText, QString messageText);

private:
    cApplication();
    ~cApplication() override;
};

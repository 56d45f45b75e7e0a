// The command line of the console simulator: which console it plays, where it listens and what it holds.
#pragma once

#include "ConsoleReplies.h"

#include <QHostAddress>
#include <QString>
#include <QStringList>

// The identity of a console of that box id running the firmware the application carries.
ConsoleIdentity CarriedFirmwareIdentity(quint8 boxID);

struct ConsoleSimOptions {
    QHostAddress mAddress{QHostAddress::LocalHost};
    QString mModelName = QStringLiteral("KX3+");
    bool mModelGiven = false;
    // Box id and version of the discovery reply; the version is the application's own unless given.
    ConsoleIdentity mIdentity = CarriedFirmwareIdentity(13);
    QString mStatePath;
    int mScenes = 0;
    bool mHasPassword = false;
    QByteArray mPassword;
    // Permission numbers the administrator, the user an application logs in as, lacks.
    QList<int> mDenied;
    // Users 1 to this in use beside the administrator, for a login whose rights the console can change.
    int mUsers = 0;
    bool mUsb = false;
    // No meter or analyser stream: what the application gets while nothing is metered.
    bool mNoMeters = false;
    // Linked input pairs from input 1 and 2 on.
    int mStereoInputs = 0;
    QString mScriptPath;
    bool mHelp = false;
};

// The arguments after the program name; false with the reason when one is wrong.
bool ParseConsoleSimOptions(const QStringList& arguments, ConsoleSimOptions& options, QString& error);
// The usage text, options and standard-input commands.
QString ConsoleSimUsage();
// The model name of a box id ("KX3+"), or an empty text.
QString ConsoleSimModelName(quint8 boxID);

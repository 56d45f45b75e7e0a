// Remembered session: four values, each announced when it changes.
#include "SessionInfo.h"

// Keeps the remembered login in four members whose writes all pass through the setters: init calls
// them in a fixed order and clear calls init with empty values. A setter stores before it emits,
// so a directly connected slot reads the new value, and setting an equal value is silent.
cSessionInfo::cSessionInfo(QObject* parent) : QObject(parent) {}

void cSessionInfo::setUnitIP(const QString& unitIP)
{
    if (mUnitIP == unitIP)
        return;
    mUnitIP = unitIP;
    emit unitIPChanged();
}

void cSessionInfo::setUserName(const QString& userName)
{
    if (mUserName == userName)
        return;
    mUserName = userName;
    emit userNameChanged();
}

void cSessionInfo::setUserID(int userID)
{
    if (mUserID == userID)
        return;
    mUserID = userID;
    emit userIDChanged();
}

void cSessionInfo::setPassword(const QString& password)
{
    if (mPassword == password)
        return;
    mPassword = password;
    emit passwordChanged();
}

void cSessionInfo::init(QString UnitIP, QString UserName, int UserID, QString Password)
{
    setUnitIP(UnitIP);
    setUserName(UserName);
    setUserID(UserID);
    setPassword(Password);
}

void cSessionInfo::clear()
{
    init(QString(), QString(), kNoUser, QString());
}

#include "moc_SessionInfo.cpp"

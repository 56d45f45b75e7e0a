// The login the application remembers for a console: its address, the user and the password.
#pragma once

#include <QObject>
#include <QString>

// Offers the four login values as Qt properties, so that QML can bind to each one and replace them
// together through init or clear. The values are independent: nothing here checks one against
// another.
class cSessionInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString unitIP READ unitIP WRITE setUnitIP NOTIFY unitIPChanged)
    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(int userID READ userID WRITE setUserID NOTIFY userIDChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)

public:
    // Also the start value of mUserID, so clear on a fresh object changes nothing and emits
    // nothing.
    static constexpr int kNoUser = -1;

    explicit cSessionInfo(QObject* parent = nullptr);

    QString unitIP() const { return mUnitIP; }
    QString userName() const { return mUserName; }
    int userID() const { return mUserID; }
    QString password() const { return mPassword; }
    // Each setter announces only a change.
    void setUnitIP(const QString& unitIP);
    void setUserName(const QString& userName);
    void setUserID(int userID);
    void setPassword(const QString& password);

    // Announces value by value in parameter order; a slot on unitIPChanged still reads the
    // previous user and password.
    Q_INVOKABLE void init(QString UnitIP, QString UserName, int UserID, QString Password);
    Q_INVOKABLE void clear();

signals:
    void unitIPChanged();
    void userNameChanged();
    void userIDChanged();
    void passwordChanged();

private:
    QString mUnitIP;
    QString mUserName;
    int mUserID = kNoUser;
    QString mPassword;
};

// One show as a menu item: its number (the item's value), its name (the item's text), its folder and
// the time it was made.
#pragma once

#include "QtMenuItemInterface.h"

#include <QString>
#include <QTime>

class cShow : public iQtMenuItemInterface
{
    Q_OBJECT
    Q_PROPERTY(int number READ number CONSTANT)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString path READ path CONSTANT)
    Q_PROPERTY(QTime dateCreated READ dateCreated CONSTANT)

public:
    cShow(int Number, const QString& Name, const QString& Path, const QTime& DateCreated, QObject* parent = nullptr);
    cShow(int Number, const QString& Name, QObject* parent = nullptr);

    int number() const { return mNumber; }
    QString name() const { return mName; }
    void setName(const QString& Name);
    QString path() const { return mPath; }
    QTime dateCreated() const { return mDateCreated; }

    QString buttonText() const override { return mName; }
    QString subtext() const override { return mPath; }
    int value() const override { return mNumber; }
    void setButtonText(const QString& text) override { setName(text); }

signals:
    void nameChanged();

private:
    const int mNumber;
    QString mName;
    const QString mPath;
    const QTime mDateCreated;
};

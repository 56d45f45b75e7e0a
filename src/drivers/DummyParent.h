// The parentless QObject that parents every driver of one class; its real owner deletes the driver.
#pragma once

#include <QObject>

class cDummyParent : public QObject
{
    Q_OBJECT

public:
    explicit cDummyParent(const QString& objectName);
    // Warns about every child still alive, then lets QObject delete them.
    ~cDummyParent() override;
};

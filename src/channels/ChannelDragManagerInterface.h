// A destination list that channel strips are dragged into and out of (gang members, AMM slots).
#pragma once

#include "KXTypes.h"

#include <QObject>

class cChannelDragManagerInterface : public QObject
{
    Q_OBJECT

public:
    explicit cChannelDragManagerInterface(QObject* parent = nullptr) : QObject(parent) {}

    // ListIndex is a place of the destination list, ChannelIndex a console channel index; BankIndex
    // names the list where a manager keeps several (an AMM number), 0 otherwise.
    Q_INVOKABLE virtual void addChannel(UBYTE ListIndex, UBYTE ChannelIndex, UBYTE BankIndex = 0) = 0;
    Q_INVOKABLE virtual void removeChannel(UBYTE ListIndex, UBYTE BankIndex = 0) = 0;
};

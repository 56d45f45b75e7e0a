/*
 * Keeps three ints, each assigned before its signal goes out, so a slot that reads the property
 * sees the new value. Reset goes through the setters and so emits only for fields not already at
 * -1.
 */
#include "LibSelection.h"

cLibSelection::cLibSelection(QObject* parent)
    : QObject(parent)
{
}

void cLibSelection::SetType(int Type)
{
    if (mType == Type)
        return;
    mType = Type;
    emit typeChanged();
}

void cLibSelection::SetSubType(int SubType)
{
    if (mSubType == SubType)
        return;
    mSubType = SubType;
    emit subTypeChanged();
}

void cLibSelection::SetIndex(int Index)
{
    if (mIndex == Index)
        return;
    mIndex = Index;
    emit indexChanged();
}

void cLibSelection::Reset()
{
    SetType(-1);
    SetSubType(-1);
    SetIndex(-1);
}

#include "moc_LibSelection.cpp"

// Soft-rotary strips.
#include "SoftRotaryChannel.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "SoftRotaryRecipient.h"
#include "StringContainer.h"

cSoftRotaryChannel::cSoftRotaryChannel(QObject* parent, int index)
    : cChannel(parent, index, index + 1, SOFTROTARY, QStringLiteral("Soft Rotary"), 1),
      mTypeString(QString::fromLatin1(cSoftRotaryRecipient::SoftRotaryTypeStringFromType(0)))
{
    for (cStringContainer*& param : mParams)
        param = cStringContainer::EmptyContainer();
}

cSoftRotaryChannel::~cSoftRotaryChannel()
{
    LockSystemData();
    for (cStringContainer*& param : mParams)
        param = cStringContainer::EmptyContainer();
    UnlockSystemData();
}

void cSoftRotaryChannel::setTypeString(const QString& text)
{
    mTypeString = text;
    emit typeStringChanged();
}

void cSoftRotaryChannel::setParamString(int param, cStringContainer* container)
{
    if (param < 0 || param >= kParamCount) {
        LOG_ERROR("Soft rotary parameter %d out of range", param);
        return;
    }
    cStringContainer* empty = cStringContainer::EmptyContainer();
    if (mParams[param] != empty && mParams[param] != container)
        delete mParams[param];
    mParams[param] = container ? container : empty;
    static constexpr void (cSoftRotaryChannel::*kSignals[kParamCount])() = {&cSoftRotaryChannel::param1StringChanged,
                                                                            &cSoftRotaryChannel::param2StringChanged,
                                                                            &cSoftRotaryChannel::param3StringChanged};
    emit(this->*kSignals[param])();
}

void cSoftRotaryChannel::setModified(bool modified)
{
    if (mModified == modified)
        return;
    mModified = modified;
    emit isModifiedChanged();
}

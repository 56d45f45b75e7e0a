// Soft-rotary strips.
#include "SoftRotaryChannel.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "SoftRotaryRecipient.h"
#include "StringContainer.h"

// Keeps the texts that a soft-rotary strip displays and signals when one is replaced. The shared
// empty container stands in for a missing parameter text, from construction on and again in the
// destructor. Replacing a text also disposes of the container held before, while the modified mark
// only signals when it really flips.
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
    // There is no comparison with the old text, so each call signals, even with an equal string.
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
    // The shared empty container also serves other slots, so it must not be deleted here; nor may
    // the container already held when it is handed in again.
    if (mParams[param] != empty && mParams[param] != container)
        delete mParams[param];
    mParams[param] = container ? container : empty;
    static_assert(kParamCount == 3, "one signal per parameter");
    // A switch, not a table of signals: a sanitizer build reads an index into such a table as uninitialised.
    switch (param) {
    case 0:
        emit param1StringChanged();
        break;
    case 1:
        emit param2StringChanged();
        break;
    default:
        emit param3StringChanged();
        break;
    }
}

void cSoftRotaryChannel::setModified(bool modified)
{
    if (mModified == modified)
        return;
    mModified = modified;
    emit isModifiedChanged();
}

#include "moc_SoftRotaryChannel.cpp"

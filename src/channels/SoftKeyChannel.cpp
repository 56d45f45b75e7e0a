// Soft-key strips.
#include "SoftKeyChannel.h"

#include "CMNet2SystemBase.h"
#include "QtSoftKeyRecallDriver.h"
#include "SoftKeyRecipient.h"
#include "StringContainer.h"

// Holds the texts a soft-key strip shows, its modified flag and the driver for its recall. The
// value text lives in a string container whose changes are passed on as the strip's own signal. A
// shared empty container stands for no value, so mValue can be read without a null check. The
// strip's number is its index plus one.
cSoftKeyChannel::cSoftKeyChannel(QObject* parent, int index)
    : cChannel(parent, index, index + 1, SOFTKEY, QStringLiteral("Soft Key"), 1),
      mTypeString(QString::fromLatin1(cSoftKeyRecipient::SoftKeyTypeStringFromType(0))),
      mValue(cStringContainer::EmptyContainer())
{
    mRecallDriver = new cQtSoftKeyRecallDriver(static_cast<UBYTE>(index), CMNET_OBJ_SCAN_ON_REQUEST);
}

cSoftKeyChannel::~cSoftKeyChannel()
{
    LockSystemData();
    delete mRecallDriver;
    mRecallDriver = nullptr;
    // The manager that handed the container in keeps it.
    mValue = cStringContainer::EmptyContainer();
    UnlockSystemData();
}

QString cSoftKeyChannel::valueString() const
{
    return mValue->GetText();
}

void cSoftKeyChannel::setTypeString(const QString& text)
{
    mTypeString = text;
    emit typeStringChanged();
}

void cSoftKeyChannel::setSubtypeString(const QString& text)
{
    mSubtypeString = text;
    emit subtypeStringChanged();
}

void cSoftKeyChannel::setValueString(cStringContainer* container)
{
    cStringContainer* empty = cStringContainer::EmptyContainer();
    // The shared empty container must not be deleted, and setting the current container again must
    // not destroy it while it stays in use.
    if (mValue != empty && mValue != container) {
        disconnect(mValue, nullptr, this, nullptr);
        delete mValue;
    }
    mValue = container ? container : empty;
    // The unique connection keeps a container that is set twice from signalling each change twice.
    if (mValue != empty)
        connect(mValue, &cStringContainer::textChanged, this, &cSoftKeyChannel::valueStringChanged,
                Qt::UniqueConnection);
    emit valueStringChanged();
}

void cSoftKeyChannel::setModified(bool modified)
{
    if (mModified == modified)
        return;
    mModified = modified;
    emit isModifiedChanged();
}

#include "moc_SoftKeyChannel.cpp"

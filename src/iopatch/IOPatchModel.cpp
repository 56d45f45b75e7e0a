// Patch lists: numbered rows, rows from the console's socket tables, port masks and subscripts.
#include "IOPatchModel.h"

#include "SocketMapperObject.h"

#include <algorithm>

namespace {

// Compared with a table entry's mSocket, which is a socket number and need not equal the row.
constexpr int kTalkbackSocket = 58;
// Four words of 32 bits, the size of the mask SetElementsEnabled takes; a row from 128 up has no
// bit.
constexpr int kMaskBits = 128;

// An equal value returns without a signal, so bindings aren't re-evaluated for nothing. The
// static_cast is unchecked: owner must be a cIOPatchModel.
template <class T> void Store(QObject* owner, T& member, const T& value, void (cIOPatchModel::*signal)())
{
    if (member == value)
        return;
    member = value;
    // The member is already written, so a slot that reads the property back gets the new value.
    emit(static_cast<cIOPatchModel*>(owner)->*signal)();
}

} // namespace

cIOPatchModel::cIOPatchModel(const QString& name, cQtIOPatchDriver::eIOPatchSocketType socketType,
                             cQtIOPatchDriver::eIOPatchChannelType channelType, int isDestination, QObject* parent)
    : cIOPatchModel(name, {}, {}, {}, socketType, channelType, isDestination, parent)
{
}

// mElements keeps pointing at the same list object for the model's lifetime, as the CONSTANT
// elements property promises; repopulating changes the list's contents, not the pointer.
cIOPatchModel::cIOPatchModel(const QString& name, const QString& subscriptCentre, const QString& subscriptLeft,
                             const QString& subscriptRight, cQtIOPatchDriver::eIOPatchSocketType socketType,
                             cQtIOPatchDriver::eIOPatchChannelType channelType, int isDestination, QObject* parent)
    : QObject(parent), mName(name), mSubscriptCentre(subscriptCentre), mSubscriptLeft(subscriptLeft),
      mSubscriptRight(subscriptRight), mSocketType(socketType), mChannelType(channelType),
      mIsDestination(isDestination), mElements(new tElements(this))
{
}

// The result points at a table the mapper returns by reference, so the caller doesn't own it.
// PopulateSocketElements fetches it anew on each call instead of keeping it.
const cIOPatchModel::SocketTable* cIOPatchModel::TableFor(cQtIOPatchDriver::eIOPatchSocketType socketType,
                                                          bool destination)
{
    const cSocketMapperObject* mapper = GetSystemSocketMapper();
    if (!mapper)
        return nullptr;
    if (socketType == cQtIOPatchDriver::LOCAL)
        return destination ? &mapper->SinkModelLocal() : &mapper->SourceModelLocal();
    if (socketType == cQtIOPatchDriver::PQ && destination)
        return &mapper->SinkModelPQ();
    return nullptr;
}

void cIOPatchModel::ReplaceElements(const QList<cIOPatchModelElement*>& elements)
{
    // Copied before clear(), since afterwards the list no longer leads to the rows that have to be
    // deleted. A row that is also in the new list is kept.
    const QList<cIOPatchModelElement*> old = mElements->items();
    mElements->clear();
    mElements->append(elements);
    // Views may still hold the old rows until the removal has reached them.
    for (cIOPatchModelElement* element : old)
        if (element && !elements.contains(element))
            element->deleteLater();
}

// Names count from 1 while rows count from 0: row 0 ends in "1". The rows are rebuilt even when
// the count is unchanged, so their sources and enabled states start afresh.
void cIOPatchModel::PopulateNumberedElements(int count, const QString& prefix)
{
    QList<cIOPatchModelElement*> rows;
    rows.reserve(count);
    for (int i = 1; i <= count; ++i)
        rows.append(new cIOPatchModelElement(prefix + QString::number(i), false, false, mIsDestination, sQtSrcInfo{},
                                             mElements));
    ReplaceElements(rows);
}

void cIOPatchModel::PopulateSocketElements(const QString& prefix)
{
    // A null table leaves the existing rows alone, while an empty table clears a list that has
    // rows.
    const SocketTable* table = TableFor(mSocketType, mIsDestination != 0);
    if (!table || Count() == static_cast<int>(table->size()))
        return;
    const bool localSources = mSocketType == cQtIOPatchDriver::LOCAL && mIsDestination == 0;
    QList<cIOPatchModelElement*> rows;
    rows.reserve(static_cast<int>(table->size()));
    for (const sSocketModelElement& entry : *table) {
        auto* element = new cIOPatchModelElement(prefix + QString::fromStdString(entry.mName), mElements);
        sQtSrcInfo source;
        // driverIndex carries the socket number from the table; index stays -1, as nothing is
        // patched yet.
        source.driverIndex = static_cast<int>(entry.mSocket);
        element->SetSource(source);
        // Talkback is a mono socket: it never starts a stereo pair.
        if (localSources && entry.mSocket == kTalkbackSocket)
            element->SetCannotBeStereo(true);
        rows.append(element);
    }
    ReplaceElements(rows);
}

void cIOPatchModel::SetElementsEnabled(const std::uint32_t (&mask)[4])
{
    const int count = std::min(Count(), kMaskBits);
    // Row 37 reads word 1, bit 5. The unsigned 1u keeps the shift to bit 31 well defined.
    for (int i = 0; i < count; ++i)
        At(i)->SetEnabled(mask[i / 32] & (1u << (i % 32)));
}

// Unlike the mask version, this also reaches rows past 127.
void cIOPatchModel::SetAllElementsEnabled(bool enabled)
{
    for (cIOPatchModelElement* element : *mElements)
        if (element)
            element->SetEnabled(enabled);
}

void cIOPatchModel::SetSubscriptCentre(const QString& text)
{
    Store(this, mSubscriptCentre, text, &cIOPatchModel::subscriptCentreChanged);
}

void cIOPatchModel::SetSubscriptLeft(const QString& text)
{
    Store(this, mSubscriptLeft, text, &cIOPatchModel::subscriptLeftChanged);
}

void cIOPatchModel::SetSubscriptRight(const QString& text)
{
    Store(this, mSubscriptRight, text, &cIOPatchModel::subscriptRightChanged);
}

void cIOPatchModel::SetSubscriptCentreOn(bool on)
{
    Store(this, mSubscriptCentreOn, on, &cIOPatchModel::subscriptCentreOnChanged);
}

void cIOPatchModel::SetSubscriptLeftOn(bool on)
{
    Store(this, mSubscriptLeftOn, on, &cIOPatchModel::subscriptLeftOnChanged);
}

void cIOPatchModel::SetSubscriptRightOn(bool on)
{
    Store(this, mSubscriptRightOn, on, &cIOPatchModel::subscriptRightOnChanged);
}

#include "moc_IOPatchModel.cpp"

// The message layer of the library manager: builds the store, overwrite, delete, rename and recall
// requests for the library destination, sends them at the tick, and turns the replies into signals.
#pragma once

#include "DriverMessageQueue.h"
#include "NVLibrary.h"
#include "RvDriverBase.h"

#include <QObject>
#include <QString>

#include <cstddef>

class cLibraryManagerRecipient;

class cQtLibraryManagerDriver : public QObject, public cRvDriverBase
{
    Q_OBJECT

public:
    // Request layout: the 19-byte name field of the 26-byte store and rename requests.
    static constexpr std::size_t kNameFieldOffset = 7;
    static constexpr std::size_t kNameFieldSize = 19;
    static constexpr std::size_t kNameChars = kNameFieldSize - 1;
    static constexpr std::size_t kNamedRequestLength = kNameFieldOffset + kNameFieldSize;
    static constexpr UBYTE kUserLibraryParamOffset = 1;
    // A console's store reply carries a catalogue entry from byte 7: it ends with the name at byte 27.
    static constexpr std::size_t kStoreReplyEntryOffset = 7;
    static constexpr std::size_t kStoreReplyMinLength = 28;
    static constexpr UWORD kUserSlots = 512;

    // Callers hold the data lock: the driver subscribes.
    cQtLibraryManagerDriver();
    ~cQtLibraryManagerDriver() override;

    const char* GetClassName() const override { return "cQtLibraryManagerDriver"; }

    // GUI thread: each queues one request and asks for a scan.
    void SendLibraryRecall(UWORD Index, UWORD Channel, eLibraryType Type, bool UserLib);
    void SendLibraryStore(UBYTE Channel, UBYTE Type, const QString& Name);
    void SendLibraryOverwrite(UWORD Index, UBYTE Channel);
    void SendLibraryDelete(UWORD Index);
    void SendLibraryRename(UWORD Index, const QString& Name);

    // The recall parameter of a library type 1 to 10, the user library's one above it; 0 for other types.
    static UBYTE RecallParam(std::uint32_t type, bool userLib);
    // Latin-1, at most 18 characters, anything outside " " to "~" as ".", zero-filled to 19 bytes.
    static void WriteNameField(UBYTE* field, const QString& name);

    void ActionTick() override;
    void EntrypointMessage(cCMNetMessage& message) override;

signals:
    void LibraryStoreDoneSignal(UWORD Index, bool Success, QString Name);
    void LibraryClearSignal(UWORD Index, bool Success);
    void LibraryRecallStatusSignal(bool Success);
    void LibraryCachePullReplySignal();
    void FactoryLibraryCachePullReplySignal();

private:
    void Queue(const cCMNetMessage& message);
    void Queue7(UBYTE param, UBYTE byte3, UBYTE byte4, UWORD value);
    void QueueNamed(UBYTE param, UBYTE byte3, UBYTE byte4, UWORD value, const QString& name);
    void LibraryManagerMessage(const cCMNetMessage& message);
    QString StoreReplyName(const cCMNetMessage& message, UWORD index) const;

    cDriverMessageQueue mQueue;
    cLibraryManagerRecipient* mLibraries; // not owned
};

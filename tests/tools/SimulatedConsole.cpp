// The simulated console's state and answers.
#include "SimulatedConsole.h"

#include "BoxInfo.h"
#include "CMNet2System.h"
#include "CMNetObject.h"
#include "ChannelConfigTable.h"
#include "FakeConsole.h"
#include "HandshakeFormat.h"
#include "KXDriveFormat.h"
#include "KXMessageResponder.h"
#include "Library.h"
#include "LibraryManagerRecipient.h"
#include "LibraryManagerResponder.h"
#include "MessageResponderSet.h"
#include "MidiRecipient.h"
#include "NVData.h"
#include "NVUpdateMessage.h"
#include "NameAndColorRecipient.h"
#include "ReferenceRecord.h"
#include "SceneManagerRecipient.h"
#include "SceneManagerResponder.h"
#include "SceneMessages.h"
#include "ShowSyncFormat.h"
#include "SimulatedCueList.h"
#include "SimulatedShowSync.h"
#include "SocketMapFormat.h"
#include "UserPasswordHash.h"
#include "UserPermissionsRecipient.h"
#include "UsersBlock.h"

#include <QFile>
#include <QMutexLocker>

#include <array>
#include <cstring>
#include <utility>

// The application on the far side of the connection: the source of its messages, so that the
// recipients apply them as changes made here and the responders answer them.
class SimulatedConsole::Peer : public cCMNetObject
{
public:
    Peer() : cCMNetObject(CMNET_OBJ_SCAN_NONE) {}
    const char* GetClassName() const override { return "SimulatedConsole::Peer"; }
};

namespace {

using namespace HandshakeFormat;

// The admission reply's byte: any but 0 admits the session.
constexpr quint8 kAdmitted = 1;
// Byte 4 of a library store reply: the library was stored; bytes 5 and 6 name the slot.
constexpr quint8 kLibraryStored = 0x01;

// Scene names of a show, then numbered ones.
constexpr std::array<const char*, 8> kSceneNames = {"Soundcheck", "Doors",  "Support",  "Changeover",
                                                    "Headline",   "Encore", "Walk-out", "Curfew"};

// User libraries: one of each processing type, stored from the first inputs in turn under a name of its own.
struct sSimLibrary {
    eLibraryType mType;
    const char* mName;
};
// FillLibraries works through these in order, each from the next input that exists.
constexpr std::array<sSimLibrary, 4> kSimLibraries = {{
    {LIB_PEQ, "Lead Vox EQ"},
    {LIB_COMP, "Bass Comp"},
    {LIB_GATE, "Tom Gate"},
    {LIB_GEQ, "Wedge GEQ"},
}};

// The drive's recordings with --usb.
constexpr std::array<const char*, 3> kStereoRecordings = {"Soundcheck.wav", "Set 1.wav", "Set 2.wav"};
constexpr std::array<const char*, 2> kMultitrackProjects = {"SHOW_0001", "REHEARSAL"};
// The number of names built and the count sent with them both come from here and must agree.
constexpr int kDriveChannels = int(KXDriveFormat::kNumRoutingNames);
// The drive state of a present USB key (status byte 0).
constexpr quint8 kKeyPresent = KXDriveFormat::kKeyPresentState;

// A 7-byte parameter message as the console sends it: its destination as source and target.
cCMNetMessage ConsoleParam(quint8 dest, quint8 param, quint8 channel, quint8 mix, quint16 value)
{
    // The value goes low byte first: 0x1234 becomes 0x34, 0x12 in the last two bytes.
    const UBYTE bytes[ParamMsg::kLength] = {dest, dest, param, channel, mix, UBYTE(value & 0xFF), UBYTE(value >> 8)};
    return cCMNetMessage(bytes, ParamMsg::kLength, MV_MT_PARAM);
}

// Copies the bytes, so the result outlives the message they came from.
QByteArray Bytes(const UBYTE* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Low byte first: 258 becomes 02 01 00 00.
QByteArray Count32(quint32 count)
{
    return WireBytes({quint8(count), quint8(count >> 8), quint8(count >> 16), quint8(count >> 24)});
}

// Names in fixed fields of `size` bytes, zero-padded.
template <std::size_t N> QByteArray NameRecords(const std::array<const char*, N>& names, qsizetype size)
{
    // Longer names are cut as shorter ones are padded, so each record has exactly `size` bytes and
    // a reader can find the next one by counting.
    QByteArray records;
    for (const char* name : names)
        records += QByteArray(name).leftJustified(size, '\0', true);
    return records;
}

// The entry a catalogue lists for a library: type, program and name. Any type but effects gets
// program 0.
CatalogueEntry CatalogueOf(const cLibrary& library)
{
    const sLibrary& record = library.GetLibrary();
    const quint8 type = quint8(record.mHeader.mFields.mType);
    const quint8 program = type == LIB_FX ? quint8(record.mData.mFX.mProgType) : 0;
    return {type, program, QByteArray::fromStdString(library.GetName())};
}

} // namespace

// Connects the firmware update only. The state, the responders and the links to the application's
// code are made by Build, which must succeed before the other methods are used.
SimulatedConsole::SimulatedConsole() : mPeer(std::make_unique<Peer>())
{
    connect(&mFirmware, &SimulatedFirmwareUpdate::Report, this, &SimulatedConsole::Unprompted);
    connect(&mFirmware, &SimulatedFirmwareUpdate::Reset, this, [this](bool updated) {
        // The unit restarts, with the firmware the application carries once the update completed.
        if (updated)
            mIdentity = CarriedFirmwareIdentity(mIdentity.mBoxID);
        // Emitted after the identity has changed, because the receiver prints Summary at once.
        emit Restarting();
    });
}

// The listener and the link are global and point at this object, so they are withdrawn first; the
// system is unset before it is deleted. After a failed Build there is no system to remove.
SimulatedConsole::~SimulatedConsole()
{
    SetConsoleLink(nullptr);
    cDestinationResponder::SetAnswerListener(nullptr);
    if (mSystem) {
        SetCMNet2System(nullptr);
        delete mSystem;
    }
}

// Loads or builds the state, installs it as the application's global system and fills in the
// content. A state that cannot be loaded returns its reason before anything global is set.
QString SimulatedConsole::Build(const ConsoleSimOptions& options)
{
    mIdentity = options.mIdentity;
    mModelName = options.mModelName;
    mUsb = options.mUsb;
    mScenes = options.mScenes;
    mHasPassword = options.mHasPassword;
    mStreamsMeters = !options.mNoMeters;
    mUsbDrive.Insert(options.mUsb);
    mStereoInputs = options.mStereoInputs;

    std::unique_ptr<cNVData> record;
    if (const QString problem = LoadState(options, record); !problem.isEmpty())
        return problem;
    // Linked pairs from the first input on, as the surface's link keys make them.
    for (int pair = 0; pair < options.mStereoInputs; ++pair)
        cNVData::SetInputStereoPair(unsigned(2 * pair), true, record->mData);
    // Must follow the linking above, as it lays out the channels from the configuration bytes just
    // changed, and must come before FillLibraries asks which channels exist.
    BuildChannelStereoLayout(record->mData.mConfig.mBytes, *record);

    // `record` is empty after release, so from here on the state is reached through mSystem.
    mSystem = new cCMNet2System(record.release(), new cBoxInfo());
    mSystem->SetBoxInfo(mIdentity.mBoxID, mIdentity.mHardware, mIdentity.mFeature, mIdentity.mMaintenance,
                        mIdentity.mRevision, mIdentity.mExtra);
    SetCMNet2System(mSystem);
    // Held to the end of Build. FillScenes takes the same lock again through ApplyFromConsole, so
    // the data lock has to be recursive.
    QMutexLocker lock(&mSystem->DataLock());
    mResponders = InstallMessageResponders();
    // The system's flags stay as built: the responders answer, as the console's own code does.
    mSystem->NotifyConnectionMode();
    FillScenes(options.mScenes);
    FillUsers(options);
    FillLibraries();
    // Connected last, so that filling the scenes, users and libraries is not taken for answers or
    // announced as changes.
    cDestinationResponder::SetAnswerListener(this);
    SetConsoleLink(this);
    return {};
}

// Without a path the record is the reference state of the chosen model. With one, the file must be
// exactly one valid image of a known model, and that model replaces the default one.
QString SimulatedConsole::LoadState(const ConsoleSimOptions& options, std::unique_ptr<cNVData>& record)
{
    if (options.mStatePath.isEmpty()) {
        record = BuildReferenceRecord(mIdentity.mBoxID);
        return {};
    }
    QFile file(options.mStatePath);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1: %2").arg(options.mStatePath, file.errorString());
    // One byte more than an image is asked for, so a file that is too long is noticed without
    // reading all of it.
    const QByteArray image = file.read(qint64(NVImage::kImageSize) + 1);
    if (image.size() != qsizetype(NVImage::kImageSize))
        return QStringLiteral("%1 holds %2 bytes, a state image %3")
            .arg(options.mStatePath)
            .arg(file.size())
            .arg(NVImage::kImageSize);
    // The size is checked above because the constructor gets a bare pointer and cannot tell where
    // the data ends.
    record = std::make_unique<cNVData>(reinterpret_cast<const UBYTE*>(image.constData()));
    if (!record->IsValid())
        return QStringLiteral("%1 is no state image: %2")
            .arg(options.mStatePath, QString::fromStdString(record->GetErrorText()));
    const auto boxID = quint8(record->mData.mHeader.mFields.mBoxID);
    const QString model = ConsoleSimModelName(boxID);
    if (model.isEmpty())
        return QStringLiteral("%1 names no console model (box id %2)").arg(options.mStatePath).arg(boxID);
    // A model named by the user must agree with the file; otherwise the file decides.
    if (options.mModelGiven && boxID != options.mIdentity.mBoxID)
        return QStringLiteral("%1 is the state of a %2, not of a %3")
            .arg(options.mStatePath, model, options.mModelName);
    // The box id alone is taken from the file; the firmware version stays as the options gave it.
    mIdentity.mBoxID = boxID;
    mModelName = model;
    return {};
}

// Stores the live state into the first `count` slots, so they start with the same settings. With a
// count of 0 there is no cue list and neither a current nor a next scene is set.
void SimulatedConsole::FillScenes(int count)
{
    auto* store = static_cast<cSceneManagerResponder*>(mResponders->GetResponder(DEST_SCENEMANAGER));
    auto* scenes = static_cast<cSceneManagerRecipient*>(mSystem->GetRecipient(DEST_SCENEMANAGER));
    for (int i = 0; i < count; ++i) {
        store->StoreNv(UWORD(i));
        if (i < int(kSceneNames.size())) {
            cNVData* slot = scenes->GetScene(std::size_t(i));
            slot->SetName(kSceneNames[std::size_t(i)]);
            // The new name is in the record only; this writes it into the scene's image as well.
            slot->SerialiseScene();
        }
    }
    if (count == 0)
        return;
    SimulatedCueList::Fill(mSystem->GetNVData()->mData, count);
    // The first scene is the current one and the second (its cue too) is up next.
    cCMNetMessage current = ConsoleParam(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_CURRENT_SCENE, 0, 0, 0);
    ApplyFromConsole(current);
    // With a single scene nothing is up next. The scene index is split over the channel (low byte)
    // and mix (high byte) fields and the cue index goes in the value: with two scenes or more they
    // are 1, 0 and 1.
    const quint16 next = count > 1 ? 1 : cSceneManagerRecipient::kNoScene;
    const quint16 nextCue = next;
    cCMNetMessage upNext =
        ConsoleParam(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_NEXT_SCENE, quint8(next), quint8(next >> 8), nextCue);
    ApplyFromConsole(upNext);
}

// Starts from the default users and changes them in place; no message is sent, as Build has not
// set up the links yet.
void SimulatedConsole::FillUsers(const ConsoleSimOptions& options)
{
    auto* users = static_cast<cUserPermissionsRecipient*>(mSystem->GetRecipient(DEST_USERS));
    sUsersBlock& block = users->GetUsersBlock();
    CopyUsersBlock(block, cUserPermissionsRecipient::BuildDefaultUsers());
    // The block keeps the password's hash, not its text.
    if (options.mHasPassword)
        block.mUsers[kAdministratorUser].mPasswordHash = HashUserPassword(options.mPassword.constData());
    // Each permission is one bit in an array of 32-bit words: permission 37 is bit 5 of word 1.
    for (int permission : options.mDenied)
        block.mUsers[kAdministratorUser].mPermissions.mWords[permission / 32] &= ~(1u << (permission % 32));
    mUsers = options.mUsers;
    for (int user = 1; user <= mUsers; ++user)
        block.mUsers[user].mActive = 1;
}

// Fills the user slots from 0 without gaps: the slot moves on only when a library was copied in,
// the input after each attempt. With the first two inputs linked, the first library comes from
// input 0 and the second from input 2.
void SimulatedConsole::FillLibraries()
{
    auto* libraries = static_cast<cLibraryManagerRecipient*>(mSystem->GetRecipient(DEST_LIBRARYMANAGER));
    std::size_t slot = 0;
    UBYTE input = 0;
    for (const sSimLibrary& wanted : kSimLibraries) {
        // Stored as the console stores a library: from an input's live settings, one input each; the
        // second input of a linked pair is no channel of its own.
        while (!ChannelExists(input))
            ++input;
        cLibrary stored;
        // The input is counted up even when the store fails, so the next library tries another
        // one.
        if (!cLibraryManagerResponder::StoreLibraryFromChannel(&stored, wanted.mType, input++, wanted.mName))
            continue;
        const cLibrary library(stored.GetLibrary());
        std::array<UBYTE, LibImage::kImageSize> image{};
        library.CopyImage(image.data());
        if (libraries->CopyUserLibraryFromBuffer(image.data(), slot, true))
            ++slot;
    }
    mLibraries = int(slot);
}

// Apart from the identity, which a firmware update replaces, these are the figures from Build;
// Holdings counts what the slots hold now.
QString SimulatedConsole::Summary() const
{
    QStringList content;
    content << QStringLiteral("%1 scenes").arg(mScenes);
    content << QStringLiteral("%1 user libraries").arg(mLibraries);
    if (mStereoInputs > 0)
        content << QStringLiteral("%1 stereo input pairs").arg(mStereoInputs);
    if (mUsers > 0)
        content << QStringLiteral("users 1 to %1 in use").arg(mUsers);
    content << (mHasPassword ? QStringLiteral("administrator password set") : QStringLiteral("no passwords"));
    content << (mUsb ? QStringLiteral("USB drive with %1 recordings")
                           .arg(kStereoRecordings.size() + kMultitrackProjects.size())
                     : QStringLiteral("no USB drive"));
    return QStringLiteral("%1 (box id %2) firmware %3.%4.%5 r%6, %7")
        .arg(mModelName)
        .arg(mIdentity.mBoxID)
        .arg(mIdentity.mHardware)
        .arg(mIdentity.mFeature)
        .arg(mIdentity.mMaintenance)
        .arg(mIdentity.mRevision)
        .arg(content.join(QStringLiteral(", ")));
}

// ---- the application's frames ----

QList<QByteArray> SimulatedConsole::Take(const QByteArray& frame)
{
    // Returns the frames to send, in order. A type not handled here gives an empty list, and so no
    // answer.
    cCMNetMessage message = MessageFromFrame(frame);
    switch (message.mType) {
    case kDiscoveryRequest:
        return {LongFrame(MV_MT_DISCOVERY_REPLY, DiscoveryReplyPayload(mIdentity))};
    case kUsersSyncRequest:
        return {UsersFrame()};
    case kAdmissionRequest:
        return {LongFrame(MV_MT_ADMISSION_REPLY, WireBytes({kAdmitted}))};
    case kSocketMapSyncRequest: {
        cCMNetMessage maps;
        FillDefaultSocketMapMessage(maps, 0);
        return {FrameOf(maps)};
    }
    case kMidiStripSyncRequest: {
        cCMNetMessage strips;
        cMidiRecipient::FillMidiStripSyncMessage(strips);
        return {FrameOf(strips)};
    }
    // The whole state goes out as one frame. ConsoleSimulator::Send knows it by its type and takes
    // the session as synced from then on.
    case kSceneSyncRequest:
        return {LongFrame(MV_MT_SYNC_REPLY, LiveImage())};
    // These are the immediate answers; later reports of the update arrive through the Unprompted
    // signal.
    case MV_MT_OTA_UPDATE:
        return mFirmware.Take(message);
    case MV_MT_PARAM:
        return TakeParam(message);
    default:
        return {};
    }
}

// The order of the tests matters: show sync, drive commands, pulls, cue edits and the next scene
// are answered here, and only what is left goes to the application's responders.
QList<QByteArray> SimulatedConsole::TakeParam(cCMNetMessage& message)
{
    // The fields read below need the fixed seven bytes; a shorter message is ignored.
    if (message.GetLength() < ParamMsg::kLength)
        return {};
    const quint8 dest = message.At(ParamMsg::kTargetDest);
    const quint8 param = message.At(ParamMsg::kParam);
    if (dest == ShowSync::kDest)
        return SimulatedShowSync::Take(*mSystem, message);
    // Each report is applied to the state before it is framed, so the simulator holds what it
    // tells the application.
    if (mUsbDrive.IsDriveCommand(message)) {
        QString refusal;
        QList<QByteArray> frames;
        for (cCMNetMessage& report : mUsbDrive.Take(message, refusal)) {
            ApplyFromConsole(report);
            frames << FrameOf(report);
        }
        if (!refusal.isEmpty())
            emit Note(QStringLiteral("USB drive: %1").arg(refusal));
        return frames;
    }
    // The application follows an analyser from its first word to one: the bands stream from then on.
    if (dest == DEST_RTA)
        mAnalyserFollowed = true;
    // Whom the application logged in as: the user whose rights 'deny' and 'allow' change by default.
    if (dest == DEST_USERS && param == PARAM_USERS_NOTICE)
        mLoggedInUser = message.At(ParamMsg::kChannel);
    QList<QByteArray> frames;
    if (TakePull(message, frames))
        return frames;
    if (dest == DEST_SCENEMANAGER && SimulatedCueList::IsCueEdit(param)) {
        // The cue list is edited directly in the live record, so the lock is needed here; on the
        // other path Dispatch takes it.
        QMutexLocker lock(&mSystem->DataLock());
        auto* scenes = static_cast<cSceneManagerRecipient*>(mSystem->GetRecipient(DEST_SCENEMANAGER));
        return SimulatedCueList::Edit(mSystem->GetNVData()->mData, message, scenes->GetCurrentSceneIndex());
    }
    if (dest == DEST_SCENEMANAGER && param == PARAM_SCENEMANAGER_NEXT_SCENE) {
        // The console takes both next indexes and tells them back as they are.
        ApplyFromConsole(message);
        return {FrameOf(message)};
    }
    return Dispatch(message);
}

// Answers requests for lists and status. False means the message is no such pull; `frames` is then
// untouched and the caller goes on with it.
bool SimulatedConsole::TakePull(const cCMNetMessage& message, QList<QByteArray>& frames)
{
    const quint8 dest = message.At(ParamMsg::kTargetDest);
    // A pull names the same destination as source and target; anything else with these numbers is
    // an ordinary message.
    if (message.At(ParamMsg::kSourceDest) != dest)
        return false;
    // Held while the reply is built: the scene and library frame builders called below take no
    // lock themselves.
    QMutexLocker lock(&mSystem->DataLock());
    // Destination and parameter form one key: destination 5 with parameter 2 gives 0x502.
    switch (dest << 8 | message.At(ParamMsg::kParam)) {
    case DEST_SCENEMANAGER << 8 | SceneMessages::kParamSceneCachePull:
        frames = {SceneCacheFrame()};
        return true;
    case DEST_SCENEMANAGER << 8 | SceneMessages::kParamStatusPull:
        frames = {SceneStatusFrame()};
        return true;
    case DEST_LIBRARYMANAGER << 8 | kLibraryCachePull:
        frames = {UserCatalogueFrame()};
        return true;
    case DEST_LIBRARYMANAGER << 8 | kProcessingLibraryPull:
        frames = {FactoryCatalogueFrame(false)};
        return true;
    case DEST_LIBRARYMANAGER << 8 | kFXLibraryPull:
        frames = {FactoryCatalogueFrame(true)};
        return true;
    case DEST_KXUDRIVE_HOST << 8 | kDriveInfoPull:
    case DEST_KXUDRIVE_HOST << 8 | kUSBHostPull:
    case DEST_KXDRIVE_STEREO << 8 | kRecordListPull:
    case DEST_KXDRIVE_MULTITRACK << 8 | kRecordListPull:
        frames = DriveFrames(dest, message.At(ParamMsg::kParam));
        return true;
    default:
        return false;
    }
}

// Hands the message to the application's own code as if it came from the far side, and gathers
// what that code says meanwhile. AnswerGiven and SendMessageToConsole both append to mAnswers, so
// the frames keep the order in which they were given.
QList<QByteArray> SimulatedConsole::Dispatch(cCMNetMessage& message)
{
    mAnswers.clear();
    {
        QMutexLocker lock(&mSystem->DataLock());
        // Kept by address, so that SendMessageToConsole can recognise this very message when it is
        // passed on.
        mTaking = &message;
        mCollecting = true;
        mSystem->SendLocalMessage(message, mPeer.get());
        mCollecting = false;
        mTaking = nullptr;
    }
    // Hands the list over and leaves an empty one behind.
    return std::exchange(mAnswers, {});
}

// Takes what the application's code sends towards its console. During Dispatch it joins the
// answers; at other times it goes out at once as an unprompted frame.
void SimulatedConsole::SendMessageToConsole(const cCMNetMessage& message)
{
    // The message being handled came from the application, which must not get it back as an echo.
    // The test compares addresses, not content.
    if (&message == mTaking)
        return;
    if (mCollecting)
        mAnswers += FrameOf(message);
    else
        emit Unprompted(FrameOf(message));
}

// No source is named, unlike in Dispatch, where the peer is. The message is passed by non-const
// reference, so callers frame it after this call.
void SimulatedConsole::ApplyFromConsole(cCMNetMessage& message)
{
    QMutexLocker lock(&mSystem->DataLock());
    mSystem->SendLocalMessage(message, nullptr);
}

void SimulatedConsole::AnswerGiven(const cCMNetMessage& answer)
{
    mAnswers += OnlineForm(answer);
}

// Turns an answer of the application's own responders into what a console sends over the network.
// Store replies and recalls carry more than the bare message; the rest pass unchanged.
QList<QByteArray> SimulatedConsole::OnlineForm(const cCMNetMessage& answer)
{
    if (answer.mType != MV_MT_PARAM || answer.GetLength() < ParamMsg::kLength)
        return {FrameOf(answer)};
    // The first seven bytes are kept and the data after them is replaced.
    const QByteArray head = Bytes(answer.GetData(), ParamMsg::kLength);
    const quint8 dest = answer.At(ParamMsg::kTargetDest);
    const quint8 param = answer.At(ParamMsg::kParam);
    // A store that failed lacks the success bit and goes out as it is, without a scene.
    if (dest == DEST_SCENEMANAGER && param == PARAM_SCENEMANAGER_STORE &&
        (answer.At(ParamMsg::kMix) & cSceneManagerRecipient::kMixSuccess)) {
        // A console's store reply carries the stored scene.
        return {LongFrame(MV_MT_PARAM, head + SceneImage(SceneMessages::SceneIndex12(answer.GetData())))};
    }
    if (dest == DEST_LIBRARYMANAGER && param == PARAM_LIBRARYMANAGER_STORE_REPLY &&
        (answer.At(ParamMsg::kMix) & kLibraryStored)) {
        // A console's store reply carries the slot's catalogue entry, not the library.
        auto* libraries = static_cast<cLibraryManagerRecipient*>(mSystem->GetRecipient(DEST_LIBRARYMANAGER));
        const std::size_t slot = answer.Word16At(ParamMsg::kValueLo);
        // When the slot holds no library, the plain reply at the end is sent instead.
        const cLibrary* library = libraries->GetUserLibrary(slot);
        if (library)
            return {LongFrame(MV_MT_PARAM, head + CatalogueEntryData(CatalogueOf(*library)))};
    }
    const quint32 updateType = answer.Word16At(ParamMsg::kValue32);
    if (dest == DEST_REGISTRY && param == PARAM_BASE_NV_UPDATE && updateType == NV_UPDATE_SCENE) {
        // A recall here changed the console's state: the application gets the new state first.
        const QByteArray recall =
            WireBytes({DEST_SCENEMANAGER, DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0, 0});
        // Two frames, in this order: the notice that the scene changed must find the new state
        // already in place.
        return {LongFrame(MV_MT_PARAM, recall + LiveImage()), FrameOf(answer)};
    }
    return {FrameOf(answer)};
}

// ---- the console's streams ----

void SimulatedConsole::LayOutMeters()
{
    // Called again whenever the application may expect another layout: once its datagram port is
    // known and after each state image sent.
    QMutexLocker lock(&mSystem->DataLock());
    mMeters.Layout(mIdentity.mHardware);
    emit Note(QStringLiteral("meters: %1 words every %2 ms in the layout of protocol %3")
                  .arg(mMeters.WordCount())
                  .arg(SimulatedMeters::kFrameMs)
                  .arg(mIdentity.mHardware == 2 ? QStringLiteral("2.0") : QStringLiteral("1.6")));
}

QList<QByteArray> SimulatedConsole::MeterFrames()
{
    return mMeters.NextFrames(mAnalyserFollowed);
}

QList<QByteArray> SimulatedConsole::UsbTick()
{
    QList<QByteArray> frames;
    // As with drive commands, each report changes the state here first and is framed afterwards.
    for (cCMNetMessage& report : mUsbDrive.Tick()) {
        ApplyFromConsole(report);
        frames << FrameOf(report);
    }
    return frames;
}

// Both belong to one session: the next one gets no analyser bands until it follows an analyser,
// and 'deny' without a user is refused until somebody logs in.
void SimulatedConsole::SessionEnded()
{
    mAnalyserFollowed = false;
    mLoggedInUser = -1;
}

// ---- the console's own actions ----

QList<QByteArray> SimulatedConsole::SetParameter(quint8 dest, quint8 param, quint8 channel, quint8 mix, quint16 value)
{
    // The application is told with the same message that was applied here, so both sides work from
    // the same bytes.
    cCMNetMessage message = ConsoleParam(dest, param, channel, mix, value);
    ApplyFromConsole(message);
    return {FrameOf(message)};
}

QList<QByteArray> SimulatedConsole::RenameChannel(quint8 channel, const QByteArray& name)
{
    // As the console announces a name: destination 0, parameter 7, the kind, the index, then the text.
    QByteArray bytes =
        WireBytes({DEST_NAMECOLOUR, DEST_REGISTRY, PARAM_BASE_NAMECOLOUR, NAME_KIND_CHANNEL, channel, 0, 0});
    // The field has a fixed length whatever is typed: the text is cut to the longest name allowed
    // and the rest is filled with zeros.
    bytes += name.left(qsizetype(cNameAndColorRecipient::kMaxNameChars))
                 .leftJustified(qsizetype(cNameAndColorRecipient::kNameLength) + 1, '\0', true);
    cCMNetMessage message(bytes.constData(), quint32(bytes.size()), MV_MT_PARAM, true);
    ApplyFromConsole(message);
    return {FrameOf(message)};
}

// Each refusal leaves `frames` and the users untouched and gives its reason in `refusal`. A
// negative user stands for the one who logged in, so that is settled before the range checks.
bool SimulatedConsole::SetUserPermission(int user, int permission, bool granted, QList<QByteArray>& frames,
                                         QString& refusal)
{
    if (user < 0)
        user = mLoggedInUser;
    if (user < 0) {
        refusal = QStringLiteral("nobody has logged in: name the user");
        return false;
    }
    if (user == kAdministratorUser) {
        refusal = QStringLiteral("the administrator's rights are not changed by message");
        return false;
    }
    // Also guards the array accesses below, which use both numbers as indexes.
    if (user > kLastUser || permission < 0 || permission >= int(UserPermission::kNumberOfUserPermissions)) {
        refusal = QStringLiteral("no permission %1 of user %2").arg(permission).arg(user);
        return false;
    }
    // Byte 4 names the right and byte 5 says whether it is held; the eight words after the message are
    // the user's set with the change made.
    sUserPermissionSet set;
    {
        QMutexLocker lock(&mSystem->DataLock());
        const auto* users = static_cast<const cUserPermissionsRecipient*>(mSystem->GetRecipient(DEST_USERS));
        // A copy: the block itself changes only when the finished message is applied.
        set = users->GetUsersBlock().mUsers[user].mPermissions;
    }
    // Permission 40 is bit 8 of word 1, as 40 / 32 is 1 and 40 % 32 is 8, which gives the mask
    // 0x100.
    const quint32 bit = 1u << (permission % 32);
    quint32& word = set.mWords[permission / 32];
    word = granted ? (word | bit) : (word & ~bit);
    QByteArray bytes = WireBytes({DEST_USERS, DEST_USERS, PARAM_USERS_PERMISSIONS, quint8(user), quint8(permission),
                                  quint8(granted ? 1 : 0), 0});
    // The whole set follows, not just the changed right: eight words of four bytes after the seven
    // make 39 bytes.
    for (const quint32 w : set.mWords)
        bytes += Count32(w);
    cCMNetMessage message(bytes.constData(), quint32(bytes.size()), MV_MT_PARAM, true);
    ApplyFromConsole(message);
    frames = {FrameOf(message)};
    return true;
}

// False for a slot that is missing or empty, with `frames` left as they were.
bool SimulatedConsole::RecallScene(quint16 index, QList<QByteArray>& frames)
{
    {
        QMutexLocker lock(&mSystem->DataLock());
        auto* scenes = static_cast<cSceneManagerRecipient*>(mSystem->GetRecipient(DEST_SCENEMANAGER));
        const cNVData* scene = scenes->GetScene(index);
        if (!scene || !scene->IsValid())
            return false;
    }
    // The surface's recall goes the way of the application's: through the scene store.
    cCMNetMessage request = ConsoleParam(DEST_SCENEMANAGER, SceneMessages::kParamRecall, 0, 0, 0);
    // The index does not fit one byte: the highest the command accepts, 299, is 0x12B. It is
    // therefore packed as 12 bits together with the flag.
    SceneMessages::PutSceneIndex12(request.GetData(), index, SceneMessages::kFlagStore);
    // As the request is the message being dispatched, it is not sent itself; the frames hold what
    // the responders answered, with the new state ahead of the change notice.
    frames = Dispatch(request);
    return true;
}

bool SimulatedConsole::Value(quint8 dest, quint8 param, quint8 channel, quint8 mix, quint32& value) const
{
    QMutexLocker lock(&mSystem->DataLock());
    // Checked first, because the recipient is used below without a test for null.
    if (!mSystem->IsDestinationValid(dest))
        return false;
    // Mind the order: this call takes channel, mix, parameter, while Value itself takes parameter,
    // channel, mix.
    value = quint32(mSystem->GetRecipient(dest)->GetNVValueForParam(channel, mix, param, nullptr));
    return true;
}

// Reads the slots as they are now, so scenes and libraries stored during a session are counted.
QString SimulatedConsole::Holdings() const
{
    QMutexLocker lock(&mSystem->DataLock());
    const auto* scenes = static_cast<const cSceneManagerRecipient*>(mSystem->GetRecipient(DEST_SCENEMANAGER));
    auto* libraries = static_cast<cLibraryManagerRecipient*>(mSystem->GetRecipient(DEST_LIBRARYMANAGER));
    QStringList sceneSlots;
    for (std::size_t i = 0; i < cSceneManagerRecipient::kNumScenes; ++i) {
        if (scenes->GetSceneInfo(i).bValid)
            sceneSlots << QString::number(i);
    }
    QStringList librarySlots;
    for (std::size_t slot = 0; slot < cLibraryManagerRecipient::kUserSlots; ++slot) {
        const cLibrary* library = libraries->GetUserLibrary(slot);
        if (library && library->IsValid())
            librarySlots << QString::number(slot);
    }
    return QStringLiteral("%1 scenes (%2), %3 user libraries (%4)")
        .arg(sceneSlots.size())
        .arg(sceneSlots.join(QLatin1Char(' ')))
        .arg(librarySlots.size())
        .arg(librarySlots.join(QLatin1Char(' ')));
}

// ---- replies built from the state ----

QByteArray SimulatedConsole::LiveImage() const
{
    QMutexLocker lock(&mSystem->DataLock());
    cNVData* live = mSystem->GetNVData();
    // Writes the current settings into the image first; otherwise the copy would miss changes made
    // since the last time. The lock keeps the two steps together.
    live->SerialiseScene();
    QByteArray image(qsizetype(NVImage::kImageSize), '\0');
    live->CopyImage(reinterpret_cast<UBYTE*>(image.data()));
    return image;
}

// Takes no lock: it is reached through OnlineForm while Dispatch holds it. A slot without a scene
// gives a full-sized image of zeros, so the reply keeps its length.
QByteArray SimulatedConsole::SceneImage(quint16 index) const
{
    auto* scenes = static_cast<cSceneManagerRecipient*>(mSystem->GetRecipient(DEST_SCENEMANAGER));
    QByteArray image(qsizetype(NVImage::kImageSize), '\0');
    if (cNVData* scene = scenes->GetScene(index)) {
        // A rename changes the record only: the image is written afresh.
        scene->SerialiseScene();
        scene->CopyImage(reinterpret_cast<UBYTE*>(image.data()));
    }
    return image;
}

// The block is written out in its network form, which has a fixed size however many users are
// active.
QByteArray SimulatedConsole::UsersFrame() const
{
    QMutexLocker lock(&mSystem->DataLock());
    const auto* users = static_cast<const cUserPermissionsRecipient*>(mSystem->GetRecipient(DEST_USERS));
    QByteArray block(qsizetype(UsersWire::kBlockSize), '\0');
    WriteUsersBlock(users->GetUsersBlock(), reinterpret_cast<UBYTE*>(block.data()));
    return LongFrame(MV_MT_USERS_SYNC_REPLY, block);
}

QByteArray SimulatedConsole::SceneCacheFrame() const
{
    const auto* scenes = static_cast<const cSceneManagerRecipient*>(mSystem->GetRecipient(DEST_SCENEMANAGER));
    // Keyed by slot number, so the entries run in slot order and empty slots are simply absent.
    QMap<int, SceneCacheEntry> stored;
    for (std::size_t i = 0; i < cSceneManagerRecipient::kNumScenes; ++i) {
        const sSceneSummary summary = scenes->GetSceneInfo(i);
        if (summary.bValid)
            stored.insert(int(i), {QByteArray(summary.Name), summary.bHasFilter});
    }
    return PullReplyFrame(DEST_SCENEMANAGER, PARAM_SCENEMANAGER_SCENECACHE_PULL_REPLY, SceneCacheData(stored));
}

QByteArray SimulatedConsole::SceneStatusFrame() const
{
    const auto* scenes = static_cast<const cSceneManagerRecipient*>(mSystem->GetRecipient(DEST_SCENEMANAGER));
    // These indexes are the ones FillScenes set at the start, as changed since by recalls and
    // next-scene messages.
    return PullReplyFrame(
        DEST_SCENEMANAGER, PARAM_SCENEMANAGER_STATUS_PULL_REPLY,
        SceneStatusData(scenes->GetCurrentSceneIndex(), 0, scenes->GetNextSceneIndex(), scenes->GetNextCueIndex()));
}

// Lists the filled slots under their own numbers; the total slot count goes along, so the receiver
// can tell which ones are empty.
QByteArray SimulatedConsole::UserCatalogueFrame() const
{
    auto* libraries = static_cast<cLibraryManagerRecipient*>(mSystem->GetRecipient(DEST_LIBRARYMANAGER));
    QMap<int, CatalogueEntry> listed;
    for (std::size_t slot = 0; slot < cLibraryManagerRecipient::kUserSlots; ++slot) {
        const cLibrary* library = libraries->GetUserLibrary(slot);
        if (library && library->IsValid())
            listed.insert(int(slot), CatalogueOf(*library));
    }
    return PullReplyFrame(DEST_LIBRARYMANAGER, PARAM_LIBRARYMANAGER_LIBCACHE_PULL_REPLY,
                          LibraryCatalogueData(qsizetype(cLibraryManagerRecipient::kUserSlots), listed));
}

// Serves both factory lists: the flag picks the count, the libraries and the reply's parameter
// together. A library that is not valid is left out without shifting the numbers of those after
// it.
QByteArray SimulatedConsole::FactoryCatalogueFrame(bool fx) const
{
    auto* libraries = static_cast<cLibraryManagerRecipient*>(mSystem->GetRecipient(DEST_LIBRARYMANAGER));
    const std::size_t count =
        fx ? libraries->GetFactoryFXLibraryCount() : libraries->GetFactoryProcessingLibraryCount();
    QMap<int, CatalogueEntry> listed;
    for (std::size_t i = 0; i < count; ++i) {
        const cLibrary* library = fx ? libraries->GetFactoryFXLibrary(i) : libraries->GetFactoryProcessingLibrary(i);
        if (library && library->IsValid())
            listed.insert(int(i), CatalogueOf(*library));
    }
    return PullReplyFrame(DEST_LIBRARYMANAGER,
                          fx ? PARAM_LIBRARYMANAGER_FACTORYLIB_FX_PULL_REPLY
                             : PARAM_LIBRARYMANAGER_FACTORYLIB_PROC_PULL_REPLY,
                          LibraryCatalogueData(qsizetype(count), listed));
}

// A drive that is absent is still answered, with counts of 0 and no records, because the handshake
// waits for these replies.
QList<QByteArray> SimulatedConsole::DriveFrames(quint8 dest, quint8 param) const
{
    const auto stereo = mUsb ? quint32(kStereoRecordings.size()) : 0u;
    const auto projects = mUsb ? quint32(kMultitrackProjects.size()) : 0u;
    const QByteArray stereoRecords =
        mUsb ? NameRecords(kStereoRecordings, qsizetype(KXDriveFormat::kLongRecordSize)) : QByteArray();
    if (dest == DEST_KXUDRIVE_HOST && param == kDriveInfoPull) {
        // The information words are all zero; the status byte alone tells whether a key is
        // present.
        const QByteArray info(qsizetype(4 * KXDriveFormat::kNumDriveInfoWords), '\0');
        return {
            PullReplyFrame(DEST_KXUDRIVE_HOST, kDriveInfoReply, info, WireBytes({mUsb ? kKeyPresent : quint8(0), 0}))};
    }
    if (dest == DEST_KXUDRIVE_HOST) {
        // The drive's channels by their routing names, inputs then outputs.
        QByteArray names;
        for (int channel = 1; channel <= kDriveChannels; ++channel)
            names += QByteArray("USB ")
                         .append(QByteArray::number(channel))
                         .leftJustified(qsizetype(KXDriveFormat::kRoutingNameFieldSize), '\0', true);
        // The same names go out twice under two parameters, the reply to the pull last.
        return {PullReplyFrame(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_INPUT_ROUTE_LABELS, names, Count32(kDriveChannels)),
                PullReplyFrame(DEST_KXUDRIVE_HOST, kUSBHostReply, names, Count32(kDriveChannels))};
    }
    if (dest == DEST_KXDRIVE_STEREO) {
        // The play list holds what was recorded; the recordings list comes last, as the handshake awaits it.
        const QByteArray playList = WireBytes({quint8(stereo), quint8(stereo >> 8), 0, 0});
        QList<QByteArray> frames = {
            PullReplyFrame(DEST_KXDRIVE_STEREO, PARAM_KXD_STEREO_PLAY_LIST, stereoRecords, playList)};
        // With a drive the transports' mode and states come before the list the handshake awaits.
        if (mUsb)
            frames << FrameOf(mUsbDrive.StateSummary(false));
        return frames << PullReplyFrame(DEST_KXDRIVE_STEREO, kStereoRecordListReply, stereoRecords, Count32(stereo));
    }
    // What is left is the multitrack destination, as TakePull lets no other through.
    const QByteArray projectRecords =
        mUsb ? NameRecords(kMultitrackProjects, qsizetype(KXDriveFormat::kShortRecordSize)) : QByteArray();
    QList<QByteArray> frames;
    // The transport state precedes the project list, as it does for the stereo recordings.
    if (mUsb)
        frames << FrameOf(mUsbDrive.StateSummary(true));
    return frames << PullReplyFrame(DEST_KXDRIVE_MULTITRACK, kMultitrackRecordListReply, projectRecords,
                                    Count32(projects));
}

// Qt Quick Test runner for the application's QML documents: the application's registrations and resources
// (its QML modules under qrc:/qt/qml, the resource-root documents such as "qrc:/Gains.js"), the test
// singleton "TestConsole", the warning check "WarningCheck", the image provider "MVImageFX" as the start-up
// adds it, and a driver that counts how often its value, gain or position is read, and feeds of the
// console's user records, of the show manager's driver, of the mixer configuration, of the console's
// firmware, of the console model and its show, of any console parameter, of the console's meters in either
// protocol version, of the scene manager's cue list and of the console's USB drive, real folders and files
// for the data page, and the FX panels' rig (module "KXTest"). Opened web, mail and file links land in the
// singleton "UrlCatcher", so no browser or file browser starts; "WheelFeed" sends a touch-pad's wheel
// events. Local settings live in a temporary home of the run.
#include "BoxInfo.h"
#include "CMNet2System.h"
#include "CMNet2SystemBase.h"
#include "ChannelConfigTable.h"
#include "ConnectionInterface.h"
#include "FactoryDefaultTables.h"
#include "FileIO.h"
#include "FileSizeLimit.h"
#include "FolderSnapshot.h"
#include "FxPanelRig.h"
#include "GlobalUpdate.h"
#include "IMeteringDriver.h"
#include "IMeteringProtocolInterface.h"
#include "InProcessConsoleSystem.h"
#include "KXV1ProtocolFactory.h"
#include "KXV2ProtocolFactory.h"
#include "LocalSettingsFormat.h"
#include "MenuModel.h"
#include "MessageTypes.h"
#include "MeteringDriver.h"
#include "ModelDataFiles.h"
#include "NVData.h"
#include "NVImageLayout.h"
#include "NVLibrary.h"
#include "OTAImageFolder.h"
#include "PersistentLocalSettings.h"
#include "PersistentSettingBool.h"
#include "ProtocolUnits.h"
#include "QmlFrame.h"
#include "QmlTestConsole.h"
#include "QmlTypes.h"
#include "QmlWarningCheck.h"
#include "QtColorOverlayProvider.h"
#include "QtFileSyncDriver.h"
#include "QtShowManagerDriver.h"
#include "SceneManager.h"
#include "SceneManagerRecipient.h"
#include "SceneMessages.h"
#include "ShowManager.h"
#include "ShowSyncDriver.h"
#include "SyncManager.h"
#include "SystemDataLock.h"
#include "UsbConsole.h"
#include "UserPasswordHash.h"
#include "UserPermissionsRecipient.h"
#include "QtUser.h"
#include "QtUserPermissionManager.h"
#include "UsersConsole.h"
#include "WriteGate.h"
#include "WriteRights.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QObject>
#include <QPointer>
#include <QQmlIncubationController>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QWheelEvent>
#include <QTemporaryDir>
#include <qqml.h>
#include <quicktest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <thread>
#include <vector>

namespace {

class ReadCountingDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    // A meter level, counted like the value.
    Q_PROPERTY(int gain READ gain WRITE setGain NOTIFY gainChanged)
    // A pan position, counted like the value.
    Q_PROPERTY(double floatValue READ floatValue WRITE setFloatValue NOTIFY floatValueChanged)
    // Reading this does not count.
    Q_PROPERTY(int reads READ reads)

public:
    int value() const
    {
        ++mReads;
        return mValue;
    }
    void setValue(int value)
    {
        if (value == mValue)
            return;
        mValue = value;
        emit valueChanged();
    }
    int gain() const
    {
        ++mReads;
        return mGain;
    }
    void setGain(int gain)
    {
        if (gain == mGain)
            return;
        mGain = gain;
        emit gainChanged();
    }
    double floatValue() const
    {
        ++mReads;
        return mFloatValue;
    }
    void setFloatValue(double floatValue)
    {
        if (floatValue == mFloatValue)
            return;
        mFloatValue = floatValue;
        emit floatValueChanged();
    }
    int reads() const { return mReads; }

signals:
    void valueChanged();
    void gainChanged();
    void floatValueChanged();

private:
    int mValue = 0;
    int mGain = 0;
    double mFloatValue = 0;
    mutable int mReads = 0;
};

// Real menus for the pickers: count items with the texts "Item 0" ... and the given current index.
class MenuFactory : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE cMenuModel* menuModel(int count, int currentIndex)
    {
        auto* model = new cMenuModel(QStringLiteral("test"), this);
        for (int i = 0; i < count; ++i)
            model->AddItem(QStringLiteral("Item %1").arg(i), 0, i);
        model->setCurrentIndex(currentIndex);
        return model;
    }
    // Real menus for the list box: one item per row, a row naming buttonText, subtext, imageSource, type,
    // value and enabled (defaults: empty, 0 and true).
    Q_INVOKABLE cMenuModel* menuModelFromRows(const QVariantList& rows)
    {
        auto* model = new cMenuModel(QStringLiteral("test"), this);
        for (const QVariant& row : rows) {
            const QVariantMap entry = row.toMap();
            model->AddItemWithImage(entry.value(QStringLiteral("buttonText")).toString(),
                                    entry.value(QStringLiteral("subtext")).toString(),
                                    entry.value(QStringLiteral("imageSource")).toString(),
                                    entry.value(QStringLiteral("type")).toInt(), entry.value(QStringLiteral("value")).toInt(),
                                    entry.value(QStringLiteral("enabled"), true).toBool());
        }
        return model;
    }
};

// Collects the errors logged between start() and stop(), for tests of bad input; with debug lines as
// well when a test counts a line that is logged at debug level.
class ErrorCapture : public QObject
{
    Q_OBJECT

public:
    // A capture left running by a failed test is restarted, never chained to itself.
    Q_INVOKABLE void start(bool withDebug = false)
    {
        sErrors.clear();
        sWithDebug = withDebug;
        if (!sActive)
            sPrevious = qInstallMessageHandler(&ErrorCapture::Handle);
        sActive = true;
    }
    Q_INVOKABLE QStringList stop()
    {
        if (sActive)
            qInstallMessageHandler(sPrevious);
        sActive = false;
        return sErrors;
    }
    // What has been collected so far, for a test that waits for a line.
    Q_INVOKABLE QStringList lines() const { return sErrors; }

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtCriticalMsg || (sWithDebug && type == QtDebugMsg))
            sErrors << message;
        if (sPrevious)
            sPrevious(type, context, message);
    }
    static inline QStringList sErrors;
    static inline bool sWithDebug = false;
    static inline bool sActive = false;
    static inline QtMessageHandler sPrevious = nullptr;
};

// The pictures Qt decodes between start() and stop(), one address per decode, read from the line Qt's
// picture cache logs for each (category "qt.quick.image", at debug level), which is kept out of the log.
class PictureDecodes : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void start()
    {
        sDecoded.clear();
        if (sActive)
            return;
        sActive = true;
        sPrevious = qInstallMessageHandler(&PictureDecodes::Handle);
        sPreviousFilter = QLoggingCategory::installFilter(&PictureDecodes::Filter);
    }
    Q_INVOKABLE QStringList stop()
    {
        if (sActive) {
            sActive = false;
            QLoggingCategory::installFilter(sPreviousFilter);
            qInstallMessageHandler(sPrevious);
        }
        return sDecoded;
    }

private:
    static constexpr const char* kCategory = "qt.quick.image";

    static void Filter(QLoggingCategory* category)
    {
        if (sPreviousFilter)
            sPreviousFilter(category);
        if (qstrcmp(category->categoryName(), kCategory) == 0)
            category->setEnabled(QtDebugMsg, sActive);
    }
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtDebugMsg && qstrcmp(context.category, kCategory) == 0) {
            static const QRegularExpression address(QStringLiteral("^QUrl\\(\"([^\"]*)\"\\)"));
            if (const QRegularExpressionMatch match = address.match(message); match.hasMatch())
                sDecoded << match.captured(1);
            return;
        }
        if (sPrevious)
            sPrevious(type, context, message);
    }
    static inline QStringList sDecoded;
    static inline bool sActive = false;
    static inline QtMessageHandler sPrevious = nullptr;
    static inline QLoggingCategory::CategoryFilter sPreviousFilter = nullptr;
};

// Console messages dispatched in turn from a second thread, each under the data lock, as the system-call
// thread does; returns once what they posted to the GUI thread has run. Messages the console sends in one
// burst reach the GUI thread together, as they do when they come faster than it turns.
void DeliverOnSystemThread(const std::vector<cCMNetMessage>& messages)
{
    std::thread systemCall([&] {
        cCMNet2SystemBase* system = GetCMNet2System();
        for (const cCMNetMessage& message : messages) {
            QMutexLocker lock(&system->DataLock());
            cCMNetMessage copy = message;
            system->SendLocalMessage(copy, nullptr);
        }
    });
    systemCall.join();
    QCoreApplication::sendPostedEvents();
}
void DeliverOnSystemThread(const cCMNetMessage& message)
{
    DeliverOnSystemThread(std::vector<cCMNetMessage>{message});
}

// The console's user records for the connection interface's permission manager: users messages sent on
// the test console's system from a second thread under the data lock, as the system-call thread does.
class UsersFeed : public QObject
{
    Q_OBJECT

public:
    // The console grants or withdraws one permission of a user; returns once the manager has it.
    Q_INVOKABLE void grant(int user, int permission, bool granted)
    {
        Deliver(UsersConsole::UsersParam(18, {UBYTE(user), UBYTE(permission), UBYTE(granted ? 1 : 0), 0},
                                         std::vector<UBYTE>(32, 0)));
    }

    // The console withdraws or grants several permissions of a user in one burst, a message each.
    Q_INVOKABLE void grantEach(int user, const QVariantList& permissions, bool granted)
    {
        std::vector<cCMNetMessage> messages;
        for (const QVariant& permission : permissions)
            messages.push_back(UsersConsole::UsersParam(
                18, {UBYTE(user), UBYTE(permission.toInt()), UBYTE(granted ? 1 : 0), 0}, std::vector<UBYTE>(32, 0)));
        DeliverOnSystemThread(messages);
    }

    // The console's whole user table: the listed users (rows of id, name, password, active and the scene
    // range sceneFrom..sceneTo, all scenes unless given), every other user inactive; each listed user holds
    // every permission but those in its "denied" list.
    Q_INVOKABLE void setUsers(const QVariantList& rows)
    {
        sUsersBlock block = cUserPermissionsRecipient::BuildDefaultUsers();
        for (sUserRecord& user : block.mUsers)
            user.mActive = 0;
        for (const QVariant& row : rows) {
            const QVariantMap entry = row.toMap();
            const int id = entry.value(QStringLiteral("id")).toInt();
            if (id < 0 || id >= int(UsersWire::kNumUsers))
                continue;
            sUserRecord& user = block.mUsers[id];
            const QByteArray name = entry.value(QStringLiteral("name")).toString().toLatin1();
            std::memset(user.mName, 0, sizeof user.mName);
            std::memcpy(user.mName, name.constData(), std::min<std::size_t>(std::size_t(name.size()), sizeof user.mName));
            user.mPasswordHash = HashUserPassword(entry.value(QStringLiteral("password")).toString().toLatin1().constData());
            user.mActive = entry.value(QStringLiteral("active"), true).toBool() ? 1 : 0;
            user.mSceneRangeFrom = UWORD(entry.value(QStringLiteral("sceneFrom"), 0).toInt());
            user.mSceneRangeTo = UWORD(entry.value(QStringLiteral("sceneTo"), 299).toInt());
            std::memset(user.mPermissions.mWords, 0xFF, sizeof user.mPermissions.mWords);
            for (const QVariant& denied : entry.value(QStringLiteral("denied")).toList()) {
                const unsigned bit = denied.toUInt();
                user.mPermissions.mWords[bit / 32] &= ~(1u << (bit % 32));
            }
        }
        Deliver(UsersConsole::SyncReply(block));
        // A table that has the session's user in use again after clearUsers() took it away logs that user
        // in again, as the session's next login would: a test's table holds for the tests after it.
        cQtUserPermissionManager* manager = cConnectionInterface::ExistingInterface()->userPermissionManager();
        const cQtUser* current = manager->currentUser();
        if (manager->CurrentUserRevoked() && current && manager->isActiveUser(current->userId()))
            manager->setCurrentUserId(current->userId());
    }
    // A users library recalled into a user: from then on it holds every permission but the denied ones.
    Q_INVOKABLE void recallLibrary(int user, const QVariantList& denied)
    {
        sUserPermissionSet set;
        std::memset(set.mWords, 0xFF, sizeof set.mWords);
        for (const QVariant& right : denied) {
            const unsigned bit = right.toUInt();
            set.mWords[bit / 32] &= ~(1u << (bit % 32));
        }
        Deliver(UsersConsole::PermissionLibraryRecall(UBYTE(user), LIB_USERPERMISSIONS, set));
    }
    // The console takes a user out of use, or puts it back in use.
    Q_INVOKABLE void setActive(int user, bool active)
    {
        Deliver(UsersConsole::UsersParam(13, {UBYTE(user), 0, UBYTE(active ? 1 : 0), 0}));
    }
    // The console's user table with nothing in it, as before its first users reply: every user inactive,
    // nameless and without rights.
    Q_INVOKABLE void clearUsers() { Deliver(UsersConsole::SyncReply(sUsersBlock{})); }
    // The console side of the password hash, for comparison with the screens' own.
    Q_INVOKABLE QString consoleHash(const QString& password) const
    {
        return QString::number(HashUserPassword(password.toLatin1().constData()), 16).toUpper();
    }

private:
    static void Deliver(const cCMNetMessage& message) { DeliverOnSystemThread(message); }
};

// The rights the write gate asks of each message made here, as it asks them when the message is sent (a
// scene store's right depends on whether the slot is stored then): it stands in front of the real gate
// while a walk watches, notes what the gate's table answers and lets the real gate decide.
class GateRights : public QObject, public iWriteGate
{
    Q_OBJECT

public:
    ~GateRights() override { unwatch(); }
    Q_INVOKABLE void watch()
    {
        if (GetWriteGate() == this)
            return;
        mInner = GetWriteGate();
        SetWriteGate(this);
    }
    Q_INVOKABLE void unwatch()
    {
        if (GetWriteGate() == this)
            SetWriteGate(mInner);
        mInner = nullptr;
        QMutexLocker lock(&mMutex);
        mAsked.clear();
    }
    // The rights the gate asked of the last message sent with these bytes; for one it never saw, what
    // its table answers now.
    Q_INVOKABLE QVariantList rightsOf(const QVariantList& bytes)
    {
        QByteArray key;
        for (const QVariant& byte : bytes)
            key.append(char(byte.toInt()));
        {
            QMutexLocker lock(&mMutex);
            const auto found = mAsked.constFind(key);
            if (found != mAsked.constEnd())
                return *found;
        }
        cCMNetMessage message;
        message.mType = MV_MT_PARAM;
        message.SetLength(std::uint32_t(key.size()));
        std::memcpy(message.GetData(), key.constData(), std::size_t(key.size()));
        sSystemDataLock lock;
        return ToList(cWriteRights::RequiredRights(message));
    }

    bool MayWrite(const cCMNetMessage& message) override
    {
        const QByteArray key(reinterpret_cast<const char*>(message.GetData()), qsizetype(message.GetLength()));
        const QVariantList rights = ToList(cWriteRights::RequiredRights(message));
        {
            QMutexLocker lock(&mMutex);
            mAsked.insert(key, rights);
        }
        return !mInner || mInner->MayWrite(message);
    }
    bool MayUse(int permission) override { return !mInner || mInner->MayUse(permission); }

private:
    static QVariantList ToList(const cWriteRights::tRights& rights)
    {
        QVariantList list;
        for (int right : rights)
            list << right;
        return list;
    }

    iWriteGate* mInner = nullptr;
    QMutex mMutex;
    QHash<QByteArray, QVariantList> mAsked;
};

// The console's USB drive: its status, transport, statistics, error and mode reports, its three file lists
// and the names routed to and from it, delivered as UsersFeed delivers the users messages.
class DriveFeed : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void setKey(bool present) { DeliverOnSystemThread(UsbConsole::KeyReport(present)); }
    // transport: "stereoPlay", "stereoRecord", "multiPlay" or "multiRecord"; fields: total, current (ms),
    // name, full, errors and fileNumber, each 0 or empty when left out.
    Q_INVOKABLE void transport(const QString& transport, int state, const QVariantMap& fields)
    {
        static const QHash<QString, UBYTE> params = {{QStringLiteral("stereoPlay"), PARAM_KXD_HOST_STEREO_PLAY_STATE},
                                                     {QStringLiteral("stereoRecord"), PARAM_KXD_HOST_STEREO_REC_STATE},
                                                     {QStringLiteral("multiPlay"), PARAM_KXD_HOST_MULTI_PLAY_STATE},
                                                     {QStringLiteral("multiRecord"), PARAM_KXD_HOST_MULTI_REC_STATE}};
        TransportFields record;
        record.total = fields.value(QStringLiteral("total")).toUInt();
        record.current = fields.value(QStringLiteral("current")).toUInt();
        record.name = fields.value(QStringLiteral("name")).toString().toStdString();
        record.full = fields.value(QStringLiteral("full")).toBool() ? 1 : 0;
        record.errors = std::uint16_t(fields.value(QStringLiteral("errors")).toUInt());
        record.fileNumber = fields.value(QStringLiteral("fileNumber")).toUInt();
        DeliverOnSystemThread(UsbConsole::TransportReport(params.value(transport), UBYTE(state), record));
    }
    // Entries of [value, valid].
    Q_INVOKABLE void statistics(const QVariantList& entries)
    {
        std::vector<std::pair<std::uint32_t, UBYTE>> values;
        for (const QVariant& entry : entries) {
            const QVariantList pair = entry.toList();
            values.emplace_back(pair.value(0).toUInt(), pair.value(1).toBool() ? 1 : 0);
        }
        DeliverOnSystemThread(UsbConsole::Statistics(values));
    }
    // The lists in the console's order; an empty name leaves its entry out, a hole in the list.
    Q_INVOKABLE void stereoRecordings(const QStringList& names)
    {
        DeliverOnSystemThread(DriveMessage(DEST_KXDRIVE_STEREO, PARAM_KXD_STEREO_REC_LIST,
                                           Join({U32(std::uint32_t(names.size())), Records(Std(names), KXDriveFormat::kLongRecordSize)})));
    }
    Q_INVOKABLE void stereoPlaylist(const QStringList& names)
    {
        DeliverOnSystemThread(DriveMessage(
            DEST_KXDRIVE_STEREO, PARAM_KXD_STEREO_PLAY_LIST,
            Join({U16(std::uint16_t(names.size())), U16(0), Records(Std(names), KXDriveFormat::kLongRecordSize)})));
    }
    Q_INVOKABLE void projects(const QStringList& names)
    {
        DeliverOnSystemThread(DriveMessage(DEST_KXDRIVE_MULTITRACK, PARAM_KXD_MULTI_REC_LIST,
                                           Join({U32(std::uint32_t(names.size())), Records(Std(names), KXDriveFormat::kShortRecordSize)})));
    }
    Q_INVOKABLE void error(bool multi, int code)
    {
        DeliverOnSystemThread(DriveMessage(DEST_KXUDRIVE_HOST, multi ? PARAM_KXD_HOST_MULTI_ERROR : PARAM_KXD_HOST_20,
                                           {UBYTE(code), 0, 0, 0}));
    }
    Q_INVOKABLE void playbackMode(bool multi, int mode)
    {
        DeliverOnSystemThread(DriveMessage(
            DEST_KXUDRIVE_HOST, multi ? PARAM_KXD_HOST_MULTI_PLAY_MODE : PARAM_KXD_HOST_STEREO_PLAY_MODE, {UBYTE(mode), 0, 0, 0}));
    }
    // The 48 names of the channels routed to the drive's tracks (input) or from them.
    Q_INVOKABLE void routedNames(bool input, const QStringList& names)
    {
        std::vector<std::string> all = Std(names);
        all.resize(48);
        DeliverOnSystemThread(DriveMessage(
            DEST_KXUDRIVE_HOST, input ? PARAM_KXD_HOST_INPUT_ROUTE_LABELS : PARAM_KXD_HOST_OUTPUT_ROUTE_LABELS,
            Join({U32(48), Records(all, KXDriveFormat::kRoutingNameFieldSize)})));
    }

private:
    static std::vector<std::string> Std(const QStringList& names)
    {
        std::vector<std::string> out;
        for (const QString& name : names)
            out.push_back(name.toStdString());
        return out;
    }
};

// Parameter messages from the console (the AMM's count and assignments, the MIDI settings) and scene
// recalls, delivered as the system-call thread delivers them.
class ConsoleFeed : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void param(int dest, int param, int channel, int value)
    {
        DeliverOnSystemThread(
            InProcessConsoleSystem::ParamMessage(UBYTE(dest), UBYTE(param), UBYTE(channel), 0, UWORD(value), UBYTE(dest)));
    }
    // A 32-bit parameter: the value in the bytes after the parameter.
    Q_INVOKABLE void param32(int dest, int param, int value)
    {
        DeliverOnSystemThread(InProcessConsoleSystem::Param32Message(UBYTE(dest), UBYTE(param), uint32_t(value)));
    }
    Q_INVOKABLE void sceneRecall() { param(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0); }
};

// The console's scene manager: cue list edits and the cue mode, as the console reports them.
class ScenesFeed : public QObject
{
    Q_OBJECT

public:
    // The console lists cue entry `cue` on `scene` under a number given in hundredths.
    Q_INVOKABLE void addCue(int cue, int scene, int hundredths)
    {
        const std::uint32_t number = SceneMessages::PackCueNumber(UWORD(hundredths));
        Send(PARAM_SCENEMANAGER_CUELIST_ADDED, {UBYTE(scene), UBYTE(scene >> 8), UBYTE(cue), UBYTE(cue >> 8)},
             {UBYTE(number), UBYTE(number >> 8), UBYTE(number >> 16), UBYTE(number >> 24)});
    }
    Q_INVOKABLE void removeCue(int cue) { Send(PARAM_SCENEMANAGER_CUELIST_REMOVED, {UBYTE(cue), UBYTE(cue >> 8), 0, 0}); }
    Q_INVOKABLE void setCueListActive(bool active)
    {
        Send(PARAM_SCENEMANAGER_CUELIST_ACTIVE, {UBYTE(active ? 1 : 0), 0, 0, 0});
    }
    // The console's answer to a pull of a scene's recall filter: a filter that blocks nothing.
    Q_INVOKABLE void sceneFilterReply(int scene)
    {
        std::vector<UBYTE> bytes{DEST_SCENEMANAGER, DEST_SCENEMANAGER, PARAM_SCENEMANAGER_SCENEFILTER_PULL_REPLY,
                                 UBYTE(scene), UBYTE(scene >> 8), 0, 0};
        bytes.resize(bytes.size() + NVImage::kRecallFilterSize, 0);
        DeliverOnSystemThread(cCMNetMessage(bytes.data(), std::uint32_t(bytes.size()), MV_MT_PARAM, true));
    }

private:
    static void Send(UBYTE param, std::initializer_list<UBYTE> bytes3to6, std::initializer_list<UBYTE> more = {})
    {
        std::vector<UBYTE> bytes{DEST_SCENEMANAGER, DEST_SCENEMANAGER, param};
        bytes.insert(bytes.end(), bytes3to6.begin(), bytes3to6.end());
        bytes.insert(bytes.end(), more.begin(), more.end());
        DeliverOnSystemThread(
            cCMNetMessage(bytes.data(), std::uint32_t(bytes.size()), MV_MT_PARAM, bytes.size() > ParamMsg::kLength));
    }
};

// The console's mixer configuration: the numbers of auxes and groups are set in the mirror and a scene
// recall from the console makes the channel manager configure its lists again. With a layout, the channel
// layout (which channels exist, which sends they have) is built from the configuration first, as the
// console's recall repair does; without one it stays as before any configuration is known.
class MixerFeed : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void setMixCounts(int auxes, int groups, bool withLayout = false)
    {
        std::thread systemCall([&] {
            auto* system = dynamic_cast<cCMNet2System*>(GetCMNet2System());
            QMutexLocker lock(&system->DataLock());
            cNVData* record = system->GetNVData();
            UBYTE(&config)[NVImage::kNumConfigBytes] = record->mData.mConfig.mBytes;
            // A layout starts from the factory's configuration (main mix, FX sends, matrices); the
            // configuration before it comes back with the first call without one.
            if (withLayout && !mLaidOut) {
                std::memcpy(mSavedConfig, config, sizeof config);
                std::memcpy(config, FactoryDefaults::kConfigBytes[0], sizeof config);
            } else if (!withLayout && mLaidOut) {
                std::memcpy(config, mSavedConfig, sizeof config);
            }
            config[5] = UBYTE(auxes);
            config[1] = UBYTE(groups);
            if (withLayout)
                BuildChannelStereoLayout(config, *record);
            else if (mLaidOut)
                ResetChannelConfigTable();
            mLaidOut = withLayout;
            cCMNetMessage recall =
                InProcessConsoleSystem::ParamMessage(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0, DEST_SCENEMANAGER);
            system->SendLocalMessage(recall, nullptr);
        });
        systemCall.join();
        QCoreApplication::sendPostedEvents();
    }

private:
    bool mLaidOut = false;
    UBYTE mSavedConfig[NVImage::kNumConfigBytes] = {};
};

// The console's meters in either protocol version: the session's unit chosen as the handshake chooses it,
// every word of every meter message different from every other, and what a metering protocol of the
// chosen version, made for the purpose, reads from those messages for a given meter.
class MeterFeed : public QObject
{
    Q_OBJECT

public:
    MeterFeed()
    {
        // Each message type's words lie in a range of their own, so a word read from the wrong message
        // shows too.
        constexpr std::uint32_t kLength = 2048;
        constexpr int kTypeStride = 4096;
        const UBYTE types[] = {MV_MT_METER_A, MV_MT_METER_B, MV_MT_METER_C, MV_MT_METER_D, MV_MT_METER_E};
        for (std::size_t t = 0; t < std::size(types); ++t) {
            cCMNetMessage message(kLength, types[t]);
            for (std::uint32_t o = 0; o + 1 < kLength; o += 2) {
                const UWORD word = UWORD(0x8000 + int(t) * kTypeStride + int(o) + 2);
                message.Put(o, UBYTE(word));
                message.Put(o + 1, UBYTE(word >> 8));
            }
            mMessages.push_back(message);
        }
    }

    // As a handshake with a console of that major version does: on another thread, under the data lock.
    Q_INVOKABLE void setConsoleVersion(int major)
    {
        std::thread systemCall([major] {
            QMutexLocker lock(&GetCMNet2System()->DataLock());
            SetCurrentUnitForMajorVersion(std::uint64_t(major));
        });
        systemCall.join();
        mMajor = major;
        QCoreApplication::sendPostedEvents();
    }
    // Every meter message once, as the system-call thread delivers them, then one tick of the meters.
    Q_INVOKABLE void sendMeters()
    {
        for (const cCMNetMessage& message : mMessages)
            DeliverOnSystemThread(message);
        cGlobalUpdate::Instance()->UpdateTimer();
    }
    // Every meter message with every word 0: no meter reads anything.
    Q_INVOKABLE void silence()
    {
        for (const cCMNetMessage& message : mMessages) {
            cCMNetMessage zeros(message.GetLength(), message.mType);
            zeros.Clear();
            DeliverOnSystemThread(zeros);
        }
        cGlobalUpdate::Instance()->UpdateTimer();
    }
    // For each meter, what the console's messages hold for its point in the chosen version: what a metering
    // protocol of that version, made for the purpose, reads from them.
    Q_INVOKABLE QVariantList expectedGains(const QVariantList& meters) const
    {
        KXV1ProtocolFactory v1;
        KXV2ProtocolFactory v2;
        IProtocolFactory& factory = mMajor == 2 ? static_cast<IProtocolFactory&>(v2) : static_cast<IProtocolFactory&>(v1);
        std::vector<std::unique_ptr<IMeteringProtocolInterface>> protocols;
        std::vector<Reading> readings(std::size_t(meters.size()));
        {
            QMutexLocker lock(&GetCMNet2System()->DataLock());
            for (qsizetype i = 0; i < meters.size(); ++i) {
                auto* driver = qobject_cast<cMeteringDriver*>(meters[i].value<QObject*>());
                protocols.emplace_back(factory.CreateMeteringProtocol());
                if (driver)
                    protocols.back()->Initialise(&readings[std::size_t(i)], driver->GetSource(), driver->GetChannel(),
                                                 driver->GetPoint(), driver->GetSide());
            }
        }
        for (const cCMNetMessage& message : mMessages)
            DeliverOnSystemThread(message);
        QVariantList gains;
        for (const Reading& reading : readings)
            gains << reading.mGain;
        QMutexLocker lock(&GetCMNet2System()->DataLock());
        protocols.clear();
        return gains;
    }
    // Every meter the application holds, whoever made it.
    Q_INVOKABLE QVariantList allMeters() const
    {
        QVariantList meters;
        const QObject* parent = nullptr;
        {
            // Any meter names the parent of them all; one is made here to find it.
            QMutexLocker lock(&GetCMNet2System()->DataLock());
            cMeteringDriver probe(AppDomain::Metering::METER_SOURCE_INPUT, 0, AppDomain::Metering::METER_POINT_STRIP,
                                  AppDomain::Metering::METERING_SIDE_LEFT);
            parent = probe.parent();
        }
        for (QObject* child : parent->children())
            if (qobject_cast<cMeteringDriver*>(child))
                meters << QVariant::fromValue(child);
        return meters;
    }

private:
    struct Reading : IMeteringDriver {
        void SetGain(GAIN gain) override { mGain = gain; }
        void Reinitialise(AppDomain::Metering::eMeterSource, int, AppDomain::Metering::eMeterPoints,
                          AppDomain::Metering::eMeteringSide) override
        {
        }
        int mGain = -32767;
    };

    int mMajor = 1;
    std::vector<cCMNetMessage> mMessages;
};

// The console model and its show as the console announces them: the box of another desk size, and a
// new show loaded, after which every manager rebuilds its lists from the record.
class ConsoleModelFeed : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void setBox(int boxID)
    {
        std::thread systemCall([&] {
            cCMNet2SystemBase* system = GetCMNet2System();
            QMutexLocker lock(&system->DataLock());
            system->SetBoxInfo(boxID, 1, 0, 0, 0, 0);
        });
        systemCall.join();
        QCoreApplication::sendPostedEvents();
    }
    // A fresh offline session on a model: its default scene (the model data file the start-up loads)
    // recalled as a show, as the offline start recalls it; restoreShow() puts back the show before it.
    Q_INVOKABLE bool startFreshSession(int boxID)
    {
        auto scene = std::make_unique<cNVData>();
        bool found = false;
        for (const ModelData::sModelDataFile& file : ModelData::kFiles)
            found = found || (file.mBoxID == boxID &&
                              cSceneManager::InitSceneFromResource(scene.get(), QString::fromLatin1(file.mName)) == 0);
        if (!found)
            return false;
        bool recalled = false;
        std::thread systemCall([&] {
            auto* system = dynamic_cast<cCMNet2System*>(GetCMNet2System());
            QMutexLocker lock(&system->DataLock());
            if (!mSaved)
                mSaved = std::make_unique<sNVData>(system->GetNVData()->mData);
            recalled = Recall(*system, scene->mData);
        });
        systemCall.join();
        QCoreApplication::sendPostedEvents();
        return recalled;
    }
    Q_INVOKABLE void restoreShow()
    {
        if (!mSaved)
            return;
        std::thread systemCall([&] {
            auto* system = dynamic_cast<cCMNet2System*>(GetCMNet2System());
            QMutexLocker lock(&system->DataLock());
            Recall(*system, *mSaved);
        });
        systemCall.join();
        mSaved.reset();
        QCoreApplication::sendPostedEvents();
    }
    Q_INVOKABLE void showLoaded()
    {
        std::thread systemCall([&] {
            cCMNet2SystemBase* system = GetCMNet2System();
            QMutexLocker lock(&system->DataLock());
            cCMNetMessage update =
                InProcessConsoleSystem::ParamMessage(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, NV_UPDATE_SHOW, 0, 0, DEST_REGISTRY);
            system->SendLocalMessage(update, nullptr);
        });
        systemCall.join();
        QCoreApplication::sendPostedEvents();
    }

private:
    // The show installed, then the whole-state refresh and the recall notice the offline start sends.
    static bool Recall(cCMNet2System& system, const sNVData& record)
    {
        if (!system.RecallShow(record, true))
            return false;
        cCMNetMessage update = InProcessConsoleSystem::ParamMessage(DEST_REGISTRY, PARAM_BASE_NV_UPDATE,
                                                                    NV_UPDATE_SHOW, 0, 0, DEST_REGISTRY);
        system.SendLocalMessage(update, nullptr);
        cCMNetMessage recall = InProcessConsoleSystem::ParamMessage(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0,
                                                                    0, DEST_SCENEMANAGER);
        system.SendLocalMessage(recall, nullptr);
        return true;
    }

    std::unique_ptr<sNVData> mSaved;
};

// The show manager's driver as the console drives it: a show recall starts and ends. And the current
// show's folder made unwritable, as a full or lost disk makes it: a plain file takes its place (the
// folder waits beside it) until the block is lifted.
class ShowFeed : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void recallStarted() { emit Driver()->ShowRecallStartedSignal(); }
    Q_INVOKABLE void recallDone() { emit Driver()->ShowRecallDoneSignal(); }
    Q_INVOKABLE bool blockCurrentShow(bool block)
    {
        const QString folder = cFileIO::CurrentShowPath();
        const QString kept = folder + QStringLiteral(" (kept by the test)");
        if (!block)
            return QFile::remove(folder) && QDir().rename(kept, folder);
        QFile file(folder);
        return QDir().rename(folder, kept) && file.open(QIODevice::WriteOnly);
    }

private:
    static cQtShowManagerDriver* Driver() { return cConnectionInterface::ExistingInterface()->showManager()->Driver(); }
};

// The show sync as the console drives it, through the real show sync driver and sync manager: the
// driver's states and failure, the progress, the file in transfer and a received scene file that failed
// its check; and the operation the screens set.
class SyncFeed : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void setState(int state) { Driver()->SetSyncState(state); }
    Q_INVOKABLE void fail(const QString& reason) { Driver()->SyncFailed(reason.toUtf8().constData()); }
    Q_INVOKABLE void progress(double progress) { Manager()->SetCurrentProgress(float(progress)); }
    Q_INVOKABLE void file(const QString& name) { Manager()->currentFileSlot(name); }
    Q_INVOKABLE void rejectScene(const QString& reason)
    {
        emit dynamic_cast<cQtFileSyncDriver*>(Driver()->ScenePullDriver())->invalidFile(reason);
    }
    Q_INVOKABLE QVariantMap operation() const
    {
        const sSyncOperation operation = Driver()->GetSyncOperation();
        return {{QStringLiteral("active"), operation.bActive},
                {QStringLiteral("push"), operation.bDirectionToHost},
                {QStringLiteral("nv"), operation.bNV},
                {QStringLiteral("scenes"), operation.bScenes},
                {QStringLiteral("libs"), operation.bLibs},
                {QStringLiteral("start"), int(operation.StartIndex)},
                {QStringLiteral("length"), int(operation.Length)}};
    }

private:
    static cSyncManager* Manager() { return cConnectionInterface::ExistingInterface()->showManager()->syncManager(); }
    static cQtShowSyncDriver* Driver() { return Manager()->ShowSyncDriver(); }
};

// The console's firmware as the shell sees it: the box information of the console a session runs with,
// and whether the images the update would send are there (a folder of stand-in images, or an empty one).
class FirmwareFeed : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void setConsole(int boxID, int revision, bool withImages)
    {
        const cBoxInfo* box = GetCMNet2System()->GetBoxInfo();
        if (!mSaved) {
            mSaved = true;
            mBoxID = box->GetBoxID();
            mMajor = box->GetMajorVersion();
            mMinor = box->GetMinorVersion();
            mPatch = box->GetPatchVersion();
            mRevision = box->GetRevision();
        }
        QDir folder(mFolder.path());
        for (const char* name : {"KX1PFW", "KX2PFW", "KX3PFW"}) {
            const QString path = folder.filePath(QString::fromLatin1(name));
            QFile::remove(path);
            QFile image(path);
            if (withImages && image.open(QIODevice::WriteOnly))
                image.write(QByteArray(1024, char(0x5A)));
        }
        cOTAImageFolder::SetFolder(mFolder.path() + QStringLiteral("/"));
        GetCMNet2System()->SetBoxInfo(boxID, 2, 0, 3, quint64(revision), 0);
    }
    // Back to the box information before the first change and the images of the resources (none here).
    Q_INVOKABLE void reset()
    {
        cOTAImageFolder::SetFolder(QStringLiteral(":/"));
        if (mSaved)
            GetCMNet2System()->SetBoxInfo(mBoxID, mMajor, mMinor, mPatch, mRevision, 0);
        mSaved = false;
    }

private:
    QTemporaryDir mFolder;
    bool mSaved = false;
    int mBoxID = 0;
    quint64 mMajor = 0;
    UBYTE mMinor = 0;
    UBYTE mPatch = 0;
    quint64 mRevision = 0;
};

// Real folders and files under the run's temporary home, for the data page's tests: working folders,
// shows of each kind, scene files, and writes that fail as on a full disk.
class DiskFeed : public QObject
{
    Q_OBJECT

public:
    explicit DiskFeed(const QString& Root) : mRoot(Root) {}

    // A new empty folder of that name, whatever was there before.
    Q_INVOKABLE QString freshFolder(const QString& name)
    {
        const QString path = mRoot + QStringLiteral("/disk/") + name;
        QDir(path).removeRecursively();
        QDir().mkpath(path);
        return path;
    }
    Q_INVOKABLE bool makeFolder(const QString& path) { return QDir().mkpath(path); }
    Q_INVOKABLE bool writeFile(const QString& path, const QString& text) { return Write(path, text.toUtf8()); }
    // A show folder: SHOW.DAT with the name and a state image that passes its checks (kind 2), one of the
    // earlier layout (kind 1) or one that passes none (kind 0).
    Q_INVOKABLE bool writeShow(const QString& folder, const QString& name, int kind)
    {
        QByteArray image;
        if (kind == 2)
            image = SceneImage(name);
        else if (kind == 1)
            image = EarlierLayoutImage();
        else
            image = QByteArray(qsizetype(NVImage::kImageSize), char(0x5A));
        return QDir().mkpath(folder) && cShowManager::SaveShowFileToFile(name, folder + QLatin1Char('/')) &&
               Write(folder + QStringLiteral("/NVDATA.DAT"), image);
    }
    // A scene file named name that passes its checks, or one that fails them.
    Q_INVOKABLE bool writeScene(const QString& path, const QString& name, bool valid)
    {
        QByteArray image = valid ? SceneImage(name) : QByteArray(qsizetype(NVImage::kImageSize), char(0x5A));
        image[0] = char(0xA1);
        return Write(path, image);
    }
    Q_INVOKABLE bool exists(const QString& path) const { return QFileInfo::exists(path); }
    Q_INVOKABLE bool isFolder(const QString& path) const { return QFileInfo(path).isDir(); }
    // The entries of a folder, hidden ones included, by name.
    Q_INVOKABLE QStringList entries(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }
    // Every entry below folder with a digest of each file's bytes, so that a test sees any change.
    Q_INVOKABLE QVariantMap snapshot(const QString& folder) const
    {
        QVariantMap entries;
        const tSnapshot snapshot = Snapshot(folder);
        for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it) {
            const bool isFolder = it.value() == "<folder>";
            entries.insert(it.key(), isFolder ? QStringLiteral("<folder>")
                                              : QString::fromLatin1(
                                                    QCryptographicHash::hash(it.value(), QCryptographicHash::Md5).toHex()));
        }
        return entries;
    }
    // From now until clearFileSizeLimit, no file of this process grows past bytes.
    Q_INVOKABLE bool limitFileSize(int bytes)
    {
        mLimit = std::make_unique<cFileSizeLimit>(rlim_t(bytes));
        return mLimit->IsSet();
    }
    Q_INVOKABLE void clearFileSizeLimit() { mLimit.reset(); }

private:
    static bool Write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    static QByteArray SceneImage(const QString& name)
    {
        auto record = std::make_unique<cNVData>();
        record->InitialiseEmptyRecord();
        record->SetName(name.toLatin1().constData());
        record->SerialiseScene();
        QByteArray image(qsizetype(NVImage::kImageSize), char(0));
        record->CopyImage(reinterpret_cast<UBYTE*>(image.data()));
        return image;
    }
    // Only the sentinels of the earlier layout: enough to be listed as such, not to be read.
    static QByteArray EarlierLayoutImage()
    {
        QByteArray image(qsizetype(NVImage::kImageSize), char(0));
        for (std::size_t n = 1; n <= NVImage::kNumSentinels; ++n) {
            const quint32 value = NVImage::SentinelValue(n);
            for (int byte = 0; byte < 4; ++byte)
                image[qsizetype(NVImage::kV1SentinelOffsets[n - 1]) + byte] = char((value >> (8 * byte)) & 0xFF);
        }
        return image;
    }

    QString mRoot;
    std::unique_ptr<cFileSizeLimit> mLimit;
};

constexpr const char* kCaughtSchemes[] = {"https", "http", "mailto", "file"};

// The desktop's handler for web, mail and file links while the tests run: it keeps what it was asked to
// open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE QStringList urls() const { return mUrls; }
    Q_INVOKABLE void clear() { mUrls.clear(); }

public slots:
    void OpenSlot(const QUrl& url) { mUrls << url.toString(); }

private:
    QStringList mUrls;
};

// A wheel event as a touch-pad sends it, with a pixel delta beside its angle delta: Qt Quick Test's own
// mouseWheel carries no pixel delta. Delivered to the item's window at (x, y) of the item, as mouseWheel
// delivers its events.
class WheelFeed : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE bool pixels(QQuickItem* item, qreal x, qreal y, int pixelDeltaY, int angleDeltaY)
    {
        QQuickWindow* window = item ? item->window() : nullptr;
        if (!window)
            return false;
        const QPointF position = item->mapToScene(QPointF(x, y));
        QWheelEvent event(position, window->mapToGlobal(position), QPoint(0, pixelDeltaY), QPoint(0, angleDeltaY),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(window, &event);
        return event.isAccepted();
    }
};

// Rows a document's windows were still making when its last test ended are finished while what they read is
// whole. Left to the engine's last sweep, a row whose window has gone meets its bindings with their objects
// deleted ("Unable to assign [undefined] to QString"), after every test has passed.
void FinishIncubations(QQmlEngine* engine)
{
    QQmlIncubationController* controller = engine ? engine->incubationController() : nullptr;
    if (!controller)
        return;
    constexpr qint64 kFinishMs = 30000;
    QElapsedTimer spent;
    spent.start();
    while (controller->incubatingObjectCount() > 0 && spent.elapsed() < kFinishMs)
        controller->incubateFor(20);
}

// What is made after the document quits is finished and collected while the engine is whole. Its last sweep
// frees the values that hold the documents' own models before the objects: a view torn down there while it
// still makes a row asks its model, now empty, to cancel the row ("DelegateModel::cancel: index out range"),
// and a delegate model deleted with rows under way says so ("items in the process of being created"). The
// engine deletes its singletons before that sweep, this one among them. What a row whose document went with
// its window says when the sweep ends its making is left to the warning check's teardown lines.
class LeftoverCollector : public QObject
{
public:
    explicit LeftoverCollector(QQmlEngine* engine) : mEngine(engine) {}
    ~LeftoverCollector() override
    {
        if (!mEngine)
            return;
        FinishIncubations(mEngine);
        mEngine->collectGarbage();
    }

private:
    QPointer<QQmlEngine> mEngine;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        // Before anything reads a setting: every run starts from the defaults and leaves no store behind.
        qputenv("XDG_CONFIG_HOME", mHome.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", mHome.filePath(QStringLiteral("data")).toLocal8Bit());
        // The store is the application's: without an organisation every write reads as failed.
        QCoreApplication::setOrganizationName(QString::fromUtf8(LocalSettingsFormat::kOrganisationName));
        RegisterQmlTypes();
        mConsole = QmlTestConsole::Register();
        QmlWarningCheck::Register();
        QmlFrame::Register();
        qmlRegisterSingletonType<QObject>("KXTest", 1, 0, "LeftoverCollector",
                                          [](QQmlEngine* engine, QJSEngine*) -> QObject* { return new LeftoverCollector(engine); });
        qmlRegisterType<ReadCountingDriver>("KXTest", 1, 0, "ReadCountingDriver");
        qmlRegisterSingletonInstance("KXTest", 1, 0, "MenuFactory", &mMenuFactory);
        qmlRegisterSingletonInstance("KXTest", 1, 0, "ErrorCapture", &mErrorCapture);
        qmlRegisterSingletonInstance("KXTest", 1, 0, "PictureDecodes", &mPictureDecodes);
        qmlRegisterSingletonInstance("KXTest", 1, 0, "UsersFeed", &mUsersFeed);
        qmlRegisterSingletonInstance("KXTest", 1, 0, "GateRights", &mGateRights);
        qmlRegisterSingletonInstance("KXTest", 1, 0, "DriveFeed", &mDriveFeed);
        qmlRegisterSingletonInstance("KXTest", 1, 0, "ShowFeed", &mShowFeed);
        qmlRegisterSingletonInstance("KXTest", 1, 0, "SyncFeed", &mSyncFeed);
        qmlRegisterSingletonInstance("KXTest", 1, 0, "MixerFeed", &mMixerFeed);
        qmlRegisterSingletonInstance("KXTest", 1, 0, "FirmwareFeed", &mFirmwareFeed);
        qmlRegisterSingletonInstance("KXTest", 1, 0, "ConsoleModelFeed", &mConsoleModelFeed);
        qmlRegisterSingletonInstance("KXTest", 1, 0, "ConsoleFeed", &mConsoleFeed);
        qmlRegisterSingletonInstance("KXTest", 1, 0, "MeterFeed", &mMeterFeed);
        mDiskFeed = std::make_unique<DiskFeed>(mHome.path());
        qmlRegisterSingletonInstance("KXTest", 1, 0, "Disk", mDiskFeed.get());
        qmlRegisterSingletonInstance("KXTest", 1, 0, "ScenesFeed", &mScenesFeed);
        mFxPanelRig = std::make_unique<FxPanelRig>(&mConsole->Link());
        qmlRegisterSingletonInstance("KXTest", 1, 0, "FxPanelRig", mFxPanelRig.get());
        for (const char* scheme : kCaughtSchemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &mUrlCatcher, "OpenSlot");
        qmlRegisterSingletonInstance("KXTest", 1, 0, "UrlCatcher", &mUrlCatcher);
        qmlRegisterSingletonInstance("KXTest", 1, 0, "WheelFeed", &mWheelFeed);
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        // Documents that open the main window see their own screens, not the licence page over them.
        cPersistentLocalSettings::Instance()->eulaAccepted()->setValue(true);
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        AddColorOverlayProvider(engine);
        // Made now, so that the engine deletes it among its singletons, before its last sweep.
        engine->singletonInstance<QObject*>(qmlTypeId("KXTest", 1, 0, "LeftoverCollector"));
        // The quit comes once the document's last test has ended, before its window is torn down. The windows
        // its tests closed (destroy() from QML) go then, while what their content reads is whole: each takes
        // the rows it was still making with it. What the rest still makes is finished.
        QObject::connect(engine, &QQmlEngine::quit, engine, [engine] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            FinishIncubations(engine);
        });
    }
    void cleanupTestCase()
    {
        for (const char* scheme : kCaughtSchemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        delete mConsole;
    }

private:
    QTemporaryDir mHome;
    QmlTestConsole* mConsole = nullptr;
    MenuFactory mMenuFactory;
    ErrorCapture mErrorCapture;
    PictureDecodes mPictureDecodes;
    UsersFeed mUsersFeed;
    GateRights mGateRights;
    DriveFeed mDriveFeed;
    ShowFeed mShowFeed;
    SyncFeed mSyncFeed;
    MixerFeed mMixerFeed;
    FirmwareFeed mFirmwareFeed;
    ConsoleModelFeed mConsoleModelFeed;
    ConsoleFeed mConsoleFeed;
    MeterFeed mMeterFeed;
    std::unique_ptr<DiskFeed> mDiskFeed;
    ScenesFeed mScenesFeed;
    std::unique_ptr<FxPanelRig> mFxPanelRig;
    UrlCatcher mUrlCatcher;
    WheelFeed mWheelFeed;
};

} // namespace

KX_QUICK_TEST_MAIN_WITH_SETUP(qml_app_tests, Setup)

#include "QmlAppTests.moc"

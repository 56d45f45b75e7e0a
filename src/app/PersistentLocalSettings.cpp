// The local preferences, their geometry tracking, custom strips and the import of earlier stores.
#include "PersistentLocalSettings.h"

#include "Application.h"
#include "ConsoleLog.h"
#include "FileIO.h"
#include "FileStorageFormat.h"
#include "LocalSettingsFormat.h"
#include "PersistentLocalSettingsNullUpdater.h"
#include "PersistentLocalSettingsUpdateKXVelloq1_3_0.h"
#include "PersistentLocalSettingsUpdateKXVelloq1_4_3.h"
#include "PersistentSetting.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <iterator>

using namespace LocalSettingsFormat;
using FileStorageFormat::kCurrentShowFolder;

namespace {

// Guards the instance pointer, not the settings themselves.
QMutex gLocalSettingsMutex;
cPersistentLocalSettings* gLocalSettings = nullptr;

cPersistentLocalSettingsNullUpdater gNullUpdater;
cPersistentLocalSettingsUpdateKXVelloq1_4_3 gUpdater1_4_3;
cPersistentLocalSettingsUpdateKXVelloq1_3_0 gUpdater1_3_0;

// Newest first; each row's updater carries a value from that release to the next one.
struct sMigrationRow {
    // Only the version in the name is compared; the revision after it plays no part in finding the
    // row.
    const char* mStoreName;
    // Points to one of the static updaters above; the table does not own it.
    cPersistentLocalSettingsUpdaterBase* mUpdater;
};
const sMigrationRow kMigrationTable[] = {
    {"KX-Velloq V1.5.4 - Rev. 77098", &gNullUpdater}, {"KX-Velloq V1.5.1 - Rev. 56771", &gNullUpdater},
    {"KX-Velloq V1.5.0 - Rev. 56519", &gNullUpdater}, {"KX-Velloq V1.4.3 - Rev. 51522", &gUpdater1_4_3},
    {"KX-Velloq V1.4.1 - Rev. 50344", &gNullUpdater}, {"KX-Velloq V1.4.0 - Rev. 49949", &gNullUpdater},
    {"KX-Velloq V1.3.2 - Rev. 45452", &gNullUpdater}, {"KX-Velloq V1.3.0 - Rev. 43737", &gUpdater1_3_0},
};
constexpr int kMigrationRows = static_cast<int>(std::size(kMigrationTable));

// The row from which a store of that version is carried forward (down to row 0); -1 when the table
// has no row for it (older than every row, or newer than row 0).
int StartRowFor(const sSettingsVersion& version)
{
    // Rows run from new to old. Version 1.4.3 matches row 3. Version 1.4.2 has no row: the first
    // older one is 1.4.1 in row 4, so it starts one row newer, at 3. A version above 1.5.4 stops
    // at row 0 and gives -1.
    for (int row = 0; row < kMigrationRows; ++row) {
        const sSettingsVersion rowVersion =
            cPersistentLocalSettings::VersionFromSettingsName(kMigrationTable[row].mStoreName);
        if (rowVersion == version)
            return row;
        if (rowVersion < version)
            return row - 1;
    }
    return -1;
}

QVariant CarryForward(int startRow, const QString& key, QVariant value)
{
    if (startRow < 0)
        return gNullUpdater.Update(key, value);
    // Counting down goes from old to new, each updater receiving what the one before it returned.
    // From row 3 the value passes the 1.4.3 updater and then rows 2, 1 and 0.
    for (int row = startRow; row >= 0; --row)
        value = kMigrationTable[row].mUpdater->Update(key, value);
    return value;
}

bool IsValidBoxId(int boxId)
{
    return std::find(std::begin(kValidOfflineBoxIds), std::end(kValidOfflineBoxIds), boxId) !=
           std::end(kValidOfflineBoxIds);
}

// Returns what is stored, even an ID that is not supported; offlineBoxID() does the filtering. The
// default QSettings object takes its store from the organisation and application names, so both
// must be set before the first call.
int ReadStoredBoxId()
{
    return QSettings().value(kOfflineBoxIdKey, kDefaultOfflineBoxId).toInt();
}

// The application name doubles as the store name, which is what lets it be compared with the names
// FindSettingsStores returns.
QString CurrentStoreName()
{
    return QCoreApplication::applicationName();
}

QWindow* MainWindow()
{
    const QWindowList windows = QGuiApplication::allWindows();
    return windows.isEmpty() ? nullptr : windows.first();
}

} // namespace

cPersistentLocalSettings* cPersistentLocalSettings::Instance()
{
    // Held while the constructor runs, so nothing called from there may ask for Instance() again:
    // the mutex is not recursive and the thread would wait for itself.
    QMutexLocker lock(&gLocalSettingsMutex);
    if (!gLocalSettings) {
        gLocalSettings = new cPersistentLocalSettings();
        // Geometry tracking and QML run on the GUI thread, whoever asked first.
        if (QCoreApplication* app = QCoreApplication::instance(); app && gLocalSettings->thread() != app->thread())
            gLocalSettings->moveToThread(app->thread());
    }
    return gLocalSettings;
}

// Makes a setting owned by this object and enters it in the list that ReInitialise reloads. A
// setting made any other way would keep its old value after an import or a reset.
template <class Setting, class Value>
Setting* cPersistentLocalSettings::MakeSetting(const char* key, const Value& defaultValue)
{
    auto* setting = new Setting(QString::fromLatin1(key), defaultValue, this);
    mSettingList.append(setting);
    return setting;
}

cPersistentLocalSettings::cPersistentLocalSettings()
    : QObject(nullptr), mWindowX(kDefaultWindowX), mPendingWindowX(kDefaultWindowX), mWindowY(kDefaultWindowY),
      mPendingWindowY(kDefaultWindowY), mWindowWidth(kDefaultWindowWidth), mPendingWindowWidth(kDefaultWindowWidth),
      mWindowHeight(kDefaultWindowHeight), mPendingWindowHeight(kDefaultWindowHeight), mOfflineBoxID(ReadStoredBoxId())
{
    using Bool = cPersistentSettingBool;
    mEulaAccepted = MakeSetting<Bool>(kEulaAcceptedKey, false);
    mLockBankScrolling = MakeSetting<Bool>("LockBankScroll", false);
    mMixLock = MakeSetting<Bool>("MixLock", false);
    mPeqLock = MakeSetting<Bool>("PeqLock", false);
    mGeqLock = MakeSetting<Bool>("GeqLock", false);
    mCompressorLock = MakeSetting<Bool>("CompLock", false);
    MakeSetting<Bool>("ShowTips", true); // kept with the others, shown by no screen
    mFollowSelectChannel = MakeSetting<Bool>("FollowChannelSelect", false);
    mFollowSelectMix = MakeSetting<Bool>("FollowMixSelect", false);
    mDisplayMixName = MakeSetting<Bool>("DisplayMixName", false);
    mOfflineMetering = MakeSetting<Bool>("OfflineMetering", false);
    mLastSessionWasOffline = MakeSetting<Bool>(kLastSessionWasOfflineKey, true);
    mLastSessionWasOther = MakeSetting<Bool>(kLastSessionWasOtherKey, false);
    mIOPatchButton = MakeSetting<Bool>("IOPatchButton", true);
    mIOPatchReassignConfirm = MakeSetting<Bool>("IOPatchReassignConfirm", true);
    mShowRTA = MakeSetting<Bool>("ShowRTA", false);
    mShowLineRTA = MakeSetting<Bool>("ShowLineRTA", false);
    mRTAFollowMe = MakeSetting<Bool>("RTAFollowMe", false);
    mMixFaderLocked = MakeSetting<Bool>("MixFaderLock", false);
    mMasterFaderListenMode = MakeSetting<Bool>("MasterFaderListenMode", false);
    mLastConnectedHost = MakeSetting<cPersistentSettingString>("LastConnectedHost", QString());
    mWorkingShowDir = MakeSetting<cPersistentSettingString>(kWorkingShowDirKey, QString());
    mNumberOfChannelsInTray = MakeSetting<cPersistentSettingInt>("NumChannelsInTray", 8);
    mFollowDeskLayers = MakeSetting<Bool>("FollowDeskLayers", false);
    qDebug() << "Local settings store:" << QSettings().applicationName();
    mOtaHideMessage = MakeSetting<Bool>("NewFWMsgFlag", false);
    mOtaHideTabIndicator = MakeSetting<Bool>("NewFWTabFlag", false);
    mDoubleClickMenu = MakeSetting<Bool>("DoubleClickMenu", false);

    // Has to come after the settings are made, because an import reloads them through the list,
    // and before RestoreGeometry, so that an imported window geometry is the one restored.
    RunStartupMigration();

    mAvailableSettings = new cMenuModel(QStringLiteral("AvailableSettings"), this);
    // This release's own store is no earlier one: importing it would clear what it reads from.
    for (const QString& name : FindSettingsStores()) {
        if (name != CurrentStoreName())
            mAvailableSettings->AddItemWithSubtext(name, QString(), 0, 0);
    }

    // Made before the window is connected, since a geometry signal starts this timer through
    // SetPending.
    mGeometryTimer = new QTimer(this);
    mGeometryTimer->setSingleShot(true);
    connect(mGeometryTimer, &QTimer::timeout, this, &cPersistentLocalSettings::ApplyGeometryChange);
    RestoreGeometry();

    // The connections are made only here: if no window exists when the instance is first asked
    // for, moves and state changes are not followed through them.
    if (QWindow* window = MainWindow()) {
        connect(window, &QWindow::windowStateChanged, this, &cPersistentLocalSettings::WindowStateChanged);
        connect(window, &QWindow::xChanged, this, &cPersistentLocalSettings::SetWindowX);
        connect(window, &QWindow::yChanged, this, &cPersistentLocalSettings::SetWindowY);
        connect(window, &QWindow::widthChanged, this, &cPersistentLocalSettings::SetWindowWidth);
        connect(window, &QWindow::heightChanged, this, &cPersistentLocalSettings::SetWindowHeight);
    }
}

cPersistentLocalSettings::~cPersistentLocalSettings()
{
    {
        QMutexLocker lock(&gLocalSettingsMutex);
        if (gLocalSettings == this)
            gLocalSettings = nullptr;
    }
    // Five 32-bit values in QDataStream's default big-endian order, which RestoreGeometry reads
    // back in the same sequence. The applied values are written, not the pending ones.
    QByteArray geometry;
    QDataStream out(&geometry, QIODevice::WriteOnly);
    out << qint32(mWindowX) << qint32(mWindowY) << qint32(mWindowWidth) << qint32(mWindowHeight)
        << qint32(mWindowState);
    QSettings().setValue(kWindowGeometryKey, geometry);
}

// ---- Offline model

int cPersistentLocalSettings::offlineBoxID() const
{
    // An unsupported stored ID reads as the default but stays in the member: a stored 5 is
    // reported as 13.
    return IsValidBoxId(mOfflineBoxID) ? mOfflineBoxID : kDefaultOfflineBoxId;
}

void cPersistentLocalSettings::setOfflineBoxID(int boxId)
{
    if (!IsValidBoxId(boxId)) {
        LOG_ERROR("%s(%d) Cannot set BoxID", "setOfflineBoxID", boxId);
        return;
    }
    // Compared with the raw member, not with offlineBoxID(): if 5 is stored and 13 is reported,
    // setting 13 still writes it and replaces the bad value.
    if (boxId == mOfflineBoxID)
        return;
    mOfflineBoxID = boxId;
    cPersistentSetting::WriteKey(QString::fromLatin1(kOfflineBoxIdKey), boxId);
    emit offlineBoxIDChanged();
}

// ---- Earlier releases

sSettingsVersion cPersistentLocalSettings::VersionFromSettingsName(const QString& name)
{
    static const QRegularExpression versionRule(QString::fromLatin1(kVersionPattern));
    const QRegularExpressionMatch match = versionRule.match(name);
    if (!match.hasMatch())
        return {};
    // In "KX+ Velloq V2.0.3 - Rev. 98223" the text from after the "V" up to the next space is
    // "2.0.3", which gives 2, 0 and 3. The "V" of "Velloq" does not match, as no digit follows it.
    const qsizetype start = match.capturedStart() + 1; // after the "V"
    const qsizetype space = name.indexOf(QLatin1Char(' '), start);
    const QStringList parts = name.mid(start, space < 0 ? -1 : space - start).split(QLatin1Char('.'));
    // A missing or non-numeric part counts 0 (toInt gives 0 on failure).
    const auto part = [&parts](int i) { return i < parts.size() ? parts.at(i).toInt() : 0; };
    return {part(0), part(1), part(2)};
}

QStringList cPersistentLocalSettings::FindSettingsStores()
{
    static const QRegularExpression storeRule(QString::fromLatin1(kStoreNamePattern));
    // Earlier stores are looked for beside this release's own file, wherever the platform keeps
    // it.
    const QDir folder = QFileInfo(QSettings().fileName()).absoluteDir();
    QStringList names;
    for (QString name : folder.entryList(QDir::Files, QDir::Name)) {
        if (!storeRule.match(name).hasMatch())
            continue;
        for (const char* suffix : kStoreFileSuffixes)
            name.remove(QString::fromLatin1(suffix), Qt::CaseInsensitive);
        // Whatever the platform puts before the application name is cut off, so the result can be
        // given to QSettings as an application name.
        const qsizetype start = name.indexOf(QLatin1String(kApplicationName));
        if (start < 0)
            continue;
        names.append(name.mid(start));
    }
    return names;
}

// A new release starts with an empty store; only then are the newest earlier release's preferences
// (one whose licence was accepted) and its current show carried over. A store that holds anything is
// this release's own and is never replaced at start-up.
void cPersistentLocalSettings::RunStartupMigration()
{
    if (!QSettings().allKeys().isEmpty())
        return;
    const sSettingsVersion thisRelease = VersionFromSettingsName(QString::fromLatin1(kVersionText));
    QString chosen;
    sSettingsVersion chosenVersion;
    for (const QString& name : FindSettingsStores()) {
        const sSettingsVersion version = VersionFromSettingsName(name);
        // Keeps the newest store older than this release. Of two with the same version the first
        // in file-name order stays, because an equal version is passed over.
        if (version >= thisRelease || version <= chosenVersion)
            continue;
        // A store without an accepted licence does not end the search: with 2.0.2 not accepted and
        // 2.0.1 accepted, 2.0.1 is chosen.
        if (!QSettings(QCoreApplication::organizationName(), name).value(kEulaAcceptedKey, false).toBool())
            continue;
        chosen = name;
        chosenVersion = version;
    }
    if (!chosen.isEmpty())
        upgradeSettingsFromVersion(chosen);
}

// Replaces this release's preferences with those of the named store and then brings its show over.
// The result tells only whether the preferences were imported: a show that cannot be copied is
// reported to the user by CopyPreviousShow and still gives true.
bool cPersistentLocalSettings::upgradeSettingsFromVersion(const QString& SettingsString)
{
    // Must come before the clearing below, which would otherwise empty the very store that is
    // about to be read.
    if (SettingsString == CurrentStoreName()) {
        LOG_ERROR("%s Cannot import the current settings store: %s", "upgradeSettingsFromVersion",
                  SettingsString.toLatin1().constData());
        return false;
    }
    {
        // Emptied first, so a key the earlier store lacks falls back to its default instead of
        // keeping this release's value.
        QSettings current;
        current.clear();
        current.sync();
    }
    const int startRow = StartRowFor(VersionFromSettingsName(SettingsString));
    {
        const QSettings earlier(QCoreApplication::organizationName(), SettingsString);
        for (const QString& key : earlier.allKeys()) {
            // Every key is carried over, including ones no setting here knows, such as the custom
            // strips; the updaters see each key and value on the way.
            const QVariant value = CarryForward(startRow, key, earlier.value(key));
            QSettings current;
            current.setValue(key, value);
        }
    }
    CopyPreviousShow(SettingsString);
    // Comes last, when the store is complete, so that what listeners read on the reset is the
    // imported state.
    ReInitialise();
    return true;
}

void cPersistentLocalSettings::CopyPreviousShow(const QString& SettingsString)
{
    // The releases' data folders lie side by side, each named like its settings store, so the
    // parent of this release's folder leads to the earlier one.
    const QString dataLocation = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    QDir releasesFolder(dataLocation);
    if (dataLocation.isEmpty() || !releasesFolder.cdUp()) {
        LOG_ERROR("FileSystem Error copying previous version show data, Possibly Permission Based Issue");
        cApplication::ErrorMessage("Show Data: Import Failed", "File System Error: Check file permissions");
        return;
    }
    const QString previousData = releasesFolder.absolutePath() + "/" + SettingsString;
    if (!QDir(previousData).exists()) {
        LOG_ERROR("Error copying previous version show data, could not find the data directory");
        cApplication::ErrorMessage("Show Data: Import Failed", "Could not find the data directory");
        return;
    }
    // A release that never saved a current show has no such folder. That is no error, so the
    // method ends without a message and the present show stays.
    const QString previousShow = previousData + "/" + kCurrentShowFolder;
    if (!QDir(previousShow).exists())
        return;
    // Copy beside the current show and swap only on success, so a failed copy leaves it intact.
    const QString currentShow = dataLocation + "/" + kCurrentShowFolder;
    // Lies in the same folder as the current show, so the final rename only changes a name and
    // need not copy between volumes.
    const QString stagedShow = currentShow + ".import";
    // Clears what an interrupted import may have left, which would otherwise mix with the new
    // copy.
    QDir(stagedShow).removeRecursively();
    // The conditions run in order and stop at the first failure: the current show is removed only
    // after a complete copy, and it has to be gone before the rename, because QDir::rename fails
    // when the target exists.
    if (!cFileIO::CopyDirectory(previousShow, stagedShow, 0)
        || !(QDir(currentShow).removeRecursively() && QDir().rename(stagedShow, currentShow))) {
        QDir(stagedShow).removeRecursively();
        LOG_ERROR("Error copying previous version show data, Directory exists but failed to copy");
        cApplication::ErrorMessage("Show Data:Import Failed", "Failed to copy directory");
    }
}

// Brings the values in memory in line with the store after it was replaced or cleared. The box ID
// is handled by itself because it is not in the setting list.
void cPersistentLocalSettings::ReInitialise()
{
    const int storedBoxId = ReadStoredBoxId();
    if (storedBoxId != mOfflineBoxID) {
        mOfflineBoxID = storedBoxId;
        emit offlineBoxIDChanged();
    }
    for (cPersistentSetting* setting : std::as_const(mSettingList))
        setting->Reload(true);
    // Sent after all values are reloaded, so a listener that reads several of them gets no mix of
    // old and new.
    emit settingsReset();
}

// Without ReInit only the store is emptied: the settings in memory keep their values and no reset
// is signalled.
void cPersistentLocalSettings::resetSettings(bool ReInit)
{
    {
        QSettings current;
        current.clear();
    }
    if (ReInit)
        ReInitialise();
}

// ---- Window geometry

void cPersistentLocalSettings::RestoreGeometry()
{
    const QByteArray stored = QSettings().value(kWindowGeometryKey).toByteArray();
    if (!stored.isEmpty()) {
        QDataStream in(stored);
        qint32 x = 0, y = 0, width = 0, height = 0, state = 0;
        in >> x >> y >> width >> height >> state;
        // A short or unreadable record leaves the defaults.
        if (in.status() == QDataStream::Ok) {
            mWindowX = mPendingWindowX = x;
            mWindowY = mPendingWindowY = y;
            mWindowWidth = mPendingWindowWidth = width;
            mWindowHeight = mPendingWindowHeight = height;
            // A window closed while minimised comes back in its normal state, not hidden in the
            // task bar.
            mWindowState = (state & Qt::WindowMinimized) ? 0 : state;
        }
    }

    const QList<QScreen*> screens = QGuiApplication::screens();
    // A window counts as visible when its top left or top right corner lies on some screen, which
    // keeps part of its title bar in reach. At x -200 with a width of 1024 the right corner is at
    // 824, so the place is kept.
    const bool visible = std::any_of(screens.cbegin(), screens.cend(), [this](const QScreen* screen) {
        const QRect area = screen->availableGeometry();
        return area.contains(QPoint(mWindowX, mWindowY)) || area.contains(QPoint(mWindowX + mWindowWidth, mWindowY));
    });
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (visible || !primary)
        return;
    // Pull it onto the primary screen's available area.
    const QRect area = primary->availableGeometry();
    // The size is cut first because the position below is worked out from it; a window wider than
    // the area would otherwise be put left of its edge.
    mWindowWidth = std::min(mWindowWidth, area.width());
    mWindowHeight = std::min(mWindowHeight, area.height());
    // Only a window wholly past an edge is moved. On an area from 0 to 1920, a window 1024 wide at
    // x 2500 goes to 1920 - 1024 = 896, its right edge on the area's.
    if (mWindowX < area.left())
        mWindowX = area.left();
    else if (mWindowX > area.left() + area.width())
        mWindowX = area.left() + area.width() - mWindowWidth;
    if (mWindowY < area.top())
        mWindowY = area.top();
    else if (mWindowY > area.top() + area.height())
        mWindowY = area.top() + area.height() - mWindowHeight;
    // The pending values follow the corrected ones; otherwise SetPending would compare the next
    // move with a place the window no longer has.
    mPendingWindowX = mWindowX;
    mPendingWindowY = mWindowY;
    mPendingWindowWidth = mWindowWidth;
    mPendingWindowHeight = mWindowHeight;
}

void cPersistentLocalSettings::restoreWindowState()
{
    // Set before the flag is cleared, so state changes signalled during this call are ignored by
    // WindowStateChanged and cannot replace the stored state.
    if (QWindow* window = MainWindow())
        window->setWindowStates(Qt::WindowStates::fromInt(mWindowState));
    mRestoring = false;
}

void cPersistentLocalSettings::WindowStateChanged(Qt::WindowState State)
{
    if (mRestoring)
        return;
    mWindowState = State;
}

// Compared with the pending value, not the applied one: a gesture that ends where it began (or an
// un-maximise within the quiet time) must replace the intermediate value it left pending.
void cPersistentLocalSettings::SetPending(int& pending, int value)
{
    if (value == pending)
        return;
    pending = value;
    // Starting a running timer begins its time again, so a drag with many small steps is applied
    // once, after the last step.
    mGeometryTimer->start(kGeometryDebounceMs);
}

void cPersistentLocalSettings::SetWindowX(int X)
{
    SetPending(mPendingWindowX, X);
}

void cPersistentLocalSettings::SetWindowY(int Y)
{
    SetPending(mPendingWindowY, Y);
}

void cPersistentLocalSettings::SetWindowWidth(int Width)
{
    SetPending(mPendingWindowWidth, Width);
}

void cPersistentLocalSettings::SetWindowHeight(int Height)
{
    SetPending(mPendingWindowHeight, Height);
}

// Runs when the geometry has been quiet for the debounce time. By then the state change that goes
// with a maximise has normally arrived too, so the large size is recognised as not the window's
// normal one.
void cPersistentLocalSettings::ApplyGeometryChange()
{
    if (mWindowState != 0) {
        // Maximised, full screen and the like: the normal geometry stays as it was.
        mPendingWindowX = mWindowX;
        mPendingWindowY = mWindowY;
        mPendingWindowWidth = mWindowWidth;
        mPendingWindowHeight = mWindowHeight;
        return;
    }
    mWindowX = mPendingWindowX;
    mWindowY = mPendingWindowY;
    mWindowWidth = mPendingWindowWidth;
    mWindowHeight = mPendingWindowHeight;
    // Signalled after all four values are in place, so a handler reading the whole geometry sees
    // one consistent set. All four are sent even when only one value changed.
    emit windowXChanged();
    emit windowYChanged();
    emit windowWidthChanged();
    emit windowHeightChanged();
}

// ---- Custom strips

void cPersistentLocalSettings::storeCustomStrip(UWORD index, const QString& name, UWORD typeId,
                                                const tCustomStripChannels& channels)
{
    // The groups are left open on purpose of scope: they belong to this local object and end with
    // it. Index 3 writes "CustomStrip/3/Name", and its first channel goes under
    // "CustomStrip/3/Channels/1/", as QSettings counts array entries from 1.
    QSettings settings;
    settings.beginGroup(kCustomStripGroup);
    settings.beginGroup(QString::number(index));
    settings.setValue(kCustomStripName, name);
    settings.setValue(kCustomStripTypeId, typeId);
    // Kept beside the array's own size so that retrieveCustomStrip can compare the two and refuse
    // a strip that was only partly written.
    settings.setValue(kCustomStripSize, static_cast<int>(channels.size()));
    settings.setValue(kCustomStripVersion, kVersionText);
    // Storing a shorter list leaves the old higher entries in the store, but they are not read,
    // because reading stops at the size written here.
    settings.beginWriteArray(kCustomStripChannels, static_cast<int>(channels.size()));
    for (int i = 0; i < channels.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(kCustomStripChannelType, channels.at(i).first);
        settings.setValue(kCustomStripChannelIndex, channels.at(i).second);
    }
    settings.endArray();
}

bool cPersistentLocalSettings::retrieveCustomStrip(UWORD index, QString& name, UWORD& typeId,
                                                   tCustomStripChannels& channels)
{
    // Channels are appended, so the caller has to pass an empty list to get just the stored ones.
    // On a false return the name, type and some channels may already have been set, and must not
    // be used.
    QSettings settings;
    settings.beginGroup(kCustomStripGroup);
    settings.beginGroup(QString::number(index));
    if (!settings.contains(kCustomStripTypeId) || !settings.contains(kCustomStripName))
        return false;
    typeId = static_cast<UWORD>(settings.value(kCustomStripTypeId, -1).toInt());
    name = settings.value(kCustomStripName).toString();
    const int size = settings.value(kCustomStripSize).toInt();
    const int arraySize = settings.beginReadArray(kCustomStripChannels);
    // A strip stored without channels has 0 for both and is valid; it returns true and adds
    // nothing.
    if (arraySize != size) {
        LOG_ERROR("Archive Corrupt - Size != ArraySize (%d != %d)", size, arraySize);
        settings.endArray();
        return false;
    }
    for (int i = 0; i < arraySize; ++i) {
        settings.setArrayIndex(i);
        // A missing key would read as 0, a value that looks like a real channel, so the strip is
        // refused instead.
        if (!settings.contains(kCustomStripChannelType) || !settings.contains(kCustomStripChannelIndex)) {
            LOG_ERROR("Archive Corrupt at index:%d", i);
            settings.endArray();
            return false;
        }
        channels.append({static_cast<UWORD>(settings.value(kCustomStripChannelType).toInt()),
                         static_cast<UWORD>(settings.value(kCustomStripChannelIndex).toInt())});
    }
    settings.endArray();
    return true;
}

#include "moc_PersistentLocalSettings.cpp"

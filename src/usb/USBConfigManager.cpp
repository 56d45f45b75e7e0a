// USB configuration manager: the sample-rate cache, the fixed menus and the drive file lists.
#include "USBConfigManager.h"

#include "CMNet2SystemBase.h"
#include "KXDriveMultitrackRecipient.h"
#include "KXDriveStereoRecipient.h"
#include "MenuItem.h"
#include "MenuModel.h"
#include "ParamDriver.h"
#include "QtMultiUSBDriver.h"
#include "QtStereoUSBDriver.h"
#include "RegistryDest.h"
#include "SystemDataLock.h"
#include "USBMeterModel.h"

#include <QMutexLocker>

namespace {

// Stands between the USB screens and the drivers, and runs two separate flows. The sample rate
// picked in a menu is held there until it is applied to the driver or reset from it, with a flag
// telling whether the two differ. The file lists are rebuilt whole from the recipients' caches
// each time a driver signals a cache change. The recipient lookup gives null when there is no
// system or the recipient is of another type, and the list then ends up empty.
template <class tRecipient> tRecipient* Recipient(eRegistryDest dest)
{
    cCMNet2SystemBase* system = GetCMNet2System();
    return system ? dynamic_cast<tRecipient*>(system->GetRecipient(dest)) : nullptr;
}

} // namespace

cUSBConfigManager::cUSBConfigManager(QObject* mixerConfigSource, QObject* parent) : QObject(parent)
{
    {
        // The drivers and the meter model subscribe while they are built, so the data lock must be
        // held for all of them. The inner block releases it before the menus are made.
        sSystemDataLock lock;
        mStereoDriver = new cQtStereoUSBDriver();
        mMultiDriver = new cQtMultiUSBDriver();
        mSampleRateDriver =
            new cParamDriver(PARAM_KXD_USB_48K, DEST_KXUDRIVE_USB, 0, 0, 0, false, false, CMNET_OBJ_SCAN_ON_REQUEST);
        mMeterModel = new cUSBMeterModel(mixerConfigSource, this);
    }
    mStereoPlaybackList = new cMenuModel(QStringLiteral("StereoPlaybackList"), this);
    mStereoRecordList = new cMenuModel(QStringLiteral("StereoRecordList"), this);
    mMultiRecordList = new cMenuModel(QStringLiteral("MultiRecordList"), this);

    connect(mSampleRateDriver, &cParamDriver::valueChanged, this, [this] { Update48kCacheFromDriver(true); });
    connect(mStereoDriver, &cQtStereoUSBDriver::RecordingsCacheChanged, this,
            &cUSBConfigManager::UpdateStereoRecordingFileCacheFromDriver);
    connect(mStereoDriver, &cQtStereoUSBDriver::PlaybackCacheChanged, this,
            &cUSBConfigManager::UpdateStereoPlaylistFileCacheFromDriver);
    connect(mMultiDriver, &cQtMultiUSBDriver::RecordingsCacheChanged, this,
            &cUSBConfigManager::UpdateMultiRecordingFileCacheFromDriver);
    // Refusals from both drivers leave through one signal, so the dialog needs a single
    // connection.
    connect(mStereoDriver, &cQtStereoUSBDriver::errorReport, this, &cUSBConfigManager::errorMessage);
    connect(mMultiDriver, &cQtMultiUSBDriver::errorReport, this, &cUSBConfigManager::errorMessage);

    mAudioModeMenu = new cMenuModel(QStringLiteral("AudioModeModel"),
                                    {{QStringLiteral("Stereo"), 0, 1}, {QStringLiteral("Multitrack"), 0, 0}}, this);
    mSampleRateMenu = new cMenuModel(QStringLiteral("DataRateModel"),
                                     {{QStringLiteral("96 kHz"), 0, 0}, {QStringLiteral("48 kHz"), 0, 1}}, this);
    mPlaybackModeMenu = new cMenuModel(QStringLiteral("PlaybackModeModel"), this);
    const struct {
        const char* text;
        const char* image;
        int mode;
    } modes[] = {{"Play All", "qrc:/Play_All_Icon", KXDUA_MODE_PLAY_ALL},
                 {"Play Single", "qrc:/Play_Single_Icon", KXDUA_MODE_PLAY_SINGLE},
                 {"Repeat All", "qrc:/Repeat_All_Icon", KXDUA_MODE_REPEAT_ALL},
                 {"Repeat Single", "qrc:/Repeat_Single_Icon", KXDUA_MODE_REPEAT_SINGLE}};
    // Each item carries its mode constant as its value, so the order of the rows is free to differ
    // from the numbering of the modes.
    for (const auto& mode : modes)
        mPlaybackModeMenu->AddItemWithImage(QString::fromLatin1(mode.text), QString(), QString::fromLatin1(mode.image),
                                            0, mode.mode);
    for (cMenuModel* menu : {mAudioModeMenu, mSampleRateMenu, mPlaybackModeMenu})
        menu->setCurrentIndex(0);

    // Replaces the first row selected just above with the driver's rate: a value of 1 selects 48
    // kHz, the second row.
    mSampleRateMenu->setCurrentIndex(DriverIndex());
    mCacheModified = false;
}

cUSBConfigManager::~cUSBConfigManager()
{
    // The meter model is a child of this object but is deleted here by hand, so that it goes while
    // the lock is held; Qt then takes it off the parent's list. The menus are left to the parent.
    sSystemDataLock lock;
    delete mStereoDriver;
    delete mMultiDriver;
    delete mMeterModel;
    delete mSampleRateDriver;
}

void cUSBConfigManager::ResetSlot()
{
    // Only the transports start afresh; the sample-rate pick and its modified flag are left alone.
    mStereoDriver->ResetSlot();
    mMultiDriver->ResetSlot();
}

int cUSBConfigManager::DriverIndex() const
{
    return mSampleRateMenu->indexForValue(mSampleRateDriver->value());
}

void cUSBConfigManager::ApplyModifiedRule()
{
    // Compares values, not rows, and counts a missing selection as 0. With the driver at 1,
    // picking 96 kHz (value 0) sets the flag, and picking 48 kHz again clears it. The signal goes
    // out only when the flag flips.
    const iQtMenuItemInterface* item = mSampleRateMenu->itemAtCurrentIndex();
    const int cached = item ? item->value() : 0;
    const bool modified = cached != int(mSampleRateDriver->value());
    if (modified == mCacheModified)
        return;
    mCacheModified = modified;
    emit cacheModifiedChanged();
}

void cUSBConfigManager::setSampleRateIndex(int index)
{
    // Moves the menu only; the driver keeps its rate until applyCache.
    mSampleRateMenu->setCurrentIndex(index);
    ApplyModifiedRule();
}

void cUSBConfigManager::applyCache()
{
    const iQtMenuItemInterface* item = mSampleRateMenu->itemAtCurrentIndex();
    // The value is cut to 16 bits for the driver. With nothing selected it writes 0, the same as
    // 96 kHz.
    mSampleRateDriver->setValue(UWORD((item ? item->value() : 0) & 0xFFFF));
    ApplyModifiedRule();
}

void cUSBConfigManager::resetCache()
{
    // Drops the pick by going back to the driver's row. The two then agree, so the flag is cleared
    // directly rather than worked out again.
    mSampleRateMenu->setCurrentIndex(DriverIndex());
    if (!mCacheModified)
        return;
    mCacheModified = false;
    emit cacheModifiedChanged();
}

void cUSBConfigManager::Update48kCacheFromDriver(bool UpdateDirty)
{
    const int index = DriverIndex();
    if (index == mSampleRateMenu->currentIndex())
        return;
    // The driver wins: a pick that differs from its rate is overwritten. With UpdateDirty false
    // the flag keeps its old state.
    mSampleRateMenu->setCurrentIndex(index);
    if (UpdateDirty)
        ApplyModifiedRule();
}

template <class tCache> void cUSBConfigManager::FillList(cMenuModel* list, bool usbKey, tCache* cache)
{
    // The items belong to the list: the ones it shows now go with their rows.
    list->items()->deleteAll();
    // The list was emptied first, so without a drive or a cache it stays empty instead of showing
    // old files.
    if (!usbKey || !cache)
        return;
    QList<iQtMenuItemInterface*> items;
    {
        // The names are copied under the cache's mutex, but the rows are added after it is
        // released, so whatever reacts to the new rows does not run with the cache locked.
        QMutexLocker lock(&cache->GetMutex());
        for (std::size_t index = 0; index < tCache::kCapacity; ++index) {
            // Unused slots are skipped, but each item keeps its slot number as its value. With
            // slots 0 and 2 in use, the second row carries 2, so a row number must not be taken
            // for a file index.
            const auto& entry = cache->GetItem(index);
            if (entry.IsValid())
                items.append(
                    new cMenuItem(QString::fromUtf8(entry.GetName()), QString(), 0, int(index), list->items()));
        }
    }
    list->AppendItems(items);
}

void cUSBConfigManager::UpdateStereoRecordingFileCacheFromDriver()
{
    auto* stereo = Recipient<cKXDriveStereoRecipient>(DEST_KXDRIVE_STEREO);
    FillList(mStereoRecordList, mStereoDriver->kxDriveUSBKey(), stereo ? &stereo->GetRecordingsCache() : nullptr);
}

void cUSBConfigManager::UpdateStereoPlaylistFileCacheFromDriver()
{
    auto* stereo = Recipient<cKXDriveStereoRecipient>(DEST_KXDRIVE_STEREO);
    FillList(mStereoPlaybackList, mStereoDriver->kxDriveUSBKey(), stereo ? &stereo->GetPlaylistCache() : nullptr);
}

void cUSBConfigManager::UpdateMultiRecordingFileCacheFromDriver()
{
    // Multitrack files have their own recipient, and the drive flag must come from the multitrack
    // driver to match.
    auto* multi = Recipient<cKXDriveMultitrackRecipient>(DEST_KXDRIVE_MULTITRACK);
    FillList(mMultiRecordList, mMultiDriver->kxDriveUSBKey(), multi ? &multi->GetCache() : nullptr);
}

#include "moc_USBConfigManager.cpp"

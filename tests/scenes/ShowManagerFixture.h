// The show manager over the real system with a scene manager and a library manager on a working folder
// of a temporary folder: the fixture of the show and current-show tests.
#pragma once

#include "FileIO.h"
#include "LibraryManager.h"
#include "LibraryManagerRecipient.h"
#include "NVData.h"
#include "NVImageLayout.h"
#include "QtWorkingFSManager.h"
#include "SceneManagerFixture.h"
#include "ShowManager.h"
#include "TestLibraryImage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

using Image = std::vector<UBYTE>;

// Copies the record's image as it stands and serialises nothing; SceneBytes and LiveImage both
// call SerialiseScene first.
inline Image ImageOf(const cNVData& record)
{
    // Sized in full before the copy, since CopyImage is given a bare pointer and no length.
    Image image(NVImage::kImageSize);
    record.CopyImage(image.data());
    return image;
}

// A valid scene image named Name.
inline Image SceneBytes(const char* name)
{
    cNVData record;
    record.InitialiseEmptyRecord();
    record.SetName(name);
    record.SerialiseScene();
    return ImageOf(record);
}

inline QByteArray AsBytes(const Image& image)
{
    // This constructor makes a deep copy, so the result may outlive the image.
    return QByteArray(reinterpret_cast<const char*>(image.data()), qsizetype(image.size()));
}

// Writes a file with its folders, as a user or an earlier version left it.
inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    // QFile creates no folders, so missing parents are made here: "Audio/Take 1/L.WAV" needs both
    // levels.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed ASSERT leaves only this helper, marking the test failed while its caller runs on.
    // WriteOnly empties a file already there.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Owns the folder and library managers and the show manager, which are linked by raw pointers; the
// order of building and tearing down keeps those pointers valid.
class ShowManagerFixture : public SceneManagerFixture
{
protected:
    void SetUp() override
    {
        SceneManagerFixture::SetUp();
        ASSERT_TRUE(mDir.isValid());
        mWorking = WorkingFolder();
        ASSERT_TRUE(cFileIO::CreateValidWorkingDirectory(mWorking));
        mShowsFolder = mWorking + QStringLiteral("/KXP-SHW");
        {
            QMutexLocker lock(&mSystem->DataLock());
            cNVData* live = mSystem->GetNVData();
            live->SetOnlineIgnoreData(false);
            live->InitialiseEmptyRecord();
            live->SetName("Live");
            live->SerialiseScene();
        }
        // The path is read through the lambda at each call, so a later change of mWorking is seen.
        mFolder = std::make_unique<cQtWorkingFSManager>(
            nullptr, cQtWorkingFSManager::sSettingAccess{[this] { return mWorking; }, {}});
        mManager = std::make_unique<cSceneManager>(mFolder.get(), nullptr);
        // The hooks only record what they are given, for tests to read: sharing folder "/a" under
        // the name "b" leaves "/a|b" in mShared.
        cShowManager::sShellHooks hooks{[this] { return mOfflineBoxId; }, [this](int id) { mOfflineBoxId = id; },
                                        [this](UBYTE id) { mRestarts.push_back(id); },
                                        [this](const QString& folder, const QString& name, QQuickItem*) {
                                            mShared = folder + QLatin1Char('|') + name;
                                        }};
        mLibraries = std::make_unique<cLibraryManager>(mFolder.get());
        mShows = std::make_unique<cShowManager>(mManager.get(), mLibraries.get(), mFolder.get(), std::move(hooks));
    }
    void TearDown() override
    {
        // Users go before what they point to. mManager is a base class member, so without its
        // reset here it would outlive mFolder.
        mShows.reset();
        mLibraries.reset();
        mManager.reset();
        mFolder.reset();
        SceneManagerFixture::TearDown();
    }

    // Called from SetUp and not from a constructor, so a derived fixture's override takes effect.
    virtual QString WorkingFolder() const { return mDir.filePath(QStringLiteral("Work")); }

    Image LiveImage()
    {
        QMutexLocker lock(&mSystem->DataLock());
        cNVData* live = mSystem->GetNVData();
        live->SerialiseScene();
        return ImageOf(*live);
    }
    void SetLiveName(const char* name)
    {
        QMutexLocker lock(&mSystem->DataLock());
        mSystem->GetNVData()->SetName(name);
    }
    // Takes a valid scene image only: it is loaded into a record and checked before it reaches the
    // manager.
    void StoreImage(int slot, const Image& image)
    {
        cNVData scene;
        scene.LoadImage(image.data(), true);
        ASSERT_TRUE(scene.IsValid());
        ASSERT_TRUE(mManager->StoreSceneImage(scene, slot));
        mManager->RefreshSceneMenuModelFromSceneArray();
    }
    QStringList ShowTexts() const
    {
        QStringList texts;
        for (int row = 0; row < mShows->shows()->items()->count(); ++row)
            texts << mShows->shows()->ItemAt(row)->buttonText();
        return texts;
    }
    cLibraryManagerRecipient* Libraries() const
    {
        // The cast is unchecked and relies on this recipient being the library manager's.
        return static_cast<cLibraryManagerRecipient*>(mSystem->GetRecipient(DEST_LIBRARYMANAGER));
    }
    // The image must hold a whole library, as no length is passed on. The library models are not
    // rebuilt here; callers do that.
    void SetLibrarySlot(int slot, const QByteArray& image)
    {
        QMutexLocker lock(&mSystem->DataLock());
        ASSERT_TRUE(Libraries()->CopyUserLibraryFromBuffer(reinterpret_cast<const UBYTE*>(image.constData()),
                                                           std::size_t(slot), true));
    }
    void Rebuild() { mShows->RebuildShowModelAtPath(mShowsFolder); }
    // Builds the path only; nothing need exist there.
    QString Folder(int number) const { return mShowsFolder + QLatin1Char('/') + cShowManager::ShowFolderName(number); }

    QTemporaryDir mDir;
    QString mWorking;
    QString mShowsFolder;
    int mOfflineBoxId = 11;
    std::vector<int> mRestarts;
    QString mShared;
    // Members are destroyed in reverse order, so mShows still goes before mLibraries and mFolder
    // if TearDown never ran.
    std::unique_ptr<cQtWorkingFSManager> mFolder;
    std::unique_ptr<cLibraryManager> mLibraries;
    std::unique_ptr<cShowManager> mShows;
};

// Shared set-up of the local-settings tests: store names, earlier stores and show folders on disk.
// Each test runs in a process of its own, so each starts from an empty temporary home.
#pragma once

#include "PersistentLocalSettings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QVariantMap>
#include <gtest/gtest.h>

class LocalSettingsFixture : public ::testing::Test
{
public:
    static constexpr const char* kOrganisation = "Morvane";
    static constexpr const char* kCurrentStore = "KX+ Velloq V2.0.3 - Rev. 98223";

    // Primary screen 1920 x 1080 at the origin, a second one of 1280 x 1024 to its right.
    static QByteArray ScreensJson()
    {
        return R"({"screens": [
            {"name": "primary", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "dpr": 1},
            {"name": "second", "x": 1920, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "dpr": 1}
        ]})";
    }

protected:
    void TearDown() override { Quit(); }

    cPersistentLocalSettings* Start()
    {
        mSettings = cPersistentLocalSettings::Instance();
        return mSettings;
    }
    // As the QML engine does at shutdown.
    void Quit()
    {
        delete mSettings;
        mSettings = nullptr;
    }
    cPersistentLocalSettings* Restart()
    {
        Quit();
        return Start();
    }

    // An earlier release's store, and its data folder as that release would have made it.
    static void MakeStore(const QString& name, const QVariantMap& values, bool withDataFolder = true)
    {
        if (withDataFolder)
            QDir().mkpath(DataFolder(name));
        QSettings store(kOrganisation, name);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            store.setValue(it.key(), it.value());
        store.sync();
        ASSERT_EQ(store.status(), QSettings::NoError);
    }
    static QVariant Stored(const QString& key) { return QSettings().value(key); }

    // The application data folder of a release, by its store name.
    static QString DataFolder(const QString& storeName)
    {
        return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
            .filePath(QString(kOrganisation) + "/" + storeName);
    }
    static QString CurrentShowFile(const QString& storeName, const QString& file)
    {
        return DataFolder(storeName) + "/CurrentShow/" + file;
    }
    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }
    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    cPersistentLocalSettings* mSettings = nullptr;
};

// Console system start-up build.
#include "CreateConsoleSystem.h"

#include "CMNet2System.h"
#include "ChannelConfigTable.h"
#include "MessageResponderSet.h"
#include "ModelDataFiles.h"
#include "NVData.h"
#include "QtBoxInfo.h"
#include "SceneManager.h"
#include "SceneManagerRecipient.h"

#include <cstring>
#include <memory>

cCMNet2System* CreateConsoleSystem()
{
    auto* record = new cNVData();
    cSceneManager::InitSceneFromResource(record, QString::fromLatin1(ModelData::kStartRecordFile));
    // The start file is also a model's default scene: copied as read, not read a second time.
    auto startScene = std::make_unique<cNVData>(*record);
    BuildChannelStereoLayout(record->mData.mConfig.mBytes, *record);

    // The system keeps the loaded record as its reference record and starts its live record as a copy.
    auto* system = new cCMNet2System(record, new cQtBoxInfo(nullptr));

    auto* scenes = static_cast<cSceneManagerRecipient*>(system->GetRecipient(DEST_SCENEMANAGER));
    for (const ModelData::sModelDataFile& file : ModelData::kFiles) {
        cNVData* scene = nullptr;
        if (startScene && std::strcmp(file.mName, ModelData::kStartRecordFile) == 0) {
            scene = startScene.release();
        } else {
            scene = new cNVData();
            cSceneManager::InitSceneFromResource(scene, QString::fromLatin1(file.mName));
        }
        scenes->SetDefaultScene(scene, file.mBoxID);
    }

    SetCMNet2System(system);
    InstallMessageResponders(); // under the system's data lock
    return system;
}

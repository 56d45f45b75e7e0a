// What the library popup and the title bar's library button ask of the libraries: the library type of the
// processing block on screen for the selected channel, its menus, tabs and recall options, the channel
// byte of a request, and the library chosen last.
#pragma once

#include "LibSelection.h"

#include <QObject>
#include <QString>

class cChannel;
class cLibraryManager;
class cMenuModel;

Q_MOC_INCLUDE("Channel.h")
Q_MOC_INCLUDE("MenuModel.h")

class cKXLibraryQmlHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool lastSelectedLibIsUser READ lastSelectedLibIsUser WRITE setLastSelectedLibIsUser NOTIFY
                   lastSelectedLibIsUserChanged)
    Q_PROPERTY(cLibSelection* lastUserLibSelection READ lastUserLibSelection CONSTANT)
    Q_PROPERTY(cLibSelection* lastFactoryLibSelection READ lastFactoryLibSelection CONSTANT)

public:
    enum eLibraryFilter {
        LFNullFilter = 0,
        LFChannelFilter = 1,
        LFPEQFilter = 2,
    };
    Q_ENUM(eLibraryFilter)
    // The console's library types (eLibraryType), for the screens that decide by the type of an entry.
    enum eQmlLibraryType {
        LibInputChannel = 1,
        LibMixChannel = 2,
        LibPreampModel = 3,
        LibGate = 4,
        LibPEQ = 5,
        LibGEQ = 6,
        LibComp = 7,
        LibFX = 8,
        LibUserPermissions = 9,
        LibInputPatch = 10,
    };
    Q_ENUM(eQmlLibraryType)

    // The menu page values the operations test.
    static constexpr int kProcessingPage = 0;
    static constexpr int kIOPatchPage = 7;

    // The manager is the parent and outlives nothing here.
    explicit cKXLibraryQmlHelper(cLibraryManager* LibraryManager);

    bool lastSelectedLibIsUser() const { return mLastSelectedLibIsUser; }
    void setLastSelectedLibIsUser(bool IsUser);
    cLibSelection* lastUserLibSelection() { return &mLastUserLibSelection; }
    cLibSelection* lastFactoryLibSelection() { return &mLastFactoryLibSelection; }

    Q_INVOKABLE int libraryTypeFromProcessingType(int ProcType, int Page, cChannel* Channel, bool IOPatchEn,
                                                  bool bAltOption) const;
    Q_INVOKABLE bool hasLibs(int ProcType, int Page, bool IOPatchEn, cChannel* Channel) const;
    Q_INVOKABLE cMenuModel* modelForProcessingTypePageAndChannel(int ProcType, int Page, cChannel* Channel,
                                                                 bool IOPatchEn, bool bAltOption, bool UserLib) const;
    Q_INVOKABLE cMenuModel* modelForProcessingTypePageAndChannel(int ProcType, int Page, cChannel* Channel,
                                                                 bool IOPatchEn, bool bAltOption) const
    {
        return modelForProcessingTypePageAndChannel(ProcType, Page, Channel, IOPatchEn, bAltOption, false);
    }
    Q_INVOKABLE cMenuModel* modelForProcessingTypeAndChannel(int ProcType, cChannel* Channel, bool bAltOption,
                                                             bool UserLib) const;
    Q_INVOKABLE cMenuModel* modelForProcessingTypeAndChannel(int ProcType, cChannel* Channel, bool bAltOption) const
    {
        return modelForProcessingTypeAndChannel(ProcType, Channel, bAltOption, false);
    }
    Q_INVOKABLE cMenuModel* typeModelForProcessingTypeAndChannel(int ProcType, int Page, cChannel* Channel,
                                                                 bool bAltOption, bool UserLib) const;
    Q_INVOKABLE cMenuModel* tabModel(int Page, int ProcType, cChannel* Channel, bool bAltOption);
    Q_INVOKABLE cKXLibraryQmlHelper::eLibraryFilter filterTypeForTypePageAndChannel(int ProcType, int Page,
                                                                                   cChannel* Channel, bool IOPatchEn,
                                                                                   bool bAltOption) const;
    Q_INVOKABLE bool hasChannelInputOption(int Page, cChannel* Channel) const;
    Q_INVOKABLE bool isLibTypePEQ(int TypeId) const;

    Q_INVOKABLE void recallLibraryForChannel(int presetIndex, int libType, cChannel* Channel, bool UserLib);
    Q_INVOKABLE void recallLibraryForChannel(int presetIndex, int libType, cChannel* Channel)
    {
        recallLibraryForChannel(presetIndex, libType, Channel, false);
    }
    // The console answers later (the manager's store-done and clear signals); these only send.
    Q_INVOKABLE bool storeLibraryFromChannel(cChannel* Channel, int libType, QString Name);
    Q_INVOKABLE bool overwriteLibraryFromChannel(cChannel* Channel, int libType, int userLibraryIndex);
    Q_INVOKABLE bool deleteLibrary(int userLibraryIndex);
    Q_INVOKABLE bool renameLibrary(int LibraryNum, QString Name);

    Q_INVOKABLE void setlastSelectedLib(bool isUser, int type, int subType, int Index);
    Q_INVOKABLE void resetlastSelectedLib();
    Q_INVOKABLE bool libraryLimitReached() const;

    // The library type behind most operations, without the page tests.
    int LibraryTypeFromProcessingType(int ProcType, cChannel* Channel, bool bAltOption) const;
    // The channel byte of a library request.
    static int LibraryChannelIndex(int libType, const cChannel* Channel);
    cMenuModel* TabMenuModel() const { return mTabModel; }

public slots:
    void ResetSlot();

signals:
    void lastSelectedLibIsUserChanged();

private:
    // Page 0, a strip channel and a processing block that has libraries.
    static bool IsLibraryStripOnProcessingPage(int ProcType, int Page, const cChannel* Channel);

    cLibraryManager* mLibraryManager; // parent
    cMenuModel* mTabModel;            // child
    bool mLastSelectedLibIsUser = false;
    cLibSelection mLastUserLibSelection;
    cLibSelection mLastFactoryLibSelection;
};

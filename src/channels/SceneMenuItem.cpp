// The scene menu item.
#include "SceneMenuItem.h"

// Builds a cMenuItem of kind MENU_ITEM_KIND_SCENE and keeps the scene values, whose setters signal
// real changes only.
cSceneMenuItem::cSceneMenuItem(const QString& buttonText, int type, int value, int crossFade, QObject* parent)
    : cMenuItem(buttonText, QString(), QString(), type, value, true, MENU_ITEM_KIND_SCENE, parent),
      mCrossFade(crossFade)
{
}

// Delegates, so an item made without data still gets the scene kind.
cSceneMenuItem::cSceneMenuItem(QObject* parent) : cSceneMenuItem(QString(), 0, 0, 0, parent) {}

void cSceneMenuItem::setCrossFade(int crossFade)
{
    // An equal value ends here, which keeps two-way QML bindings from looping.
    if (crossFade == mCrossFade)
        return;
    mCrossFade = crossFade;
    // Emitted after the store, so a handler reads the new value.
    emit crossFadeChanged();
}

void cSceneMenuItem::setSortIndex(int sortIndex)
{
    if (sortIndex == mSortIndex)
        return;
    mSortIndex = sortIndex;
    emit sortIndexChanged();
}

void cSceneMenuItem::setCueIndex(int cueIndex)
{
    if (cueIndex == mCueIndex)
        return;
    mCueIndex = cueIndex;
    emit cueIndexChanged();
}

void cSceneMenuItem::setCueNum(const QString& cueNum)
{
    if (cueNum == mCueNum)
        return;
    mCueNum = cueNum;
    emit cueNumChanged();
}

#include "moc_SceneMenuItem.cpp"

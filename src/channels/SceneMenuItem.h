// A menu item of a scene list: a plain item with the scene's cross-fade, sort and cue data.
#pragma once

#include "MenuItem.h"

// Extends a menu item with four properties that QML can read, write and watch. The cross-fade can
// be given at construction, while the sort and cue values start at 0 or empty and arrive later
// through their setters.
class cSceneMenuItem : public cMenuItem
{
    Q_OBJECT
    Q_PROPERTY(int crossFade READ crossFade WRITE setCrossFade NOTIFY crossFadeChanged)
    Q_PROPERTY(int sortIndex READ sortIndex WRITE setSortIndex NOTIFY sortIndexChanged)
    Q_PROPERTY(int cueIndex READ cueIndex WRITE setCueIndex NOTIFY cueIndexChanged)
    Q_PROPERTY(QString cueNum READ cueNum WRITE setCueNum NOTIFY cueNumChanged)

public:
    cSceneMenuItem(const QString& buttonText, int type, int value, int crossFade, QObject* parent = nullptr);
    explicit cSceneMenuItem(QObject* parent = nullptr);

    int crossFade() const { return mCrossFade; }
    int sortIndex() const { return mSortIndex; }
    int cueIndex() const { return mCueIndex; }
    QString cueNum() const { return mCueNum; }

    void setCrossFade(int crossFade);
    void setSortIndex(int sortIndex);
    void setCueIndex(int cueIndex);
    void setCueNum(const QString& cueNum);

signals:
    void crossFadeChanged();
    void sortIndexChanged();
    void cueIndexChanged();
    void cueNumChanged();

private:
    int mCrossFade = 0;
    int mSortIndex = 0;
    int mCueIndex = 0;
    // Held as text beside the integer mCueIndex; setting one does not update the other.
    QString mCueNum;
};

// The objects a stretch of a window test makes and leaves alive, counted through the hooks Qt keeps for
// inspection tools: from a mark on, every object made on any thread is remembered until it is destroyed,
// so a repeated action that keeps something shows as a count that grows with the repetitions. Qt's cache
// of pictures shown before (textures and their factories, within the cache's own limit) is left out.
#pragma once

#include <QString>

class QQmlEngine;

class ObjectCensus
{
public:
    // Installs the hooks (one census at a time); the destructor takes them away again.
    ObjectCensus();
    ~ObjectCensus();
    ObjectCensus(const ObjectCensus&) = delete;
    ObjectCensus& operator=(const ObjectCensus&) = delete;

    // Forgets what was counted: from now on every new object counts until it is destroyed.
    void Mark();
    // The objects made since the mark and alive once the engine has collected its garbage and the deferred
    // deletions have run.
    int Alive(QQmlEngine* engine) const;
    // Those objects by class, the most numerous first ("12 QQuickText, 3 QTimer").
    QString Classes() const;
};

// The console's half of the handshake: the data of its replies built from what a console holds (shared
// by the tests and the console simulator), canned answers of a 2.0.3 console to every handshake request,
// each carrying a marker the tests look for in the recipients, and the conversions between frames and
// messages for tests that feed replies without a socket.
#pragma once

#include "CMNetMessage.h"
#include "MessageFrames.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>

// What the discovery reply says about the console.
struct ConsoleIdentity {
    quint8 mBoxID = 13;
    quint8 mHardware = 2;
    quint8 mFeature = 0;
    quint8 mMaintenance = 3;
    quint32 mRevision = 7000;
    quint8 mBusy = 0;
    quint8 mExtra = 0x5A;
};

// Markers the canned replies carry.
namespace ConsoleMarks {
constexpr int kUser = 3;
constexpr char kUserName[] = "Monitor Desk";
constexpr int kMidiStrip = 2;
constexpr char kMidiStripName[] = "Console MIDI";
constexpr int kScene = 5;
constexpr char kSceneName[] = "Opening Scene";
constexpr int kLibrarySlot = 7;
constexpr char kLibraryName[] = "Vox Lib";
constexpr quint16 kCurrentScene = 5;
constexpr quint16 kNextScene = 6;
constexpr int kChannel = 0;
constexpr char kChannelName[] = "Console Ch1";
} // namespace ConsoleMarks

QByteArray DiscoveryReplyPayload(const ConsoleIdentity& identity);
// A long parameter message: destination as source and target, the parameter, bytes 3 to 6, then data.
QByteArray PullReplyFrame(quint8 dest, quint8 param, const QByteArray& data, const QByteArray& bytes3to6 = {});

// One stored scene of the scene-cache reply.
struct SceneCacheEntry {
    QByteArray mName; // at most 16 bytes are sent
    bool mHasFilter = false;
};
// The scene-cache reply data of a 2.0 console: 300 entries of 33 bytes, entry i from scenes[i], the
// others empty.
QByteArray SceneCacheData(const QMap<int, SceneCacheEntry>& scenes);

// One listed library of a library catalogue.
struct CatalogueEntry {
    quint8 mType = 0; // eLibraryType
    quint8 mFXProgram = 0;
    QByteArray mName; // at most 18 bytes are sent
};
// One 35-byte catalogue entry of a listed library.
QByteArray CatalogueEntryData(const CatalogueEntry& entry);
// A catalogue reply's data: `count` entries, those in `entries` listed, the others empty.
QByteArray LibraryCatalogueData(qsizetype count, const QMap<int, CatalogueEntry>& entries);

// The scene-manager status reply's data: current scene, second word, next scene, next cue.
QByteArray SceneStatusData(quint16 current, quint16 second, quint16 next, quint16 nextCue);

// The state image the scene-sync reply carries: the model record of box id 13 with the channel mark.
const QByteArray& ConsoleStateImage();
// Answers to every handshake request, keyed by ConsoleRequest keys (FakeConsole.h). The first call
// builds the state image, which rebuilds the process-wide channel layout: call it before a system runs.
QHash<quint32, QByteArray> HandshakeReplies(const ConsoleIdentity& identity = {});
// The same answers in the order a console session's handshake asks for them.
QList<QPair<quint32, QByteArray>> HandshakeRepliesInOrder(const ConsoleIdentity& identity = {});


// The seeds fuzzing starts from, made by the project's own writers, one set per entry point: so that a
// run reaches past the readers' first checks from its first input.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace Fuzz {

struct sSeed {
    const char* mEntry; // the entry point's name, also the seed folder's
    QString mName;
    QByteArray mBytes;
};

// Whole state images of every console model (as images, scene files and sync replies), factory
// libraries in every read form and as paste blocks, the console's handshake replies alone and in
// the order a session asks for them, and a stored value of each destination that keeps one.
std::vector<sSeed> Seeds();

} // namespace Fuzz
